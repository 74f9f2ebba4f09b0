#include "net/BuildingOrder.h"
#include <algorithm>
#include "net/LanLink.h"
#include "net/NetSend.h"
#include "net/PeerSide.h"
#include "platform/Text.h"
#include "shell/Talvodraw.h"
#include "world/BuildingPlaces.h"
#include "world/Buildings.h"
#include "world/Economy.h"

namespace {

constexpr uint8_t kKinds[3] = {okHut, okLumberHouse, okTrainHouse};

// Whether two blocks from these top-left cells share a cell.
bool BlocksMeet(TPoint a, int col, int row) {
  return a.x < col + kBlock && col < a.x + kBlock && a.y < row + kBlock && row < a.y + kBlock;
}

// Keeps a message at the end of a bounded list: the oldest gives way.
template <class T>
void Keep(TFormMain& form, std::vector<T>& list, T message) {
  if (list.size() >= TBuildingOrder::kMostHeld) {
    list.erase(list.begin());
    form.Lan->Note("Dropped a message about a building that waited too long for its place to be known");
  }
  list.push_back(std::move(message));
}

}  // namespace

int TBuildingOrder::KindSlot(uint8_t kind) {
  for (int k = 0; k < 3; ++k)
    if (kKinds[k] == kind) return k;
  return -1;
}

bool TBuildingOrder::Young(DWORD startedAt) { return DWORD(GetTickCount() - startedAt) <= kStartUnderWay; }

bool TBuildingOrder::Joining(const TFormMain& form) { return form.NetRole == nrJoiner; }

TTalvoObject* TBuildingOrder::Entry(const TOpen& open, TOrderWindow::TEntry entry) const {
  const auto& side = entry.Side == TOrderWindow::sdOwn ? open.Own : open.Host;
  return entry.Nth >= 0 && size_t(entry.Nth) < side.size() ? side[size_t(entry.Nth)] : nullptr;
}

void TBuildingOrder::OwnStarted(TFormMain& form, uint8_t kind) {
  const int slot = KindSlot(kind);
  TTalvoObject* building = NewestBuilding(form, kind);
  if (!Joining(form) || slot < 0 || !building) return;
  TOpen& open = open_[slot];
  if (open.Window.Size() == 0) open.First = building->ListIndex;
  open.Window.AddOwn();
  open.Own.push_back(building);
  open.OwnAt.push_back(GetTickCount());
  if (open.Window.Size() > kMostOpen) Close(form, open);
}

void TBuildingOrder::OthersStarted(TFormMain& form, uint8_t kind) {
  const int slot = KindSlot(kind);
  TTalvoObject* building = NewestBuilding(form, kind);
  if (!Joining(form) || slot < 0 || !building) return;
  TOpen& open = open_[slot];
  if (open.Window.Size() == 0) return;  // every start of ours was heard of before it
  const int lo = int(std::count_if(open.OwnAt.begin(), open.OwnAt.end(), [](DWORD at) { return !Young(at); }));
  open.Window.AddHost(lo);
  open.Host.push_back(building);
  if (open.Window.Size() > kMostOpen) Close(form, open);
}

// Takes the window's entries as they stand: a window that honest play never
// fills (a flood of starts) is not told apart.
void TBuildingOrder::Close(TFormMain& form, TOpen& open) {
  open = TOpen{};
  form.Lan->Note("Took the buildings' lists as they stand: more starts at once than can be told apart");
}

