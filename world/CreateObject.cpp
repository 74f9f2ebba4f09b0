// The one way objects come into the world: a building on a free 3 x 3 block,
// a man or a tree on a free cell, appended to its kind's list and written
// into the grid under that list index. No list grows past kListBound.
#include <string>
#include "shell/Talvodraw.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

bool BlockFree(TFormMain& form, int col, int row) {
  return EveryBlockCell(col, row, [&form](int c, int r) { return form.MapGrid[r][c].Code == okEmpty; });
}

template <class T>
void PlaceBuilding(TFormMain& form, TList<T>* list, BYTE kind, int col, int row, BYTE owner) {
  T* building = new T(form.Handle(), col * kCellSize, row * kCellSize, kBlockPixels, kBlockPixels);
  building->SetTile(col, row);
  building->Owner = owner;
  building->FastBuild = form.FastBuild;
  building->ListIndex = list->Add(building);
  ForEachBlockCell(col, row, [&](int c, int r) {
    GridCell& cell = form.MapGrid[r][c];
    cell.Code = kind;
    cell.Index = building->ListIndex;
    cell.Owner = owner;
  });
}

void PlaceMan(TFormMain& form, BYTE kind, int col, int row, BYTE owner) {
  TOneMan* man = new TOneMan(form.Handle(), kind, col * kCellSize, row * kCellSize, owner);
  man->ListIndex = form.Men->Add(man);
  PutManOnCell(form.MapGrid[row][col], *man, wbCleared);
  if (kind == okSwordSoldier) man->AttackMode = true;  // soldiers hunt from the start
}

void PlaceTree(TFormMain& form, int col, int row) {
  const int index = form.Trees->Add(new TTree(col * kCellSize, row * kCellSize));
  GridCell& cell = form.MapGrid[row][col];
  cell.Code = okTree;
  cell.Index = index;
}

// The log line of a list that has just filled.
void NoteFull(TFormMain& form, BYTE kind) {
  if (!form.ListFull(kind)) return;
  const char* name = kind == okHut ? "huts" : kind == okLumberHouse ? "lumber houses"
                     : kind == okTrainHouse ? "train houses" : kind == okTree ? "trees" : "men";
  form.Log->Add(std::string("List of ") + name + " full at " + std::to_string(kListBound) +
                ": further creates refused");
}

}  // namespace

bool TFormMain::ListFull(BYTE kind) const {
  switch (kind) {
    case okHut: return Huts->Count() >= kListBound;
    case okLumberHouse: return LumberHouses->Count() >= kListBound;
    case okTrainHouse: return TrainHouses->Count() >= kListBound;
    case okWorker:
    case okSwordSoldier: return Men->Count() >= kListBound;
    case okTree: return Trees->Count() >= kListBound;
    default: return false;
  }
}

bool TFormMain::CreateObject(BYTE kind, int col, int row, BYTE owner) {
  const GridCell* cell = CellAt(col, row);
  if (!cell) return false;
  if (IsBuildingKind(kind) && !BlockOnMap(col, row)) return false;
  if (cell->Code != okEmpty || ListFull(kind)) return false;
  switch (kind) {
    case okHut:
    case okLumberHouse:
    case okTrainHouse:
      if (!BlockFree(*this, col, row)) return false;
      if (kind == okHut) PlaceBuilding(*this, Huts, kind, col, row, owner);
      if (kind == okLumberHouse) PlaceBuilding(*this, LumberHouses, kind, col, row, owner);
      if (kind == okTrainHouse) PlaceBuilding(*this, TrainHouses, kind, col, row, owner);
      break;
    case okWorker:
    case okSwordSoldier: PlaceMan(*this, kind, col, row, owner); break;
    case okTree: PlaceTree(*this, col, row); break;
    default: break;  // kinds that make nothing
  }
  NoteFull(*this, kind);
  return true;
}
