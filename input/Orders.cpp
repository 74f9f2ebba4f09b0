// The orders that mouse presses give to men.
#include "input/Orders.h"
#include <cstdint>
#include "display/Cursor.h"
#include "display/Utility.h"
#include "platform/Text.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

bool OwnSelected(const TFormMain& form, const TOneMan& man) {
  return man.Selected && man.Owner == form.MyPlayer;
}

// Keeps the man's whole frame on the map.
TPoint ClampToMap(TPoint t, const TOneMan& man) {
  // A negative coordinate becomes 0; one whose frame overshoots becomes kMapPixels - 2 - the frame
  // size, so a 40-pixel frame stops at kMapPixels - 42.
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
  // A position off the grid flags nothing.
  if (GridCell* cell = form.CellAt(man.Pos.x / kCellSize, man.Pos.y / kCellSize)) cell->Moving = 1;
}

// A worker sent to a tree goes there to chop and keeps the target in SavedTarget; at a train house
// a worker heads in, while a soldier keeps his state and gets a status refusal; every other case,
// a soldier on a tree included, just walks. Each order clamps the target and resets Waypoint to
// (-1, -1).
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

TOneMan* FirstOwnSelected(TFormMain& form) {
  return form.Men->FirstThat([&form](const TOneMan* man) { return OwnSelected(form, *man); });
}

}  // namespace

// Only the sword soldiers among the own selected men move; the rest keep their orders, and
// AttackMode is set here but cleared by OrderByCell.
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
      // The marker is restarted once per man on the same spot, so with no man taking the order no
      // marker shows.
      form.ClickMarker->Start(true, onScreen.x, onScreen.y, form.ViewRect);
    }
    GiveCellOrder(form, *man, target, code);
  }
}

// Only the first own selected man builds. With none, the result is true but PlacementMode stays
// set; it is cleared only after a builder is sent, to the tile BuilderCell gives, turned into map
// pixels.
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
