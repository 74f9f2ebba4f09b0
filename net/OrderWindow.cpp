/*
 * Models the host's merge of own and host entries as a path through a grid. Cell (h, o) means h
 * host entries and o own entries have been placed, and the step out of it fills place h + o. Paths
 * works out, once per change, which cells the start reaches and which reach the end. Fits,
 * Candidates, EntryAt and PlaceOf read that result. Every method that changes the window clears
 * cached_. Learned facts rule out the other side's step at their place.
 */
#include "net/OrderWindow.h"
#include <algorithm>

// hi is clamped to the own entries there are now and lo to hi, so lo <= hi. For example,
// AddHost(5, 9) with 3 own entries stores lo 3 and hi 3.
void TOrderWindow::AddHost(int lo, int hi) {
  hi = std::clamp(hi, 0, own_);
  lo_.push_back(std::clamp(lo, 0, hi));
  hi_.push_back(hi);
  cached_ = false;
}

// Bounds above nth count one fewer own entry before them, and a bound equal to nth keeps its
// value. Facts keep their places.
void TOrderWindow::DropOwn(int nth) {
  --own_;
  for (size_t k = 0; k < lo_.size(); ++k) {
    if (lo_[k] > nth) --lo_[k];
    if (hi_[k] > nth) --hi_[k];
  }
  cached_ = false;
}

bool TOrderWindow::Needs(int nth) const {
  if (nth < 0 || nth >= own_) return false;
  // Removes the entry from a copy, so this window and its cache stay as they are.
  TOrderWindow without = *this;
  without.DropOwn(nth);
  return !without.Fits();
}

void TOrderWindow::RemoveOwn(int nth) {
  if (nth < 0 || nth >= own_) return;
  DropOwn(nth);
  if (Fits()) return;
  facts_.clear();  // a peer's messages that fit no order are forgotten, not followed
  cached_ = false;
}

int8_t TOrderWindow::FactAt(int place) const {
  return size_t(place) < facts_.size() ? facts_[size_t(place)] : kNoFact;
}

bool TOrderWindow::HostStep(int host, int own) const {
  // A host step needs o within that host entry's bounds, and no fact that puts an own entry at
  // place h + o.
  return host < HostCount() && lo_[size_t(host)] <= own && own <= hi_[size_t(host)] &&
         FactAt(host + own) != sdOwn;
}

bool TOrderWindow::OwnStep(int host, int own) const { return own < own_ && FactAt(host + own) != sdHost; }

const TOrderWindow::TPaths& TOrderWindow::Paths() const {
  if (cached_) return paths_;
  cached_ = true;
  const int hosts = HostCount();
  TPaths& p = paths_;
  // The grid is stored by host count, then own count. For example, 2 host and 3 own entries make 3
  // * 4 = 12 cells.
  p = TPaths{own_, {}, {}};
  p.From.assign(size_t(hosts + 1) * size_t(own_ + 1), 0);
  p.To = p.From;
  p.From[p.At(0, 0)] = 1;
  // Cells are visited in increasing h and o, so each cell's predecessors are final before the cell
  // is read.
  for (int h = 0; h <= hosts; ++h)
    for (int o = 0; o <= own_; ++o) {
      if (!p.From[p.At(h, o)]) continue;
      if (HostStep(h, o)) p.From[p.At(h + 1, o)] = 1;
      if (OwnStep(h, o)) p.From[p.At(h, o + 1)] = 1;
    }
  p.To[p.At(hosts, own_)] = 1;
  // Cells are visited in decreasing order, so successors are final. At the last row or column the
  // step check fails first, so no cell beyond the grid is read.
  for (int h = hosts; h >= 0; --h)
    for (int o = own_; o >= 0; --o) {
      uint8_t& to = p.To[p.At(h, o)];
      to = to || (HostStep(h, o) && p.To[p.At(h + 1, o)]) || (OwnStep(h, o) && p.To[p.At(h, o + 1)]);
    }
  return p;
}

template <class Found>
void TOrderWindow::Candidates(int place, Found found) const {
  if (place < 0 || place >= Size()) return;
  const TPaths& p = Paths();
  // Looks only at cells where h + o equals place. A step from a cell the start reaches into one
  // that reaches the end lies on some fitting merge.
  for (int h = std::max(0, place - own_); h <= std::min(place, HostCount()); ++h) {
    const int o = place - h;
    if (!p.From[p.At(h, o)]) continue;
    if (HostStep(h, o) && p.To[p.At(h + 1, o)]) found(TEntry{sdHost, h});
    if (OwnStep(h, o) && p.To[p.At(h, o + 1)]) found(TEntry{sdOwn, o});
  }
}

// A fact told of a place beyond the window's end fits no merge: the host
// named an entry there that the window no longer holds.
bool TOrderWindow::Fits() const {
  for (size_t place = size_t(Size()); place < facts_.size(); ++place)
    if (facts_[place] != kNoFact) return false;
  // To[0] is cell (0, 0), which reaches the end exactly when some merge fits.
  return Paths().To[0] != 0;
}

// A side fits a place when some merge that fits puts one of its entries there.
bool TOrderWindow::Admits(int place, TSide side) const {
  bool fits = false;
  Candidates(place, [&](TEntry e) { fits = fits || e.Side == side; });
  return fits;
}

void TOrderWindow::Learn(int place, TSide side) {
  // A place outside the window, or a fact already held, changes nothing and keeps the cache.
  if (place < 0 || place >= Size() || FactAt(place) == side) return;
  if (facts_.size() <= size_t(place)) facts_.resize(size_t(place) + 1, kNoFact);
  facts_[size_t(place)] = side;
  cached_ = false;
}

bool TOrderWindow::EntryAt(int place, TEntry& entry) const {
  int found = 0;
  Candidates(place, [&](TEntry e) {
    ++found;
    entry = e;
  });
  // Two or more candidates mean the merges disagree, and none means that no merge fits.
  return found == 1;
}

int TOrderWindow::PlaceOf(TEntry entry) const {
  const bool host = entry.Side == sdHost;
  if (entry.Nth < 0 || entry.Nth >= (host ? HostCount() : own_)) return -1;
  const TPaths& p = Paths();
  int place = -1;
  // Walks the entry's row or column. A second cell that steps over the entry gives a second place,
  // so the answer is -1.
  for (int other = 0; other <= (host ? own_ : HostCount()); ++other) {
    const int h = host ? entry.Nth : other, o = host ? other : entry.Nth;
    const bool step = host ? HostStep(h, o) && p.To[p.At(h + 1, o)] : OwnStep(h, o) && p.To[p.At(h, o + 1)];
    if (!p.From[p.At(h, o)] || !step) continue;
    if (place >= 0) return -1;
    place = h + o;
  }
  return place;
}

bool TOrderWindow::PopFront(TEntry& entry) {
  if (!EntryAt(0, entry)) return false;
  if (entry.Side == sdHost) {
    lo_.erase(lo_.begin());
    hi_.erase(hi_.begin());
  } else {
    // With an own entry at the front gone, each host entry has one fewer own entry before it, and
    // lo does not go below 0.
    --own_;
    for (size_t k = 0; k < lo_.size(); ++k) {
      lo_[k] = std::max(0, lo_[k] - 1);
      hi_[k] = hi_[k] - 1;
    }
  }
  // The fact at place 0 leaves with its entry, so the other facts move down with their places.
  if (!facts_.empty()) facts_.erase(facts_.begin());
  cached_ = false;
  return true;
}
