// The program's log: lines kept in memory for the whole run and written to
// ".\log.txt" at exit. The memory they take is bounded: once the lines hold
// kMaxBytes, further lines are counted instead of kept. Lines that other
// stations cause stop short of the room kept for the program's own lines,
// and the program's lines that a stranger can repeat at will (a joiner
// seated or gone) fill at most a small room of their own, so neither a flood
// nor a stranger's coming and going leaves out the game's lines that happen
// once for each real event. The file ends with one more line that says,
// for each reason, how many lines were left out, and how many events of
// other stations no line counts.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include "platform/Classes.h"

class TGameLog {
 public:
  static constexpr size_t kMaxBytes = 1024 * 1024;  // the lines' bytes with their line ends
  // Of kMaxBytes, what only the program's own lines may fill.
  static constexpr size_t kOwnRoomBytes = 64 * 1024;
  // Of that room, the most that the program's lines a stranger can repeat take.
  static constexpr size_t kRepeatableRoomBytes = 16 * 1024;

  // Whose doing a line is: the program's own events (once for each real
  // event), its own events that a stranger can make happen again and again,
  // or what other stations sent.
  enum class TSource { Own, Repeatable, Network };
  // Why a line or an event was left out; the closing line of the file
  // counts each apart: lines that found the log full, lines of other
  // stations that found only the room kept for the program's own lines
  // left, or their own part filled, lines a stranger can repeat that found
  // their room filled, and events of other stations that no line counts.
  enum class TLeftOut { Full, OwnRoomOnly, NetworkRoomFull, RepeatableRoomFull, Unfollowed, Count };

  // Keeps the line when it fits in the room of its source; its index, or -1
  // when it was left out.
  int Add(const std::string& line, TSource source = TSource::Own);
  // Counts a line or an event that was never offered, for the closing line of the file.
  void LeaveOut(TLeftOut why) { ++leftOut_[size_t(why)]; }
  void Clear();
  int Count() const { return lines_.Count(); }
  const std::string& operator[](int i) const { return lines_[i]; }
  // Writes every line followed by CR LF, replacing the file, and after them
  // the counts of what was left out when anything was. False when it cannot
  // be written.
  bool SaveToFile(const std::string& path) const;

 private:
  // Why a line of this source and size finds no room; Count when it fits.
  TLeftOut NoRoom(size_t bytes, TSource source) const;

  TStringList lines_;
  size_t bytes_ = 0;
  std::array<size_t, size_t(TSource::Network) + 1> bytesOf_{};  // of bytes_, by source
  std::array<size_t, size_t(TLeftOut::Count)> leftOut_{};
};
