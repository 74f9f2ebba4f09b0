#include "net/ProbeAnswers.h"
#include <algorithm>

bool TProbeAnswers::Push(const std::string& prober, DWORD now) {
  if (pending_.size() >= kMaxPending) return false;
  const auto same = [&prober](const TPending& p) { return p.Prober == prober; };
  if (std::any_of(pending_.begin(), pending_.end(), same)) return false;
  pending_.push_back(TPending{prober, now});
  return true;
}

bool TProbeAnswers::PopDue(DWORD now, std::string& prober) {
  // Elapsed time is an unsigned difference, so a wrap of the tick count
  // between queueing and now still measures right.
  if (pending_.empty() || DWORD(now - pending_.front().Queued) < kDelay) return false;
  prober = pending_.front().Prober;
  pending_.pop_front();
  return true;
}
