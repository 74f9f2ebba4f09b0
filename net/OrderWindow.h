// The end of one building list whose order on the host may differ from the
// order here. Each station appends a building when its construction starts:
// its own at once, the other station's when that start message arrives. A
// start of the host's that was under way while this station started its own
// stands after it here, though the host may have started it before it heard
// of ours, and then holds it first. The window keeps such entries, this
// station's own and the host's, each side in the order of its starts (the
// two orders agree on that), and what is known of how the host merged them:
// - a host entry stands, on the host, after between `lo` and all of the own
//   entries that stood before it here when it arrived (`lo` counts those
//   started so long before that the host had surely heard of them);
// - each message of the host that names a place of the window says which
//   side's building stands there (its blows strike ours, its "finished"
//   names its own).
// The host's order is one merge of the two sides that fits all this; the
// window answers which entry stands at a place, and at which place an entry
// stands, whenever every merge that fits agrees. A merge is a path through
// the grid of (host entries placed, own entries placed): a few hundred cells
// for any window that honest play makes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class TOrderWindow {
 public:
  enum TSide : int8_t { sdOwn = 0, sdHost = 1 };
  struct TEntry {
    TSide Side;
    int Nth;  // the entry's count among its side's entries of the window, from 0
  };

  // An entry of this station joins the end.
  void AddOwn() {
    ++own_;
    cached_ = false;
  }
  // An entry of the host joins the end: on the host it stands after at least
  // `lo` and at most `hi` of the window's own entries.
  void AddHost(int lo, int hi);
  // Whether what the host's messages told shows that the host holds this
  // station's entry `nth`: without it no merge fits.
  bool Needs(int nth) const;
  // This station's entry `nth` left the list: the host never held it, so
  // what its messages told of its places still holds.
  void RemoveOwn(int nth);
  int HostCount() const { return int(lo_.size()); }
  int Size() const { return own_ + HostCount(); }

  // Whether some merge that fits puts a building of `side` at `place`.
  bool Admits(int place, TSide side) const;
  // The host's message told that a building of `side` stands at `place`
  // (which the window admits).
  void Learn(int place, TSide side);
  // The entry at `place` when every merge that fits agrees; false otherwise.
  bool EntryAt(int place, TEntry& entry) const;
  // The place of an entry when every merge that fits agrees; -1 otherwise.
  int PlaceOf(TEntry entry) const;
  // Takes the entry at place 0 out, when every merge agrees on it: the
  // places of the others move down by one.
  bool PopFront(TEntry& entry);

 private:
  static constexpr int8_t kNoFact = -1;
  // Which merges fit: for each cell of the grid, whether a path from the
  // start reaches it and whether one from it reaches the end.
  struct TPaths {
    int Own;
    std::vector<uint8_t> From, To;
    size_t At(int host, int own) const { return size_t(host) * size_t(Own + 1) + size_t(own); }
  };
  int8_t FactAt(int place) const;  // the side told at the place, or kNoFact
  void DropOwn(int nth);
  bool HostStep(int host, int own) const;  // the host's entry `host` at place host + own
  bool OwnStep(int host, int own) const;   // the own entry `own` at place host + own
  // The paths of the merges that fit, worked out once after each change.
  const TPaths& Paths() const;
  bool Fits() const;
  // Calls found(entry) for each entry that some merge that fits puts at `place`.
  template <class Found>
  void Candidates(int place, Found found) const;

  int own_ = 0;
  std::vector<int> lo_, hi_;   // per host entry: own entries that may stand before it on the host
  std::vector<int8_t> facts_;  // per place: the side the host's messages put there, or kNoFact
  mutable TPaths paths_{0, {}, {}};
  mutable bool cached_ = false;
};
