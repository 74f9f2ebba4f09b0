/*
 * Keeps the building lists and the map grid in step when buildings swap places or are removed,
 * because each cell of a building's block stores the building's position in its list.
 * ExchangeBuildings and TakeOutBuilding pick the hut, lumber house or train house list by kind and
 * do nothing for other kinds. Both set ListIndex first. Then they rewrite only those block cells
 * whose code is the building's type and whose index still holds its old place, so cells held by
 * other objects stay as they are.
 */
#include "world/BuildingPlaces.h"
#include "shell/Talvodraw.h"
#include "world/Buildings.h"

namespace {

// Renames the cells of the building's block that name it at `from` to its
// ListIndex; with `free`, frees them instead.
void RenameCells(TFormMain& form, const TTalvoObject& building, int32_t from, bool free) {
  ForEachBlockCell(building.Tile.x, building.Tile.y, [&](int c, int r) {
    GridCell* cell = form.CellAt(c, r);
    if (!cell || cell->Code != building.ObjectType || cell->Index != from) return;
    if (free)
      EmptyCell(*cell);
    else
      cell->Index = building.ListIndex;
  });
}

template <class T>
void Exchange(TFormMain& form, TList<T>* list, int32_t a, int32_t b) {
  T* first = list->At(a);
  T* second = list->At(b);
  if (!first || !second || a == b) return;
  list->Exchange(a, b);
  first->ListIndex = b;
  second->ListIndex = a;
  RenameCells(form, *first, a, false);
  RenameCells(form, *second, b, false);
}

template <class T>
void TakeOut(TFormMain& form, TList<T>* list, int32_t place) {
  T* building = list->At(place);
  if (!building) return;
  RenameCells(form, *building, place, true);
  list->Delete(place);
  for (int32_t later = place; later < list->Count(); ++later) {
    T* moved = list->Items(later);
    moved->ListIndex = later;
    // After Delete, each later building sits one place lower, so its cells still carry later + 1.
    // For example, taking out place 1 of three moves the building at place 2 to place 1 and
    // renames its cells from 2 to 1.
    RenameCells(form, *moved, later + 1, false);
  }
  // The building is deleted only after its cells are freed and the list is renumbered, because
  // RenameCells reads its tile and type.
  delete building;
}

}  // namespace

void ExchangeBuildings(TFormMain& form, uint8_t kind, int32_t a, int32_t b) {
  switch (kind) {
    case okHut: Exchange(form, form.Huts, a, b); break;
    case okLumberHouse: Exchange(form, form.LumberHouses, a, b); break;
    case okTrainHouse: Exchange(form, form.TrainHouses, a, b); break;
    default: break;
  }
}

void TakeOutBuilding(TFormMain& form, uint8_t kind, int32_t place) {
  switch (kind) {
    case okHut: TakeOut(form, form.Huts, place); break;
    case okLumberHouse: TakeOut(form, form.LumberHouses, place); break;
    case okTrainHouse: TakeOut(form, form.TrainHouses, place); break;
    default: break;
  }
}
