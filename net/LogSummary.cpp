/*
 * Counts each text's events in a map: Note writes a new text at once and a repeat once its
 * interval has passed, Flush writes the counts that are due and forgets texts quiet for an
 * interval, and FlushAll writes what remains.
 */
#include "net/LogSummary.h"

void TLogSummary::Write(TGameLog& log, const std::string& text, TCount& count, DWORD now) const {
  // Three pending events of "x" give the line "x (x3)".
  log.Add(count.Pending == 1 ? text : text + " (x" + std::to_string(count.Pending) + ")", source_);
  count.Written = now;
  count.Pending = 0;
}

void TLogSummary::Note(TGameLog& log, const std::string& text, DWORD now) {
  auto it = counts_.find(text);
  if (it == counts_.end()) {
    // Past the cap, a text not yet followed is only counted by the log as left out.
    if (counts_.size() >= kMaxTexts) {
      log.LeaveOut(TGameLog::TLeftOut::Unfollowed);
      return;
    }
    TCount& count = counts_[text];
    count.Pending = 1;
    Write(log, text, count, now);
    return;
  }
  ++it->second.Pending;
  // Elapsed time is an unsigned difference, so a wrap of the tick count still measures right.
  if (DWORD(now - it->second.Written) >= kInterval) Write(log, text, it->second, now);
}

void TLogSummary::Flush(TGameLog& log, DWORD now) {
  for (auto it = counts_.begin(); it != counts_.end();) {
    TCount& count = it->second;
    if (DWORD(now - count.Written) < kInterval) {
      ++it;
    } else if (count.Pending > 0) {
      Write(log, it->first, count, now);
      ++it;
    } else {
      it = counts_.erase(it);  // quiet for a whole interval: forgotten
    }
  }
}

void TLogSummary::FlushAll(TGameLog& log) {
  for (auto& [text, count] : counts_)
    if (count.Pending > 0) Write(log, text, count, count.Written);
}
