// The rate limit of log lines whose events may come at any rate (another
// station may send the same thing over and over): each text is written at
// most once a second, with the count of the events it stands for, so a flood
// leaves a bounded mark in the log.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include "platform/WinTypes.h"
#include "shell/GameLog.h"

class TLogSummary {
 public:
  static constexpr DWORD kInterval = 1000;  // milliseconds between two lines of one text
  // Texts followed at once. The events of a text beyond them are counted
  // together as lines left out, at the cost of one look-up each.
  static constexpr size_t kMaxTexts = 256;

  // Lines are written to the log as lines of `source`.
  explicit TLogSummary(TGameLog::TSource source) : source_(source) {}

  // Notes one event: its line is written now when none of its text was
  // written within the interval, else it is counted for a later line. A line
  // that stands for one event is the text as it stands; one that stands for
  // more ends with " (xN)".
  void Note(TGameLog& log, const std::string& text, DWORD now);
  // Writes the counted events of every text whose interval has passed.
  void Flush(TGameLog& log, DWORD now);
  // Writes the counted events of every text, due or not (the run ends).
  void FlushAll(TGameLog& log);

 private:
  struct TCount {
    DWORD Written = 0;   // when the last line of the text was written
    size_t Pending = 0;  // events since that line
  };
  void Write(TGameLog& log, const std::string& text, TCount& count, DWORD now) const;

  TGameLog::TSource source_;
  std::map<std::string, TCount> counts_;
};
