// The in-game messages of the other station, applied to this station's world
// through the world's own operations. Every field is checked before use: a
// column, row, kind, owner, list index, position, sprite row or frame that
// does not name something of the other side here makes its entry change
// nothing, and no decoder reads past the bytes received. What the other
// station has made is made here too, room made by the rules of CellClaims.h;
// a make or a blow that finds nothing here to apply to is logged. The cells
// message first puts the list of men in the other station's order
// (Realign.h); each of its entries then costs a few cells' work, never a
// pass over the grid.
#include <algorithm>
#include <exception>
#include <string>
#include "display/FiresAndExplosions.h"
#include "net/LanLink.h"
#include "net/LanProtocol.h"
#include "net/MessageBuffer.h"
#include "net/PeerSide.h"
#include "net/Realign.h"
#include "shell/Talvodraw.h"
#include "world/Buildings.h"
#include "world/CellClaims.h"
#include "world/Combat.h"
#include "world/Man.h"

namespace {

constexpr DWORD kRetellInterval = 1000;  // ms between two retellings of one man's fall

void Report(TFormMain& form, const std::string& status, const std::string& log) {
  form.ShowStatus(status);
  form.Lan->Note(log);
}

// A cells message lists one entry per cell of the sender's men: one that
// lists more men than the map has cells is refused whole.
constexpr int32_t kMostCellEntries = kMapCells * kMapCells;

// An entry that may name a man of the other side: of a man kind and owner,
// on the map, at a place a list may hold.
bool OthersEntry(TFormMain& form, const TCellEntry& e) {
  return form.CellAt(e.Col, e.Row) && IsManKind(e.Code) && IsPeerOwner(form, e.Owner) && e.Index >= 0 &&
         e.Index < kListBound;
}

// Of the entries OthersEntry lets through: one whose place holds a man of
// the other side of its kind, at a cell a man may stand on here.
bool ValidCellEntry(TFormMain& form, const TCellEntry& e) {
  const TOneMan* man = PeerMan(form, e.Index);
  if (!man || man->Kind != e.Code) return false;
  const GridCell& here = form.MapGrid[e.Row][e.Col];
  return here.Code == okEmpty || IsManKind(here.Code);
}

// Empties the cell where this station last put the entry's man, if it
// still holds him.
bool EmptyOldCell(TFormMain& form, const TCellEntry& e) {
  const TOneMan& man = *form.Men->Items(e.Index);
  GridCell* cell = form.CellAt(man.Tile.x, man.Tile.y);
  if (!cell || cell->Code != e.Code || cell->Owner != e.Owner || cell->Index != e.Index) return false;
  EmptyCell(*cell, wbKept);
  return true;
}

// Tells the other station once more, at most once a second for each man,
// that a man it still lists fell here: the blow's message may have been lost.
void RetellDeath(TFormMain& form, TOneMan& man) {
  const DWORD now = GetTickCount();
  if (man.DeathRetold && DWORD(now - man.DeathRetoldAt) < kRetellInterval) return;
  man.DeathRetold = true;
  man.DeathRetoldAt = now;
  form.SendDamage(man.Kind, man.ListIndex, 0);
}

// Puts the entry's man (the man of its kind and owner at its place in the
// list, ValidCellEntry) on the cell `at`, which becomes his tile here.
void WriteCell(TFormMain& form, TPoint at, const TCellEntry& e) {
  TOneMan& man = *form.Men->Items(e.Index);
  PutManOnCell(form.MapGrid[at.y][at.x], man, wbKept);
  man.Tile = at;
}

// Entries whose cell holds one of this station's men are settled after the
// others, column by column, as the other station settles them.
void SettleClaims(TFormMain& form, std::vector<TCellEntry>& claims) {
  std::sort(claims.begin(), claims.end(), [](const TCellEntry& a, const TCellEntry& b) {
    return a.Col != b.Col ? a.Col < b.Col : a.Row < b.Row;
  });
  for (const TCellEntry& e : claims) {
    TPoint at;
    if (PlaceForOthersMan(form, e.Col, e.Row, at)) WriteCell(form, at, e);
  }
}

// The entries that name a man of the other side here, once each (the first
// entry of a man counts), in the message's order.
std::vector<TCellEntry> ValidEntries(TFormMain& form, const std::vector<TCellEntry>& entries) {
  std::vector<bool> named(size_t(form.Men->Count()), false);
  std::vector<TCellEntry> valid;
  for (const TCellEntry& e : entries) {
    if (!ValidCellEntry(form, e) || named[size_t(e.Index)]) continue;
    named[size_t(e.Index)] = true;
    valid.push_back(e);
  }
  return valid;
}

// The other side's men whom the cells name at their places, of their kinds,
// wherever they stand here.
void NameListed(TFormMain& form, const std::vector<TCellEntry>& entries) {
  TUnlistedMen& unlisted = form.Lan->Sync.Unlisted;
  unlisted.HeardCells();
  for (const TCellEntry& e : entries) {
    const TOneMan* man = PeerMan(form, e.Index);
    if (man && man->Kind == e.Code) unlisted.Listed(e.Index);
  }
}

void ApplyCells(TFormMain& form, const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length, ArrayPosEntry);
  if (reader.Entries() > kMostCellEntries) {
    form.Lan->Note("Refused cells messages that list more men than the map has cells");
    return;
  }
  std::vector<TCellEntry> entries, claims;
  for (TCellEntry e; reader.Get(e.Col, e.Row, e.Code, e.Owner, e.Index);)
    if (OthersEntry(form, e)) entries.push_back(e);
  RealignMen(form, entries);
  NameListed(form, entries);
  entries = ValidEntries(form, entries);
  int emptied = 0;
  for (const TCellEntry& e : entries) emptied += EmptyOldCell(form, e);
  for (const TCellEntry& e : entries) {
    TOneMan& man = *form.Men->Items(e.Index);
    if (man.Fallen()) {  // he claims no cell here
      RetellDeath(form, man);
      continue;
    }
    if (OwnManOn(form, form.MapGrid[e.Row][e.Col]))
      claims.push_back(e);
    else
      WriteCell(form, TPoint{e.Col, e.Row}, e);
  }
  SettleClaims(form, claims);
  form.Lan->Sync.NoteCells(form, emptied, reader.Entries());
}