TBuildingOrder::TMeant TBuildingOrder::Meant(TFormMain& form, uint8_t kind, int32_t place, TWhose whose,
                                             TTalvoObject*& building) {
  const auto fits = [&](const TTalvoObject* b) {
    return whose == TWhose::Ours ? b->Owner == form.MyPlayer : IsPeerOwner(form, b->Owner);
  };
  const int slot = KindSlot(kind);
  building = BuildingOf(form, kind, place);
  if (!building) return TMeant::NoneThere;
  TOpen* open = Joining(form) && slot >= 0 ? &open_[slot] : nullptr;
  if (!open || place < open->First || place - open->First >= open->Window.Size())
    return fits(building) ? TMeant::Building : TMeant::Misfit;
  const int at = place - open->First;
  const auto side = whose == TWhose::Ours ? TOrderWindow::sdOwn : TOrderWindow::sdHost;
  if (!open->Window.Admits(at, side)) return TMeant::Misfit;
  open->Window.Learn(at, side);
  TOrderWindow::TEntry entry;
  building = open->Window.EntryAt(at, entry) ? Entry(*open, entry) : nullptr;
  return building ? TMeant::Building : TMeant::Wait;
}

bool TBuildingOrder::WirePlace(const TFormMain& form, const TTalvoObject& building, int32_t& place) const {
  place = building.ListIndex;
  const int slot = KindSlot(building.ObjectType);
  if (!Joining(form) || slot < 0) return true;
  const TOpen& open = open_[slot];
  const auto own = std::find(open.Own.begin(), open.Own.end(), &building);
  const auto host = std::find(open.Host.begin(), open.Host.end(), &building);
  TOrderWindow::TEntry entry;
  if (own != open.Own.end()) {
    const size_t nth = size_t(own - open.Own.begin());
    if (Young(open.OwnAt[nth])) return false;  // a start of the host's before it may be on its way
    entry = TOrderWindow::TEntry{TOrderWindow::sdOwn, int(nth)};
  } else if (host != open.Host.end()) {
    entry = TOrderWindow::TEntry{TOrderWindow::sdHost, int(host - open.Host.begin())};
  } else {
    return true;  // its place is the host's
  }
  const int at = open.Window.PlaceOf(entry);
  if (at < 0) return false;
  place = open.First + at;
  return true;
}

bool TBuildingOrder::PlaceToSend(TFormMain& form, uint8_t kind, int32_t index, bool finished, int32_t hitPoints,
                                 int32_t& place) {
  place = index;
  TTalvoObject* building = BuildingOf(form, kind, index);
  if (!building || WirePlace(form, *building, place)) return true;
  HoldOwn(form, *building, finished, hitPoints);
  return false;
}

void TBuildingOrder::Hold(TFormMain& form, const uint8_t* bytes, int length) {
  Keep(form, held_, std::vector<uint8_t>(bytes, bytes + length));
}

void TBuildingOrder::HoldOwn(TFormMain& form, TTalvoObject& building, bool finished, int32_t hitPoints) {
  if (!finished) {  // a blow tells the hit points left: only the newest counts
    const auto same = std::find_if(heldOwn_.begin(), heldOwn_.end(), [&](const TOwnMessage& m) {
      return m.Building == &building && !m.Finished;
    });
    if (same != heldOwn_.end()) {
      same->HitPoints = hitPoints;
      return;
    }
  }
  Keep(form, heldOwn_, TOwnMessage{&building, finished, hitPoints});
}

bool TBuildingOrder::Behind(const uint8_t* bytes, int length) {
  if (settling_ || starts_.empty()) return false;
  if (starts_.size() < kMostHeld) starts_.emplace_back(bytes, bytes + length);
  return true;
}

bool TBuildingOrder::YieldBlock(TFormMain& form, int col, int row, bool take) {
  bool any = false;
  for (int slot = 0; slot < 3; ++slot) {
    TOpen& open = open_[slot];
    for (size_t nth = open.Own.size(); nth-- > 0;) {
      TTalvoObject* own = open.Own[nth];
      if (!own->Exists || !Young(open.OwnAt[nth]) || !BlocksMeet(own->Tile, col, row)) continue;
      any = true;
      if (!take) continue;
      ForgetOwn(own);
      open.Window.RemoveOwn(int(nth));
      open.Own.erase(open.Own.begin() + ptrdiff_t(nth));
      open.OwnAt.erase(open.OwnAt.begin() + ptrdiff_t(nth));
      GiveBack(form, CostOf(kKinds[slot]));
      TakeOutBuilding(form, kKinds[slot], own->ListIndex);
      form.ShowStatus(Thai(kCannotBuildHereText));
      form.Lan->Note("Took back a building that the other side's building started in the same moment on its block");
    }
  }
  return any;
}

