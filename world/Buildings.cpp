#include "world/Buildings.h"
#include "shell/Talvodraw.h"
#include "world/Man.h"

bool BlockOnMap(int col, int row) {
  return col >= 0 && row >= 0 && col <= kMapCells - kBlock && row <= kMapCells - kBlock;
}

TTalvoObject* BuildingOf(TFormMain& form, int32_t kind, int32_t index) {
  switch (kind) {
    case okHut: return form.Huts->At(index);
    case okLumberHouse: return form.LumberHouses->At(index);
    case okTrainHouse: return form.TrainHouses->At(index);
    default: return nullptr;
  }
}

TTalvoObject* NewestBuilding(TFormMain& form, int32_t kind) {
  switch (kind) {
    case okHut: return form.Huts->Last();
    case okLumberHouse: return form.LumberHouses->Last();
    case okTrainHouse: return form.TrainHouses->Last();
    default: return nullptr;
  }
}

void StartNewestBuilding(TFormMain& form, int32_t kind) {
  switch (kind) {
    case okHut:
      if (THut* hut = form.Huts->Last()) hut->StartBuilding();
      break;
    case okLumberHouse:
      if (TLumberHouse* house = form.LumberHouses->Last()) house->StartBuilding();
      break;
    case okTrainHouse:
      if (TTrainHouse* house = form.TrainHouses->Last()) house->StartBuilding();
      break;
    default: break;
  }
}

void FinishConstruction(TTalvoObject& building) {
  switch (building.ObjectType) {
    case okHut: static_cast<THut&>(building).State = hsIdle; break;
    case okLumberHouse: static_cast<TLumberHouse&>(building).State = lsReady; break;
    case okTrainHouse: static_cast<TTrainHouse&>(building).State = tsIdle; break;
    default: break;
  }
}

namespace {

// The side tile of a building's site, as an offset from its top-left tile,
// for a man facing `direction` toward it: he stands on the side he comes from.
TPoint SideOffset(int32_t direction) {
  switch (direction) {
    case drWest:
    case drSouthWest:
    case drNorthWest: return TPoint{kBlock, 0};  // east of the site
    case drSouth: return TPoint{0, -1};          // north
    case drNorth: return TPoint{0, kBlock};      // south
    default: return TPoint{-1, 0};               // west
  }
}

// Whether the man can stand on the cell: it lies on the map and is free, or
// he stands there himself.
bool StandsFree(TFormMain& form, const TOneMan& man, int col, int row) {
  const GridCell* cell = form.CellAt(col, row);
  return cell && (cell->Code == okEmpty || (cell->Code == man.Kind && cell->Index == man.ListIndex));
}

int64_t SquaredDistance(TPoint a, TPoint b) {
  const int64_t dx = int64_t(a.x) - b.x, dy = int64_t(a.y) - b.y;
  return dx * dx + dy * dy;
}

// The free cell of the ring around the site's block nearest to the man,
// column by column on a tie; false when the whole ring is taken or off the map.
bool NearestFreeOnRing(TFormMain& form, const TOneMan& man, TPoint site, TPoint& cell) {
  bool found = false;
  int64_t best = 0;
  EveryRingCell(site.x - 1, site.y - 1, site.x + kBlock, site.y + kBlock, [&](int c, int r) {
    if (!StandsFree(form, man, c, r)) return true;
    const int64_t d = SquaredDistance(man.Pos, TPoint{c * kCellSize, r * kCellSize});
    if (!found || d < best) {
      found = true;
      best = d;
      cell = TPoint{c, r};
    }
    return true;
  });
  return found;
}

}  // namespace

bool BuilderCell(TFormMain& form, const TOneMan& man, TPoint site, TPoint& cell) {
  const TPoint side = SideOffset(man.DirectionTo(TPoint{site.x * kCellSize, site.y * kCellSize}));
  cell = TPoint{site.x + side.x, site.y + side.y};
  return StandsFree(form, man, cell.x, cell.y) || NearestFreeOnRing(form, man, site, cell);
}