void ApplyPositions(TFormMain& form, const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length, PostOfManEntry);
  for (int32_t x, y, row, frame, index; reader.Get(x, y, row, frame, index);) {
    TOneMan* man = PeerMan(form, index);
    if (!man || x < 0 || y < 0 || x >= kMapPixels || y >= kMapPixels) continue;
    if (row >= man->DirectionCount * 3 || frame >= man->FramesPerRow) continue;
    man->Pos = TPoint{x, y};
    man->Row = row;
    man->Frame = frame;
    form.Lan->Sync.Unlisted.Named(index);
  }
}

// A man's hit points as the attacker left them; he dies here once, and a
// man already fallen here stays as he is.
void DamageMan(TFormMain& form, TOneMan* man, int32_t hitPoints) {
  if (man->Fallen()) return;
  const bool wasPresent = man->Present;
  man->HitPoints = hitPoints;
  if (hitPoints > 0 || !wasPresent) return;
  man->Die();
  ExplodeMan(form, *man);
}

// A building's hit points as the attacker left them; it falls here once. A
// fallen building stays as it is.
void DamageBuilding(TFormMain& form, TTalvoObject& building, int32_t hitPoints) {
  if (!building.Exists) return;
  building.HitPoints = hitPoints;
  if (hitPoints > 0) return;
  KnockDown(form, building);
}

}  // namespace

void TFormMain::DecodeArrayPos(const uint8_t* data, int32_t length) {
  try {
    ApplyCells(*this, data, length);
  } catch (const std::exception&) {
    Report(*this, "Error when decode array pos", "Error when decode array pos");
  }
}

void TFormMain::DecodePostOfMan(const uint8_t* data, int32_t length) {
  try {
    ApplyPositions(*this, data, length);
  } catch (const std::exception&) {
    Report(*this, "Decode Post Of Man Error", "Decode Post of man error");
  }
}

