// The orders that mouse presses give to men.
#include "input/Orders.h"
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

// The side across the site.
TPoint OppositeSide(TPoint side) {
  if (side.x != 0) return TPoint{side.x == kBlock ? -1 : kBlock, 0};
  return TPoint{0, side.y == kBlock ? -1 : kBlock};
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

void OrderBuildSite(TFormMain& form) {
  TOneMan* man = FirstOwnSelected(form);
  if (!man) return;
  const TPoint site = form.PlacementTile;
  TPoint side = SideOffset(man->DirectionTo(TPoint{site.x * kCellSize, site.y * kCellSize}));
  if (!form.CellAt(site.x + side.x, site.y + side.y)) side = OppositeSide(side);
  if (!form.CellAt(site.x + side.x, site.y + side.y)) return;
  man->OrderBuild(form.PlacementType, site,
                  TPoint{(site.x + side.x) * kCellSize, (site.y + side.y) * kCellSize});
  form.PlacementMode = false;
}
