#include "net/Realign.h"
#include <algorithm>
#include <string>
#include "net/LanLink.h"
#include "shell/Talvodraw.h"
#include "world/CellClaims.h"
#include "world/Man.h"
#include "world/ManOrder.h"

namespace {

// The places of the other side's present men, by kind, where the message
// does not name a man of their kind: the men whom a create put at another
// place than their owner holds them. Each is taken once. Built at the
// first need, so that a message naming every man at his place costs no pass
// over the list.
class TMovable {
 public:
  // `named`: the entries, one per place, in the order of their places.
  TMovable(TFormMain& form, const std::vector<TCellEntry>& named) : form_(form), named_(named) {}

  // The first place after `after` of such a man of this kind and owner,
  // taken; -1 when there is none. Asked with ever later places.
  int32_t Take(int32_t kind, int32_t owner, int32_t after) {
    std::vector<int32_t>& places = places_[kind];
    size_t& next = next_[kind];
    if (!built_[kind]) Build(kind, owner);
    while (next < places.size() && places[next] <= after) ++next;
    return next < places.size() ? places[next++] : -1;
  }

 private:
  bool NamedAs(int32_t place, int32_t kind) const {
    const auto it = std::lower_bound(named_.begin(), named_.end(), place,
                                     [](const TCellEntry& e, int32_t p) { return e.Index < p; });
    return it != named_.end() && it->Index == place && it->Code == kind;
  }
  void Build(int32_t kind, int32_t owner) {
    built_[kind] = true;
    for (int32_t place = 0; place < form_.Men->Count(); ++place) {
      const TOneMan& man = *form_.Men->Items(place);
      if (man.Present && man.Owner == owner && man.Kind == kind && !NamedAs(place, kind))
        places_[kind].push_back(place);
    }
  }

  TFormMain& form_;
  const std::vector<TCellEntry>& named_;
  std::vector<int32_t> places_[2];
  size_t next_[2] = {0, 0};
  bool built_[2] = {false, false};
};

// Makes the entry's man at the end of the list; false, logged, when no cell
// or no room in the list takes him.
bool MakeFromEntry(TFormMain& form, const TCellEntry& e) {
  if (!MakeOthersMan(form, uint8_t(e.Code), e.Col, e.Row, uint8_t(e.Owner))) {
    form.Lan->Note("Could not make a man of the other side from its cells: no free cell near his, or no room in the list");
    return false;
  }
  form.Lan->Sync.MadeFromCells(uint8_t(e.Code), GetTickCount());
  form.Lan->Note("Made men of the other side from its cells");
  return true;
}

void Exchange(TFormMain& form, int32_t a, int32_t b) {
  ExchangeMen(form, a, b);
  form.Lan->Note("Exchanged men's places in the list as the other side's cells name them");
}

// Whether the man at the entry's place is the entry's man, or one that keeps his place.
bool Settled(const TOneMan& there, const TCellEntry& e) {
  if (there.Owner == e.Owner) return there.Kind == e.Code;
  return KeepsClaim(there.Owner);
}

}  // namespace

void RealignMen(TFormMain& form, const std::vector<TCellEntry>& entries) {
  std::vector<TCellEntry> byPlace(entries);
  std::stable_sort(byPlace.begin(), byPlace.end(),
                   [](const TCellEntry& a, const TCellEntry& b) { return a.Index < b.Index; });
  byPlace.erase(std::unique(byPlace.begin(), byPlace.end(),
                            [](const TCellEntry& a, const TCellEntry& b) { return a.Index == b.Index; }),
                byPlace.end());
  TMovable movable(form, byPlace);
  for (const TCellEntry& e : byPlace) {
    const int32_t count = form.Men->Count();
    if (e.Index > count) {
      form.Lan->Note("Could not make the other side's man " + std::to_string(e.Index) +
                     " from its cells: this station holds " + std::to_string(count) + " men");
      return;  // the places that follow lie further still
    }
    if (e.Index == count) {
      MakeFromEntry(form, e);
      continue;
    }
    if (Settled(*form.Men->Items(e.Index), e)) continue;
    const int32_t from = movable.Take(e.Code, e.Owner, e.Index);
    if (from >= 0)
      Exchange(form, e.Index, from);
    else if (MakeFromEntry(form, e))
      Exchange(form, e.Index, form.Men->Count() - 1);
  }
}
