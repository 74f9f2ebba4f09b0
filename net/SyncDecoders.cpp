// The in-game messages of the other station, applied to this station's world
// through the world's own operations. Every field is checked before use: a
// column, row, kind, owner, list index, position, sprite row or frame that
// does not name something of the other side here makes its entry change
// nothing, and no decoder reads past the bytes received.
#include <exception>
#include <string>
#include "Effects.h"
#include "LanProtocol.h"
#include "Man.h"
#include "MessageBuffer.h"
#include "Talvodraw.h"

namespace {

bool IsManKind(int32_t kind) { return kind == okWorker || kind == okSwordSoldier; }
bool IsBuildingKind(int32_t kind) {
  return kind == okHut || kind == okLumberHouse || kind == okTrainHouse;
}

// The player of the other station: the owner its messages speak for.
bool IsPeerOwner(const TFormMain& form, int32_t owner) {
  return (owner == owPlayer0 || owner == owPlayer1) && owner != form.MyPlayer;
}

// The other side's man at a list index, or null.
TOneMan* PeerMan(TFormMain& form, int32_t index) {
  TOneMan* man = form.Men->At(index);
  return man && IsPeerOwner(form, man->Owner) ? man : nullptr;
}

// A building of its kind's list, or null (also for a kind that is no building).
TTalvoObject* BuildingOf(TFormMain& form, int32_t kind, int32_t index) {
  switch (kind) {
    case okHut: return form.Huts->At(index);
    case okLumberHouse: return form.LumberHouses->At(index);
    case okTrainHouse: return form.TrainHouses->At(index);
    default: return nullptr;
  }
}

void Report(TFormMain& form, const std::string& status, const std::string& log) {
  form.ShowStatus(status);
  form.Log->Add(log);
}

struct TCellEntry {
  int32_t Col, Row, Code, Owner, Index;
};

// A man of the other side at a cell a man may stand on here.
bool ValidCellEntry(TFormMain& form, const TCellEntry& e) {
  const GridCell* here = form.CellAt(e.Col, e.Row);
  if (!here || !IsManKind(e.Code) || !IsPeerOwner(form, e.Owner)) return false;
  const TOneMan* man = PeerMan(form, e.Index);
  if (!man || man->Kind != e.Code) return false;
  return here->Code == okEmpty || IsManKind(here->Code);
}

// Empties the first cell, column by column, that holds the entry's man.
bool EmptyOldCell(TFormMain& form, const TCellEntry& e) {
  for (int col = 0; col < kMapCells; ++col)
    for (int row = 0; row < kMapCells; ++row) {
      GridCell& cell = form.MapGrid[row][col];
      if (cell.Code != e.Code || cell.Owner != e.Owner || cell.Index != e.Index) continue;
      cell.Code = okEmpty;
      cell.Index = NoIndex;
      return true;
    }
  return false;
}

bool HoldsOwnMan(TFormMain& form, const GridCell& cell) {
  if (!IsManKind(cell.Code) || cell.Owner != form.MyPlayer) return false;
  const TOneMan* man = form.Men->At(cell.Index);
  return man && man->Present;
}

// Where the entry's man goes on this grid: his cell, unless one of this
// station's men stands in it. Two men cannot share a cell, and ours must keep
// his to be updated, so the other side's man takes the free neighbour nearest
// to where he is drawn; with none free he is left off the grid this time.
GridCell* CellFor(TFormMain& form, const TCellEntry& e) {
  GridCell& cell = form.MapGrid[e.Row][e.Col];
  if (!HoldsOwnMan(form, cell)) return &cell;
  const TPoint at = form.Men->Items(e.Index)->Pos;
  GridCell* best = nullptr;
  int64_t bestDistance = 0;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      GridCell* next = form.CellAt(e.Col + dc, e.Row + dr);
      if (!next || next->Code != okEmpty) continue;
      const int64_t x = (e.Col + dc) * kCellSize - at.x, y = (e.Row + dr) * kCellSize - at.y;
      if (!best || x * x + y * y < bestDistance) best = next, bestDistance = x * x + y * y;
    }
  return best;
}

void ApplyCells(TFormMain& form, const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length);
  const int32_t n = reader.Entries(8);
  std::vector<TCellEntry> entries;
  for (int32_t k = 0; k < n; ++k) {
    TCellEntry e;
    e.Col = reader.Get(8), e.Row = reader.Get(8), e.Code = reader.Get(8), e.Owner = reader.Get(8);
    e.Index = reader.Get(32);
    if (ValidCellEntry(form, e)) entries.push_back(e);
  }
  int emptied = 0;
  for (const TCellEntry& e : entries) emptied += EmptyOldCell(form, e);
  for (const TCellEntry& e : entries) {
    GridCell* cell = CellFor(form, e);
    if (!cell) continue;
    cell->Code = uint8_t(e.Code);
    cell->Owner = uint8_t(e.Owner);
    cell->Index = e.Index;
  }
  form.Log->Add(std::to_string(emptied) + " Receive = " + std::to_string(n));
}

void ApplyPositions(TFormMain& form, const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length);
  const int32_t n = reader.Entries(14);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t x = reader.Get(32), y = reader.Get(32);
    const int32_t row = reader.Get(8), frame = reader.Get(8);
    TOneMan* man = PeerMan(form, reader.Get(32));
    if (!man || x < 0 || y < 0 || x >= kMapPixels || y >= kMapPixels) continue;
    if (row >= man->DirectionCount * 3 || frame >= man->FramesPerRow) continue;
    man->Pos = TPoint{x, y};
    man->Row = row;
    man->Frame = frame;
  }
}

