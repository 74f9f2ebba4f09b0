/*
 * Collects, between counts, which places in the list of men the other station's messages named,
 * and at each count after a cells message takes its men left unnamed too long off the map and
 * returns those listed again. Names are kept in bit vectors by place, and these are cleared after
 * every count.
 */
#include "net/UnlistedMen.h"
#include "net/LanLink.h"
#include "net/PeerSide.h"
#include "shell/Talvodraw.h"
#include "world/Man.h"

namespace {

void Mark(std::vector<bool>& marks, int32_t index) {
  // An index below zero, or at kListBound or beyond, is dropped, so the vectors grow only up to
  // the highest valid place named.
  if (index < 0 || index >= kListBound) return;
  if (size_t(index) >= marks.size()) marks.resize(size_t(index) + 1, false);
  marks[size_t(index)] = true;
}

bool Marked(const std::vector<bool>& marks, int32_t index) {
  return size_t(index) < marks.size() && marks[size_t(index)];
}

}  // namespace

void TUnlistedMen::Begin() { heardCells_ = false; }

void TUnlistedMen::Named(int32_t index) { Mark(named_, index); }

void TUnlistedMen::Listed(int32_t index) {
  Mark(named_, index);
  Mark(listed_, index);
}

void TUnlistedMen::TakeOff(TFormMain& form, DWORD now) {
  if (!heardCells_) return;
  for (int32_t place = 0; place < form.Men->Count(); ++place) {
    TOneMan& man = *form.Men->Items(place);
    if (!IsPeerOwner(form, man.Owner)) continue;
    if (man.TakenOffUnnamed && Marked(listed_, place) && !man.Fallen()) {
      man.TakenOffUnnamed = false;
      man.Present = true;  // the cells put him on his cell again
      form.Lan->Note("Put a man of the other side back on the map: its cells list him again");
    }
    if (!man.Present) continue;
    if (Marked(named_, place)) {
      man.UnnamedMessages = 0;
      continue;
    }
    if (man.UnnamedMessages++ == 0) man.UnnamedSince = now;
    // He leaves only once both bounds are reached: 30 messages that leave him out within 400 ms
    // keep him, and so do 10 messages spread over 5 seconds.
    if (man.UnnamedMessages < kUnnamedMessages || DWORD(now - man.UnnamedSince) < kUnnamedTime) continue;
    man.SetPresent(false);  // the frame's pass over the grid empties his cell
    man.TakenOffUnnamed = true;
    form.Lan->Note("Took a man of the other side off the map: its cells have not listed him for a second");
  }
  named_.assign(named_.size(), false);
  listed_.assign(listed_.size(), false);
}
