// The orders that mouse presses give to men.
#include "input/Orders.h"
#include "display/Cursor.h"
#include "display/Utility.h"
#include "platform/Text.h"
#include "world/Man.h"

namespace {

bool OwnSelected(const TFormMain& f, const TOneMan& man) { return man.Selected && man.Owner == f.MyPlayer; }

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
void MarkWalking(TFormMain& f, const TOneMan& man) {
  if (GridCell* cell = f.CellAt(man.Pos.x / kCellSize, man.Pos.y / kCellSize)) cell->Moving = 1;
}

void GiveCellOrder(TFormMain& f, TOneMan& man, TPoint target, uint8_t code) {
  if (code == okTree && man.Kind == okWorker) {
    man.State = msToTree;
    man.SavedTarget = target;
  } else if (code == okTrainHouse) {
    if (man.Kind == okWorker)
      man.State = msToTrainHouse;
    else  // a soldier walks there with his old state
      f.ShowStatus(Thai("ไม่สามารถฝึกทหารกับคนนี้ได้"));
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

// The side across the site.
TPoint OppositeSide(TPoint side) {
  if (side.x != 0) return TPoint{side.x == kBlock ? -1 : kBlock, 0};
  return TPoint{0, side.y == kBlock ? -1 : kBlock};
}

TOneMan* FirstOwnSelected(TFormMain& f) {
  return f.Men->FirstThat([&f](const TOneMan* man) { return OwnSelected(f, *man); });
}

}  // namespace

void OrderAttackMove(TFormMain& f, TPoint target) {
  for (TOneMan* man : *f.Men) {
    if (man->Kind != okSwordSoldier || !OwnSelected(f, *man)) continue;
    MarkWalking(f, *man);
    man->Target = ClampToMap(target, *man);
    man->State = msAttackMove;
    man->Moving = true;
    man->AttackMode = true;
  }
}

void OrderByCell(TFormMain& f, TPoint target, uint8_t code, bool mark) {
  for (TOneMan* man : *f.Men) {
    if (!OwnSelected(f, *man)) continue;
    man->Moving = true;
    man->AttackMode = false;
    MarkWalking(f, *man);
    if (mark) {
      const TPoint onScreen = MapToScreen(f.ViewRect, target);
      f.ClickMarker->Start(true, onScreen.x, onScreen.y, f.ViewRect);
    }
    GiveCellOrder(f, *man, target, code);
  }
}

void OrderBuildSite(TFormMain& f) {
  TOneMan* man = FirstOwnSelected(f);
  if (!man) return;
  const TPoint site = f.PlacementTile;
  TPoint side = SideOffset(man->DirectionTo(TPoint{site.x * kCellSize, site.y * kCellSize}));
  if (!f.CellAt(site.x + side.x, site.y + side.y)) side = OppositeSide(side);
  if (!f.CellAt(site.x + side.x, site.y + side.y)) return;
  man->OrderBuild(f.PlacementType, site,
                  TPoint{(site.x + side.x) * kCellSize, (site.y + side.y) * kCellSize});
  f.PlacementMode = false;
}
