#include "shell/GameLog.h"
#include <iterator>

namespace {
constexpr size_t kLineEndBytes = 2;  // CR LF in the file
// What other stations' lines may fill, counted with the program's own.
constexpr size_t kSharedBytes = TGameLog::kMaxBytes - TGameLog::kOwnRoomBytes;

// What a reader is told of what was left out for each reason, in the order
// of TLeftOut: what the count counts, then why.
struct TReason {
  const char* Counted;
  const char* Why;
};
constexpr TReason kLeftOutReasons[] = {
    {"lines", "the log was full"},
    {"lines", "the log had room left only for the program's own lines"},
    {"lines", "the lines other stations caused had filled their part of the log"},
    {"lines", "the lines of the game's events that a stranger can repeat had filled their room"},
    {"events of other stations", "they caused too many different texts at once to count each"},
};
static_assert(std::size(kLeftOutReasons) == size_t(TGameLog::TLeftOut::Count), "one reason for each");

// Whether `bytes` more fit beside `used` within `room`.
bool Fits(size_t used, size_t bytes, size_t room) { return used <= room && bytes <= room - used; }

// The closing line of a log that left something out: for each reason, how many.
std::string LeftOutLine(const std::array<size_t, size_t(TGameLog::TLeftOut::Count)>& leftOut) {
  std::string line;
  for (size_t why = 0; why < leftOut.size(); ++why) {
    if (leftOut[why] == 0) continue;
    if (!line.empty()) line += "; ";
    line += std::to_string(leftOut[why]) + " more " + kLeftOutReasons[why].Counted +
            " were left out: " + kLeftOutReasons[why].Why;
  }
  return line;
}

}  // namespace

TGameLog::TLeftOut TGameLog::NoRoom(size_t bytes, TSource source) const {
  if (!Fits(bytes_, bytes, kMaxBytes)) return TLeftOut::Full;
  const size_t ofSource = bytesOf_[size_t(source)];
  if (source == TSource::Repeatable && !Fits(ofSource, bytes, kRepeatableRoomBytes))
    return TLeftOut::RepeatableRoomFull;
  if (source == TSource::Network && !Fits(bytes_, bytes, kSharedBytes))
    return Fits(ofSource, bytes, kSharedBytes) ? TLeftOut::OwnRoomOnly : TLeftOut::NetworkRoomFull;
  return TLeftOut::Count;
}

int TGameLog::Add(const std::string& line, TSource source) {
  const size_t bytes = line.size() + kLineEndBytes;
  const TLeftOut why = NoRoom(bytes, source);
  if (why != TLeftOut::Count) {
    LeaveOut(why);
    return -1;
  }
  bytes_ += bytes;
  bytesOf_[size_t(source)] += bytes;
  return lines_.Add(line);
}

void TGameLog::Clear() {
  lines_.Clear();
  bytes_ = 0;
  bytesOf_ = {};
  leftOut_ = {};
}

bool TGameLog::SaveToFile(const std::string& path) const {
  const std::string leftOut = LeftOutLine(leftOut_);
  if (leftOut.empty()) return lines_.SaveToFile(path);
  TStringList all = lines_;
  all.Add(leftOut);
  return all.SaveToFile(path);
}
