// The program's log: lines kept in memory for the whole run and written to
// ".\log.txt" at exit. The memory they take is bounded: once the lines hold
// kMaxBytes, further lines are counted instead of kept. Lines that other
// stations cause stop short of the room kept for the program's own lines, so
// no flood leaves the game's own events out. The file ends with one more
// line that says how many lines were left out and why.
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

  // Whose doing a line is: the program's own events, or what other stations sent.
  enum class TSource { Own, Network };
  // Why a line was left out; the closing line of the file counts each apart.
  enum class TLeftOut { Full, NetworkRoomFull, Unfollowed, Count };

  // Keeps the line when it fits in the room of its source; its index, or -1
  // when it was left out.
  int Add(const std::string& line, TSource source = TSource::Own);
  // Counts a line that was never offered, for the closing line of the file.
  void LeaveOut(TLeftOut why) { ++leftOut_[size_t(why)]; }
  void Clear();
  int Count() const { return lines_.Count(); }
  const std::string& operator[](int i) const { return lines_[i]; }
  // Writes every line followed by CR LF, replacing the file, and after them
  // the counts of lines left out when there were any. False when it cannot
  // be written.
  bool SaveToFile(const std::string& path) const;

 private:
  TStringList lines_;
  size_t bytes_ = 0;
  std::array<size_t, size_t(TLeftOut::Count)> leftOut_{};
};
