#include "net/UnlistedMen.h"
#include "net/LanLink.h"
#include "net/PeerSide.h"
#include "shell/Talvodraw.h"
#include "world/Man.h"

void TUnlistedMen::Begin() {
  named_.assign(named_.size(), false);
  heardCells_ = false;
}

void TUnlistedMen::Named(int32_t index) {
  if (index < 0 || index >= kListBound) return;
  if (size_t(index) >= named_.size()) named_.resize(size_t(index) + 1, false);
  named_[size_t(index)] = true;
}

void TUnlistedMen::TakeOff(TFormMain& form, DWORD now) {
  if (!heardCells_) return;
  for (int32_t place = 0; place < form.Men->Count(); ++place) {
    TOneMan& man = *form.Men->Items(place);
    if (!man.Present || !IsPeerOwner(form, man.Owner)) continue;
    if (size_t(place) < named_.size() && named_[size_t(place)]) {
      man.UnnamedMessages = 0;
      continue;
    }
    if (man.UnnamedMessages++ == 0) man.UnnamedSince = now;
    if (man.UnnamedMessages < kUnnamedMessages || DWORD(now - man.UnnamedSince) < kUnnamedTime) continue;
    man.SetPresent(false);  // the frame's pass over the grid empties his cell
    form.Lan->Note("Took a man of the other side off the map: its cells have not listed him for a second");
  }
}
