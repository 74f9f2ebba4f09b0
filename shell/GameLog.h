// The program's log: lines kept in memory for the whole run and written to
// ".\log.txt" at exit. The memory they take is bounded: once the lines hold
// kMaxBytes, further lines are counted instead of kept, and the file ends
// with one more line that says how many were left out.
#pragma once
#include <cstddef>
#include <string>
#include "platform/Classes.h"

class TGameLog {
 public:
  static constexpr size_t kMaxBytes = 1024 * 1024;  // the lines' bytes with their line ends

  // Keeps the line when it fits in the bound; its index, or -1 when it was left out.
  int Add(const std::string& line);
  // Counts a line that was never offered, for the closing line of the file.
  void LeaveOut() { ++leftOut_; }
  void Clear();
  int Count() const { return lines_.Count(); }
  const std::string& operator[](int i) const { return lines_[i]; }
  // Writes every line followed by CR LF, replacing the file, and after them
  // the count of lines left out when there were any. False when it cannot be
  // written.
  bool SaveToFile(const std::string& path) const;

 private:
  TStringList lines_;
  size_t bytes_ = 0;
  size_t leftOut_ = 0;
};
