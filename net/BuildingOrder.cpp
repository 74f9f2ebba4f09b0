#include "net/BuildingOrder.h"
#include <algorithm>
#include "net/LanLink.h"
#include "net/MessageBuffer.h"
#include "net/NetSend.h"
#include "net/PeerSide.h"
#include "platform/Text.h"
#include "shell/Talvodraw.h"
#include "world/BuildingPlaces.h"
#include "world/Buildings.h"
#include "world/Combat.h"
#include "world/Economy.h"

namespace {

constexpr uint8_t kKinds[3] = {okHut, okLumberHouse, okTrainHouse};

// This station's standing buildings on the block from (col, row), in `own`;
// false when the block also holds what no building gives way for (a tree,
// a building of the other side) or lies off the map.
bool OwnOnBlock(TFormMain& form, int col, int row, std::vector<TTalvoObject*>& own) {
  own.clear();
  if (!BlockOnMap(col, row)) return false;
  const bool givesWay = EveryBlockCell(col, row, [&](int c, int r) {
    const GridCell& cell = form.MapGrid[r][c];
    if (cell.Code == okEmpty || IsManKind(cell.Code)) return true;
    TTalvoObject* b = BuildingOf(form, cell.Code, cell.Index);
    if (!b || !b->Exists || b->Owner != form.MyPlayer) return false;
    if (std::find(own.begin(), own.end(), b) == own.end()) own.push_back(b);
    return true;
  });
  return givesWay && !own.empty();
}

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

bool TBuildingOrder::Young(DWORD startedAt, DWORD now) { return DWORD(now - startedAt) <= kStartUnderWay; }

DWORD TBuildingOrder::Heard() const { return settling_ ? heard_ : GetTickCount(); }

bool TBuildingOrder::StartKept(uint8_t kind) const {
  return std::any_of(kept_.begin(), kept_.end(),
                     [kind](const TKept& k) { return k.Bytes[0] == nkCreateNewObject && k.Bytes[1] == kind; });
}

bool TBuildingOrder::OnKeptBlock(TFormMain& form, const TTalvoObject* building) const {
  if (!building || !building->Exists || building->Owner != form.MyPlayer) return false;
  return std::any_of(kept_.begin(), kept_.end(), [&](const TKept& k) {
    TMessageReader reader(k.Bytes.data(), int32_t(k.Bytes.size()), CreateNewObjectLayout);
    int32_t kind, col, row, owner;
    return k.Bytes[0] == nkCreateNewObject && reader.Get(kind, col, row, owner) && BlocksMeet(building->Tile, col, row);
  });
}

bool TBuildingOrder::KeptBefore(TFormMain& form, uint8_t kind, int32_t place) const {
  if (settling_ || !StartKept(kind)) return false;  // what is taken now came before what waits
  const int slot = KindSlot(kind);
  if (Joining(form) && slot >= 0 && open_[slot].Window.Size() > 0) return place >= open_[slot].First;
  const TTalvoObject* newest = NewestBuilding(form, kind);
  return place > (newest ? newest->ListIndex : -1);
}

bool TBuildingOrder::Joining(const TFormMain& form) { return form.NetRole == nrJoiner; }

TTalvoObject* TBuildingOrder::Entry(const TOpen& open, TOrderWindow::TEntry entry) const {
  const auto& side = entry.Side == TOrderWindow::sdOwn ? open.Own : open.Host;
  return entry.Nth >= 0 && size_t(entry.Nth) < side.size() ? side[size_t(entry.Nth)] : nullptr;
}

void TBuildingOrder::OwnStarted(TFormMain& form, uint8_t kind) {
  const int slot = KindSlot(kind);
  TTalvoObject* building = NewestBuilding(form, kind);
  if (slot < 0 || !building || !HasNetRole(form)) return;
  ownStarts_.push_back(TOwnStart{building, GetTickCount()});
  if (!Joining(form)) return;
  TOpen& open = open_[slot];
  if (open.Window.Size() == 0) open.First = building->ListIndex;
  open.Window.AddOwn();
  open.Own.push_back(building);
  if (open.Window.Size() > kMostOpen) Close(form, open);
}

void TBuildingOrder::OthersStarted(TFormMain& form, uint8_t kind) {
  const int slot = KindSlot(kind);
  TTalvoObject* building = NewestBuilding(form, kind);
  if (!Joining(form) || slot < 0 || !building) return;
  TOpen& open = open_[slot];
  if (open.Window.Size() == 0) return;  // every start of ours was heard of before it
  // On the host it stands after ours that it surely heard of first, and
  // before ours started after it arrived here.
  const DWORD heard = Heard(), now = GetTickCount();
  int lo = 0, hi = 0;
  for (const TTalvoObject* own : open.Own) {
    const TOwnStart* start = StartOf(own);
    lo += !start || !Young(start->At, heard);
    hi += !start || DWORD(now - start->At) >= DWORD(now - heard);
  }
  open.Window.AddHost(lo, hi);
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
  // Where a start that waits here may stand before the place on the other
  // station, only a building on its block, whose fall it may wait for, can
  // be told now: the rest waits for the start to be taken.
  const bool kept = KeptBefore(form, kind, place);
  building = BuildingOf(form, kind, place);
  if (!building) return kept ? TMeant::Wait : TMeant::NoneThere;
  TOpen* open = Joining(form) && slot >= 0 ? &open_[slot] : nullptr;
  if (!open || place < open->First || place - open->First >= open->Window.Size()) {
    if (kept) return TMeant::Wait;
    return fits(building) ? TMeant::Building : TMeant::Misfit;
  }
  const int at = place - open->First;
  const auto side = whose == TWhose::Ours ? TOrderWindow::sdOwn : TOrderWindow::sdHost;
  TOrderWindow::TEntry entry;
  if (!open->Window.Admits(at, side)) return kept ? TMeant::Wait : TMeant::Misfit;
  if (kept && !(open->Window.EntryAt(at, entry) && OnKeptBlock(form, Entry(*open, entry)))) return TMeant::Wait;
  open->Window.Learn(at, side);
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
    // a start of the host's before it may be on its way, or wait here
    if (YoungNow(&building) || StartKept(building.ObjectType)) return false;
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

bool TBuildingOrder::Behind(TFormMain& form, const uint8_t* bytes, int length) {
  if (settling_ || kept_.empty()) return false;
  if (kept_.size() < kMostHeld)
    kept_.push_back(TKept{std::vector<uint8_t>(bytes, bytes + length), GetTickCount(), 0});
  else
    form.Lan->Note("Dropped a message of the other side that waited behind a start: too many waited");
  return true;
}

const TBuildingOrder::TOwnStart* TBuildingOrder::StartOf(const TTalvoObject* building) const {
  const auto start = std::find_if(ownStarts_.begin(), ownStarts_.end(),
                                  [&](const TOwnStart& s) { return s.Building == building; });
  return start == ownStarts_.end() ? nullptr : &*start;
}

bool TBuildingOrder::YoungNow(const TTalvoObject* building) const {
  const TOwnStart* start = StartOf(building);
  return start && Young(start->At, GetTickCount());
}

bool TBuildingOrder::Crossed(const TFormMain& form, const TTalvoObject& building, DWORD heard) const {
  const TOwnStart* start = StartOf(&building);
  if (!start) return false;
  // One started after the start arrived (while it waited) crossed it too.
  const DWORD now = GetTickCount();
  if (DWORD(now - start->At) > DWORD(now - heard) && !Young(start->At, heard)) return false;
  const int slot = KindSlot(building.ObjectType);
  if (!Joining(form) || slot < 0) return true;
  const TOpen& open = open_[slot];
  const auto own = std::find(open.Own.begin(), open.Own.end(), &building);
  return own == open.Own.end() || !open.Window.Needs(int(own - open.Own.begin()));
}

// The host never held this building of the joiner's: it leaves the list
// (and the window), and its price comes back.
void TBuildingOrder::TakeBack(TFormMain& form, TTalvoObject& building) {
  const uint8_t kind = building.ObjectType;
  TOpen& open = open_[KindSlot(kind)];
  const auto own = std::find(open.Own.begin(), open.Own.end(), &building);
  if (own != open.Own.end()) {
    open.Window.RemoveOwn(int(own - open.Own.begin()));
    open.Own.erase(own);
  }
  ForgetOwn(&building);
  ownStarts_.erase(std::remove_if(ownStarts_.begin(), ownStarts_.end(),
                                  [&](const TOwnStart& s) { return s.Building == &building; }),
                   ownStarts_.end());
  GiveBack(form, CostOf(kind));
  TakeOutBuilding(form, kind, building.ListIndex);
  form.ShowStatus(Thai(kCannotBuildHereText));
  form.Lan->Note("Took back a building that the other side's building started in the same moment on its block");
}

TBuildingOrder::TBlocked TBuildingOrder::Blocked(TFormMain& form, const uint8_t* bytes, int length, int col,
                                                 int row) {
  std::vector<TTalvoObject*> own;
  if (!OwnOnBlock(form, col, row, own)) return TBlocked::No;
  const DWORD heard = Heard();
  if (DWORD(GetTickCount() - heard) < kFallOnItsWay) {  // its fall may still come
    if (settling_)
      rekept_ = true;
    else
      kept_.push_back(TKept{std::vector<uint8_t>(bytes, bytes + length), heard, kFallOnItsWay});
    return TBlocked::Kept;
  }
  const bool crossed =
      std::any_of(own.begin(), own.end(), [&](const TTalvoObject* b) { return Crossed(form, *b, heard); });
  if (crossed && !Joining(form)) return TBlocked::No;  // the host's stands: the joiner takes its own back
  for (TTalvoObject* b : own) {
    if (crossed) {
      TakeBack(form, *b);
    } else {
      KnockDown(form, *b);
      form.Lan->Note("Felled a building on whose block the other side started one: it had fallen there");
    }
  }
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
  while (open.Window.EntryAt(0, entry) &&
         (entry.Side == TOrderWindow::sdHost || !YoungNow(open.Own.front()))) {
    open.Window.PopFront(entry);
    auto& side = entry.Side == TOrderWindow::sdOwn ? open.Own : open.Host;
    side.erase(side.begin());
    ++open.First;
  }
}

// Takes the kept messages in order, each read as of its arrival, up to one
// whose wait is not over.
void TBuildingOrder::TakeKept(TFormMain& form) {
  settling_ = true;
  while (!kept_.empty()) {
    TKept& front = kept_.front();
    if (DWORD(GetTickCount() - front.At) < front.Wait) break;
    heard_ = front.At;
    rekept_ = false;
    const uint8_t* m = front.Bytes.data();
    if (m[0] == nkCreateNewObject) form.DecodeForCreateNewObject(m, int(front.Bytes.size()));
    if (m[0] == nkCreateObjComplete) form.DecodeWhenCreateObjComplete(m, int(front.Bytes.size()));
    if (rekept_) {  // a start that arrived behind another waits for its own building's fall
      front.Wait = kFallOnItsWay;
      break;
    }
    kept_.pop_front();
  }
  settling_ = false;
  // Forgets the own starts that nothing still kept, nor anything to come, may have crossed.
  const DWORD now = GetTickCount();
  const DWORD oldest = kept_.empty() ? 0 : DWORD(now - kept_.front().At);
  while (!ownStarts_.empty() && DWORD(now - ownStarts_.front().At) > oldest + kStartUnderWay) ownStarts_.pop_front();
}

void TBuildingOrder::Settle(TFormMain& form) {
  TakeKept(form);
  for (int slot = 0; slot < 3; ++slot)
    if (!StartKept(kKinds[slot])) PlaceKnown(form, kKinds[slot], open_[slot]);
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
