// Answers to discovery probes, each held back until its delay has passed so
// that the station never blocks while it waits. An address waits for one
// answer at a time. Each address of the station's own /24 has a place of its
// own to wait in; addresses beyond it (a seeker that typed this station's
// address on another network) share a bounded number of places. So probers
// that repeat themselves, or probe from many addresses, cannot crowd out a
// seeker of the own network: a probe that finds its sender already waiting,
// or the places beyond the /24 all taken, goes unanswered, as if the
// datagram had been lost.
#pragma once
#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include "platform/WinTypes.h"

class TProbeAnswers {
 public:
  static constexpr DWORD kDelay = 1000;      // milliseconds before an answer goes out
  static constexpr size_t kMaxBeyond = 128;  // answers waiting at once to addresses beyond the own /24

  // Queues an answer to the prober, an address of the station's own /24 or
  // one beyond it; false (nothing queued) when the prober already waits for
  // an answer, or when it lies beyond the /24 and their places are taken.
  bool Push(const std::string& prober, bool ownNetwork, DWORD now);
  // Takes the oldest answer whose delay has passed at `now`.
  bool PopDue(DWORD now, std::string& prober);
  size_t Pending() const { return pending_.size(); }
  void Clear();

 private:
  struct TPending {
    std::string Prober;
    DWORD Queued;
    bool OwnNetwork;
  };
  std::deque<TPending> pending_;   // in the order queued, which is the order due
  std::set<std::string> waiting_;  // the probers in pending_
  size_t beyond_ = 0;              // of them, those beyond the own /24
};
