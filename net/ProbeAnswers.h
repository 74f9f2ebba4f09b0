// Answers to discovery probes, each held back until its delay has passed so
// that the station never blocks while it waits. An address waits for one
// answer at a time, and the queue has room for many addresses, so probers
// that repeat themselves cannot crowd out others: a probe that finds its
// sender already waiting, or the queue full, goes unanswered, as if the
// datagram had been lost.
#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include "platform/WinTypes.h"

class TProbeAnswers {
 public:
  static constexpr DWORD kDelay = 1000;      // milliseconds before an answer goes out
  static constexpr size_t kMaxPending = 256;  // answers waiting at once, one per address

  // Queues an answer to the prober; false (nothing queued) when full, or
  // when the prober already waits for an answer.
  bool Push(const std::string& prober, DWORD now);
  // Takes the oldest answer whose delay has passed at `now`.
  bool PopDue(DWORD now, std::string& prober);
  size_t Pending() const { return pending_.size(); }
  void Clear() { pending_.clear(); }

 private:
  struct TPending {
    std::string Prober;
    DWORD Queued;
  };
  std::deque<TPending> pending_;
};
