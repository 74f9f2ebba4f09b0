#include "shell/GameLog.h"

namespace {
constexpr size_t kLineEndBytes = 2;  // CR LF in the file

// The closing line of a log that left `count` lines out.
std::string LeftOutLine(size_t count) {
  return std::to_string(count) + " more lines were left out: the log was full";
}

}  // namespace

int TGameLog::Add(const std::string& line) {
  const size_t bytes = line.size() + kLineEndBytes;
  if (bytes > kMaxBytes - bytes_) {
    ++leftOut_;
    return -1;
  }
  bytes_ += bytes;
  return lines_.Add(line);
}

void TGameLog::Clear() {
  lines_.Clear();
  bytes_ = 0;
  leftOut_ = 0;
}

bool TGameLog::SaveToFile(const std::string& path) const {
  if (leftOut_ == 0) return lines_.SaveToFile(path);
  TStringList all = lines_;
  all.Add(LeftOutLine(leftOut_));
  return all.SaveToFile(path);
}