TBuildingOrder::TBlocked TBuildingOrder::Blocked(TFormMain& form, const uint8_t* bytes, int length, int col,
                                                 int row) {
  if (!Joining(form) || !YieldBlock(form, col, row, false)) return TBlocked::No;
  if (!settling_) {
    starts_.emplace_back(bytes, bytes + length);
    return TBlocked::Kept;
  }
  YieldBlock(form, col, row, true);
  return TBlocked::GaveWay;
}

void TBuildingOrder::ForgetOwn(const TTalvoObject* building) {
  heldOwn_.erase(std::remove_if(heldOwn_.begin(), heldOwn_.end(),
                                [building](const TOwnMessage& m) { return m.Building == building; }),
                 heldOwn_.end());
}

// Puts each building whose place on the host is known at that place, from
// the window's first place on up to the first that is not known, and closes
// the window over those that no start still on its way can come before.
void TBuildingOrder::PlaceKnown(TFormMain& form, uint8_t kind, TOpen& open) {
  TOrderWindow::TEntry entry;
  for (int at = 0; at < open.Window.Size() && open.Window.EntryAt(at, entry); ++at) {
    TTalvoObject* building = Entry(open, entry);
    if (!building || building->ListIndex == open.First + at) continue;
    ExchangeBuildings(form, kind, open.First + at, building->ListIndex);
    form.Lan->Note("Put buildings in the host's order");
  }
  while (open.Window.EntryAt(0, entry) && (entry.Side == TOrderWindow::sdHost || !Young(open.OwnAt[0]))) {
    open.Window.PopFront(entry);
    auto& side = entry.Side == TOrderWindow::sdOwn ? open.Own : open.Host;
    side.erase(side.begin());
    if (entry.Side == TOrderWindow::sdOwn) open.OwnAt.erase(open.OwnAt.begin());
    ++open.First;
  }
}

void TBuildingOrder::Settle(TFormMain& form) {
  if (!starts_.empty()) {
    settling_ = true;
    std::deque<std::vector<uint8_t>> kept;
    kept.swap(starts_);
    for (const auto& m : kept) {
      if (m[0] == nkCreateNewObject) form.DecodeForCreateNewObject(m.data(), int(m.size()));
      if (m[0] == nkCreateObjComplete) form.DecodeWhenCreateObjComplete(m.data(), int(m.size()));
    }
    settling_ = false;
  }
  for (int slot = 0; slot < 3; ++slot) PlaceKnown(form, kKinds[slot], open_[slot]);
  Retry(form);
}

// Takes the messages that waited through their decoders and senders again:
// those whose places are known now go through, the others wait on.
void TBuildingOrder::Retry(TFormMain& form) {
  std::vector<std::vector<uint8_t>> held;
  held.swap(held_);
  for (const auto& m : held) {
    if (m[0] == nkDamage) form.DecodeDamage(m.data(), int(m.size()));
    if (m[0] == nkCreateObjComplete) form.DecodeWhenCreateObjComplete(m.data(), int(m.size()));
  }
  for (size_t went = held_.size(); went < held.size(); ++went)
    form.Lan->Note("Applied a message of the other side about a building once its place could be told");
  std::vector<TOwnMessage> own;
  own.swap(heldOwn_);
  for (const TOwnMessage& m : own) {
    if (m.Finished)
      form.SendSignalTellAnotherPlayerWhenCreateObjComplete(m.Building->ObjectType, m.Building->ListIndex);
    else
      form.SendDamage(m.Building->ObjectType, m.Building->ListIndex, m.HitPoints);
  }
  for (size_t went = heldOwn_.size(); went < own.size(); ++went)
    form.Lan->Note("Told the other side about a building once its place there could be told");
}
