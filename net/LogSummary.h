// Log lines about what another station may repeat at any rate (datagrams
// that are refused, connections that are closed): each line is written at
// most once a second, with the count of the events it stands for, so a flood
// leaves a bounded mark in the log.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include "platform/WinTypes.h"

class TStringList;

class TLogSummary {
 public:
  static constexpr DWORD kInterval = 1000;  // milliseconds between two lines of one text
  static constexpr size_t kMaxTexts = 256;  // texts followed at once; others are not logged

  // Notes one event: its line is written now when none of its text was
  // written within the interval, else it is counted for a later line.
  void Note(TStringList& log, const std::string& text, DWORD now);
  // Writes the counted events of every text whose interval has passed.
  void Flush(TStringList& log, DWORD now);

 private:
  struct TCount {
    DWORD Written = 0;   // when the last line of the text was written
    size_t Pending = 0;  // events since that line
  };
  static void Write(TStringList& log, const std::string& text, TCount& count, DWORD now);

  std::map<std::string, TCount> counts_;
};
