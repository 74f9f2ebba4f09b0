// Claims of both stations' men on one cell, settled alike on both stations.
#include "world/CellClaims.h"
#include "shell/Talvodraw.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

constexpr int kClaimReach = 5;  // rings searched for a free cell around a claimed one

// The first free cell of the ring of cells from (left, top) to (right, bottom),
// column by column; false when none is free.
bool FreeOnRing(TFormMain& form, int left, int top, int right, int bottom, TPoint& found) {
  return !EveryRingCell(left, top, right, bottom, [&](int c, int r) {
    const GridCell* cell = form.CellAt(c, r);
    if (!cell || cell->Code != okEmpty) return true;
    found = TPoint{c, r};
    return false;
  });
}

// The first free cell around the block of size x size cells from (col, row),
// ring by ring outward; false when none within reach is free.
bool FreeCellAround(TFormMain& form, int col, int row, int size, TPoint& found) {
  for (int ring = 1; ring <= kClaimReach; ++ring) {
    const int last = size - 1 + ring;
    if (FreeOnRing(form, col - ring, row - ring, col + last, row + last, found)) return true;
  }
  return false;
}

// Puts one of this station's men onto a free cell: the grid, his position
// (the cell's top-left corner) and his tile; his old cell is freed.
void MoveManToCell(TFormMain& form, TOneMan& man, TPoint cell) {
  GridCell* from = form.CellAt(man.Pos.x / kCellSize, man.Pos.y / kCellSize);
  if (from && from->Code == man.Kind && from->Index == man.ListIndex) EmptyCell(*from);
  PutManOnCell(form.MapGrid[cell.y][cell.x], man, wbCleared);
  man.Pos = TPoint{cell.x * kCellSize, cell.y * kCellSize};
  man.Tile = cell;
  man.Waypoint = TPoint{-1, -1};
}

}  // namespace

bool KeepsClaim(uint8_t owner) { return owner == owPlayer0; }

TOneMan* OwnManOn(TFormMain& form, const GridCell& cell) {
  if (!IsManKind(cell.Code) || cell.Owner != form.MyPlayer) return nullptr;
  TOneMan* man = form.Men->At(cell.Index);
  return man && man->Present && man->Owner == form.MyPlayer ? man : nullptr;
}

bool PlaceForOthersMan(TFormMain& form, int col, int row, TPoint& at) {
  GridCell* cell = form.CellAt(col, row);
  if (!cell) return false;
  at = TPoint{col, row};
  if (cell->Code == okEmpty) return true;
  TOneMan* ours = OwnManOn(form, *cell);
  if (!ours && IsManKind(cell->Code)) {
    EmptyCell(*cell);
    return true;
  }
  TPoint aside;
  if (!FreeCellAround(form, col, row, 1, aside)) return false;
  if (ours && !KeepsClaim(ours->Owner))
    MoveManToCell(form, *ours, aside);
  else
    at = aside;
  return true;
}

bool MakeOthersMan(TFormMain& form, uint8_t kind, int col, int row, uint8_t owner) {
  TPoint at;
  return !form.ListFull(kind) && PlaceForOthersMan(form, col, row, at) && form.CreateObject(kind, at.x, at.y, owner);
}

bool MakeOthersBuilding(TFormMain& form, uint8_t kind, int col, int row, uint8_t owner) {
  if (form.ListFull(kind) || !BlockOnMap(col, row)) return false;
  const bool onlyMen = EveryBlockCell(col, row, [&form](int c, int r) {
    const uint8_t code = form.MapGrid[r][c].Code;
    return code == okEmpty || IsManKind(code);
  });
  if (!onlyMen) return false;
  ForEachBlockCell(col, row, [&](int c, int r) {
    GridCell& cell = form.MapGrid[r][c];
    if (!IsManKind(cell.Code)) return;
    TOneMan* ours = OwnManOn(form, cell);
    TPoint aside;
    if (!ours)
      EmptyCell(cell);
    else if (FreeCellAround(form, col, row, kBlock, aside))
      MoveManToCell(form, *ours, aside);
  });
  return form.CreateObject(kind, col, row, owner);
}
