// The rate limit of every log line that a message from the network causes
// (another station may send the same thing at any rate): each text is
// written at most once a second, with the count of the events it stands
// for, so a flood leaves a bounded mark in the log.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include "platform/WinTypes.h"

class TGameLog;

class TLogSummary {
 public:
  static constexpr DWORD kInterval = 1000;  // milliseconds between two lines of one text
  static constexpr size_t kMaxTexts = 256;  // texts followed at once; the log counts others as left out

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
  static void Write(TGameLog& log, const std::string& text, TCount& count, DWORD now);

  std::map<std::string, TCount> counts_;
};
