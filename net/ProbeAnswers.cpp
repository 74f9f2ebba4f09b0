#include "net/ProbeAnswers.h"
#include <utility>

bool TProbeAnswers::Push(const std::string& prober, bool ownNetwork, DWORD now) {
  if (!ownNetwork && beyond_ >= kMaxBeyond) return false;
  if (!waiting_.insert(prober).second) return false;  // one place per address: the own /24 fills at most 256
  if (!ownNetwork) ++beyond_;
  pending_.push_back(TPending{prober, now, ownNetwork});
  return true;
}

bool TProbeAnswers::PopDue(DWORD now, std::string& prober) {
  // Elapsed time is an unsigned difference, so a wrap of the tick count
  // between queueing and now still measures right.
  if (pending_.empty() || DWORD(now - pending_.front().Queued) < kDelay) return false;
  TPending& due = pending_.front();
  waiting_.erase(due.Prober);
  if (!due.OwnNetwork) --beyond_;
  prober = std::move(due.Prober);
  pending_.pop_front();
  return true;
}

void TProbeAnswers::Clear() {
  pending_.clear();
  waiting_.clear();
  beyond_ = 0;
}
