// The orders that mouse presses give to men.
#include "input/Orders.h"
#include <cstdint>
#include "display/Cursor.h"
#include "display/Utility.h"
#include "platform/Text.h"
#include "world/Man.h"

namespace {

bool OwnSelected(const TFormMain& form, const TOneMan& man) {
  return man.Selected && man.Owner == form.MyPlayer;
}

// Keeps the man's whole frame on the map.
TPoint ClampToMap(TPoint t, const TOneMan& man) {
  if (t.x < 0)
    t.x = 0;
  else if (t.x + man.FrameWidth > kMapPixels)
    t.x = kMapPixels - 2 - man.FrameWidth;
  if (t.y < 0)
    t.y = 0;
  else if (t.y + man.FrameHeight > kMapPixels)
    t.y = kMapPixels - 2 - man.FrameHeight;
  return t;
}

// Flags the man's cell as walking.
void MarkWalking(TFormMain& form, const TOneMan& man) {
  if (GridCell* cell = form.CellAt(man.Pos.x / kCellSize, man.Pos.y / kCellSize)) cell->Moving = 1;
}

void GiveCellOrder(TFormMain& form, TOneMan& man, TPoint target, uint8_t code) {
  if (code == okTree && man.Kind == okWorker) {
    man.State = msToTree;
    man.SavedTarget = target;
  } else if (code == okTrainHouse) {
    if (man.Kind == okWorker)
      man.State = msToTrainHouse;
    else  // a soldier walks there with his old state
      form.ShowStatus(Thai("ไม่สามารถฝึกทหารกับคนนี้ได้"));
  } else {
    man.State = msWalk;
  }
  man.Target = ClampToMap(target, man);
  man.Waypoint = TPoint{-1, -1};
}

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
  for (int c = site.x - 1; c <= site.x + kBlock; ++c) {
    for (int r = site.y - 1; r <= site.y + kBlock; ++r) {
      const bool onBlock = c >= site.x && c < site.x + kBlock && r >= site.y && r < site.y + kBlock;
      if (onBlock || !StandsFree(form, man, c, r)) continue;
      const int64_t d = SquaredDistance(man.Pos, TPoint{c * kCellSize, r * kCellSize});
      if (found && d >= best) continue;
      found = true;
      best = d;
      cell = TPoint{c, r};
    }
  }
  return found;
}

// Where the builder stands beside the site: the side tile his facing picks
// when he can stand there, else the nearest free cell around the block.
bool BuilderCell(TFormMain& form, const TOneMan& man, TPoint site, TPoint& cell) {
  const TPoint side = SideOffset(man.DirectionTo(TPoint{site.x * kCellSize, site.y * kCellSize}));
  cell = TPoint{site.x + side.x, site.y + side.y};
  return StandsFree(form, man, cell.x, cell.y) || NearestFreeOnRing(form, man, site, cell);
}

TOneMan* FirstOwnSelected(TFormMain& form) {
  return form.Men->FirstThat([&form](const TOneMan* man) { return OwnSelected(form, *man); });
}

}  // namespace

void OrderAttackMove(TFormMain& form, TPoint target) {
  for (TOneMan* man : *form.Men) {
    if (man->Kind != okSwordSoldier || !OwnSelected(form, *man)) continue;
    MarkWalking(form, *man);
    man->Target = ClampToMap(target, *man);
    man->State = msAttackMove;
    man->Moving = true;
    man->AttackMode = true;
  }
}

void OrderByCell(TFormMain& form, TPoint target, uint8_t code, bool mark) {
  for (TOneMan* man : *form.Men) {
    if (!OwnSelected(form, *man)) continue;
    man->Moving = true;
    man->AttackMode = false;
    MarkWalking(form, *man);
    if (mark) {
      const TPoint onScreen = MapToScreen(form.ViewRect, target);
      form.ClickMarker->Start(true, onScreen.x, onScreen.y, form.ViewRect);
    }
    GiveCellOrder(form, *man, target, code);
  }
}

bool OrderBuildSite(TFormMain& form) {
  TOneMan* man = FirstOwnSelected(form);
  if (!man) return true;
  const TPoint site = form.PlacementTile;
  TPoint cell;
  if (!BuilderCell(form, *man, site, cell)) return false;
  man->OrderBuild(form.PlacementType, site, TPoint{cell.x * kCellSize, cell.y * kCellSize});
  form.PlacementMode = false;
  return true;
}