// A man's hit points as the attacker left them; he dies here once.
void DamageMan(TFormMain& form, TOneMan* man, int32_t hitPoints) {
  const bool wasPresent = man->Present;
  man->HitPoints = hitPoints;
  if (hitPoints > 0 || !wasPresent) return;
  PostMessageA(form.Handle(), WM_GAME_MAN_DIED, 0, 0);
  man->Present = false;
  man->Moving = false;
  man->Selected = false;
  form.Explosions->Add(new TTalvoBomp(man->Pos.x, man->Pos.y, bkMan));
}

// A building's hit points as the attacker left them; it falls here once, and
// only the cells that still hold it are freed.
void DamageBuilding(TFormMain& form, int32_t kind, int32_t index, TTalvoObject* building,
                    int32_t hitPoints) {
  const bool existed = building->Exists;
  building->HitPoints = hitPoints;
  if (hitPoints > 0 || !existed) return;
  building->TakeDamage(600);
  for (int row = building->Tile.y; row < building->Tile.y + 3; ++row)
    for (int col = building->Tile.x; col < building->Tile.x + 3; ++col) {
      GridCell* cell = form.CellAt(col, row);
      if (cell && cell->Code == kind && cell->Index == index) cell->Code = okEmpty;
    }
  form.Explosions->Add(new TTalvoBomp(building->X, building->Y, bkBuilding));
  form.PlayEffect(117);
}

void StartConstruction(TFormMain& form, int32_t kind) {
  switch (kind) {
    case okHut: form.Huts->Items(form.Huts->Count() - 1)->StartBuilding(); break;
    case okLumberHouse:
      form.LumberHouses->Items(form.LumberHouses->Count() - 1)->StartBuilding();
      break;
    case okTrainHouse:
      form.TrainHouses->Items(form.TrainHouses->Count() - 1)->StartBuilding();
      break;
    default: break;
  }
}

// Ends the construction of the other side's building; false when the index
// names no building of that kind.
bool FinishConstruction(TFormMain& form, int32_t kind, int32_t index) {
  TTalvoObject* building = BuildingOf(form, kind, index);
  if (!building) return false;
  if (!IsPeerOwner(form, building->Owner)) return true;  // not theirs to finish: ignored
  switch (kind) {
    case okHut: static_cast<THut*>(building)->State = hsIdle; break;
    case okLumberHouse: static_cast<TLumberHouse*>(building)->State = lsReady; break;
    case okTrainHouse: static_cast<TTrainHouse*>(building)->State = tsIdle; break;
    default: break;
  }
  return true;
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
  TMessageReader reader(data, length);
  if (!reader.Has(72)) return;
  const int32_t kind = reader.Get(8), index = reader.Get(32), hitPoints = reader.Get(32);
  if (IsManKind(kind)) {
    TOneMan* man = Men->At(index);
    if (!man || man->Kind != kind || hitPoints < 0 || hitPoints > man->MaxHitPoints) return;
    DamageMan(*this, man, hitPoints);
    return;
  }
  TTalvoObject* building = BuildingOf(*this, kind, index);
  if (!building || hitPoints < 0 || hitPoints > building->MaxHitPoints) return;
  DamageBuilding(*this, kind, index, building, hitPoints);
}

void TFormMain::DecodeForCreateNewObject(const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length);
  if (!reader.Has(80)) return;
  try {
    const int32_t kind = reader.Get(8), col = reader.Get(32), row = reader.Get(32);
    const int32_t owner = reader.Get(8);
    if (!IsBuildingKind(kind) || !IsPeerOwner(*this, owner) ||
        !CreateObject(uint8_t(kind), col, row, uint8_t(owner)))
      return;
    StartConstruction(*this, kind);
  } catch (const std::exception&) {
    Report(*this, "Error At DecodeForCreateNewObject", "Error At DecodeForCreateNewObject");
  }
}

void TFormMain::DecodeWhenCreateObjComplete(const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length);
  if (!reader.Has(40)) {
    Log->Add("Error 1");
    ShowStatus("Error 1");
    return;
  }
  const int32_t kind = reader.Get(8), index = reader.Get(32);
  if (!IsBuildingKind(kind)) return;
  if (!FinishConstruction(*this, kind, index))
    Report(*this, "Error At DecodeWhenCreateObjComplete " + std::to_string(index),
           "Error At DecodeWhenCreateObjComplete" + std::to_string(index));
}

void TFormMain::DecodeCreateObject(const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length);
  const int32_t n = reader.Entries(4);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t kind = reader.Get(8), col = reader.Get(8), row = reader.Get(8),
                  owner = reader.Get(8);
    if (IsManKind(kind) && IsPeerOwner(*this, owner))
      CreateObject(uint8_t(kind), col, row, uint8_t(owner));
  }
}

void TFormMain::DecodeManVisible(const uint8_t* data, int32_t length) {
  TMessageReader reader(data, length);
  if (!reader.Has(32)) return;
  TOneMan* man = PeerMan(*this, reader.Get(32));
  if (!man) {
    Log->Add("Error Decode Man Visible");
    return;
  }
  man->SetPresent(false);
}