void TFormMain::DecodeDamage(const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length, DamageLayout);
  int32_t kind, index, hitPoints;
  if (!reader.Get(kind, index, hitPoints)) return;
  if (IsManKind(kind)) {
    TOneMan* man = Men->At(index);
    if (!man || man->Kind != kind)
      Lan->Note("Error At DecodeDamage");
    else if (hitPoints >= 0 && hitPoints <= man->MaxHitPoints)
      DamageMan(*this, man, hitPoints);
    return;
  }
  if (!IsBuildingKind(kind)) return;  // a tree or no object: ignored
  TTalvoObject* building = nullptr;
  switch (Lan->Buildings.Meant(*this, uint8_t(kind), index, TBuildingOrder::TWhose::Ours, building)) {
    case TBuildingOrder::TMeant::Building:
      if (hitPoints >= 0 && hitPoints <= building->MaxHitPoints) DamageBuilding(*this, *building, hitPoints);
      break;
    case TBuildingOrder::TMeant::Wait: Lan->Buildings.Hold(*this, data, length); break;
    case TBuildingOrder::TMeant::Misfit: Lan->Note("Ignored a blow of the other side on one of its own buildings"); break;
    case TBuildingOrder::TMeant::NoneThere: Lan->Note("Error At DecodeDamage"); break;
  }
}

void TFormMain::DecodeForCreateNewObject(const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length, CreateNewObjectLayout);
  int32_t kind, col, row, owner;
  if (!reader.Get(kind, col, row, owner)) return;
  if (Lan->Buildings.Behind(*this, data, length)) return;
  try {
    if (!IsBuildingKind(kind) || !IsPeerOwner(*this, owner) || ListFull(uint8_t(kind))) return;
    if (!MakeOthersBuilding(*this, uint8_t(kind), col, row, uint8_t(owner))) {
      const auto blocked = Lan->Buildings.Blocked(*this, data, length, col, row);
      if (blocked == TBuildingOrder::TBlocked::Kept) return;  // taken by the next frame
      if (blocked == TBuildingOrder::TBlocked::No ||
          !MakeOthersBuilding(*this, uint8_t(kind), col, row, uint8_t(owner))) {
        Lan->Note("Error At DecodeForCreateNewObject");
        return;
      }
    }
    StartNewestBuilding(*this, kind);
    Lan->Buildings.OthersStarted(*this, uint8_t(kind));
  } catch (const std::exception&) {
    Report(*this, "Error At DecodeForCreateNewObject", "Error At DecodeForCreateNewObject");
  }
}

// Ends the construction of the other side's building named; a place that
// names none of theirs (ours are finished by our timers) is reported.
void TFormMain::DecodeWhenCreateObjComplete(const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length, CreateObjCompleteLayout);
  int32_t kind, index;
  if (!reader.Get(kind, index)) return;  // the stream hands on only whole messages
  if (Lan->Buildings.Behind(*this, data, length)) return;
  if (!IsBuildingKind(kind)) return;
  TTalvoObject* building = nullptr;
  switch (Lan->Buildings.Meant(*this, uint8_t(kind), index, TBuildingOrder::TWhose::Theirs, building)) {
    case TBuildingOrder::TMeant::Building: FinishConstruction(*building); break;
    case TBuildingOrder::TMeant::Wait: Lan->Buildings.Hold(*this, data, length); break;
    default:
      Report(*this, "Error At DecodeWhenCreateObjComplete " + std::to_string(index),
             "Error At DecodeWhenCreateObjComplete" + std::to_string(index));
  }
}

void TFormMain::DecodeCreateObject(const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length, CreateObjectEntry);
  for (int32_t kind, col, row, owner; reader.Get(kind, col, row, owner);) {
    if (!IsManKind(kind) || !IsPeerOwner(*this, owner) || ListFull(uint8_t(kind))) continue;
    if (Lan->Sync.TakeMadeFromCells(uint8_t(kind), GetTickCount())) continue;  // made already
    if (!MakeOthersMan(*this, uint8_t(kind), col, row, uint8_t(owner)))
      Lan->Note("Error At DecodeCreateObject");
  }
}

void TFormMain::DecodeManVisible(const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length, ManVisibleLayout);
  int32_t index;
  if (!reader.Get(index)) return;
  TOneMan* man = PeerMan(*this, index);
  if (!man) {
    Lan->Note("Error Decode Man Visible");
    return;
  }
  man->SetPresent(false);
}
