#include "shell/GameLog.h"
#include <iterator>

namespace {
constexpr size_t kLineEndBytes = 2;  // CR LF in the file

// What a reader is told of the lines left out for each reason, in the order of TLeftOut.
const char* const kLeftOutReasons[] = {
    "the log was full",
    "the lines other stations caused had filled their part of the log",
    "other stations caused too many different texts at once to count each",
};
static_assert(std::size(kLeftOutReasons) == size_t(TGameLog::TLeftOut::Count), "one reason for each");

// The bytes lines of this source may take in all.
size_t RoomOf(TGameLog::TSource source) {
  return source == TGameLog::TSource::Own ? TGameLog::kMaxBytes : TGameLog::kMaxBytes - TGameLog::kOwnRoomBytes;
}

// The closing line of a log that left lines out: for each reason, how many.
std::string LeftOutLine(const std::array<size_t, size_t(TGameLog::TLeftOut::Count)>& leftOut) {
  std::string line;
  for (size_t why = 0; why < leftOut.size(); ++why) {
    if (leftOut[why] == 0) continue;
    if (!line.empty()) line += "; ";
    line += std::to_string(leftOut[why]) + " more lines were left out: " + kLeftOutReasons[why];
  }
  return line;
}

}  // namespace

int TGameLog::Add(const std::string& line, TSource source) {
  const size_t bytes = line.size() + kLineEndBytes;
  const size_t room = RoomOf(source);
  if (bytes_ > room || bytes > room - bytes_) {
    LeaveOut(bytes_ + bytes > kMaxBytes ? TLeftOut::Full : TLeftOut::NetworkRoomFull);
    return -1;
  }
  bytes_ += bytes;
  return lines_.Add(line);
}

void TGameLog::Clear() {
  lines_.Clear();
  bytes_ = 0;
  leftOut_ = {};
}

bool TGameLog::SaveToFile(const std::string& path) const {
  const std::string leftOut = LeftOutLine(leftOut_);
  if (leftOut.empty()) return lines_.SaveToFile(path);
  TStringList all = lines_;
  all.Add(leftOut);
  return all.SaveToFile(path);
}
