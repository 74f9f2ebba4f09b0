// Mouse presses and releases: the rubber band, orders in the view and on the
// mini-map, and the command buttons.
#include <algorithm>
#include "display/Cursor.h"
#include "display/Utility.h"
#include "input/Orders.h"
#include "input/ViewScroll.h"
#include "platform/Text.h"
#include "shell/Talvodraw.h"
#include "world/Economy.h"

namespace {

// The attack cursor's centre lies 16 pixels right of and below the mouse.
constexpr int kCursorCentre = kCursorCell / 2;

// m is relative to the mini-map's top-left corner, and both axes must lie in 0 to kLittleMapSize -
// 1.
bool OnMiniMap(TPoint m) { return m.x >= 0 && m.y >= 0 && m.x < kLittleMapSize && m.y < kLittleMapSize; }

// The tile index times kCellSize on each axis: the tile's top-left map pixel.
TPoint TileCorner(TPoint tile) { return TPoint{tile.x * kCellSize, tile.y * kCellSize}; }

void StartMarker(TFormMain& form, int x, int y) { form.ClickMarker->Start(true, x, y, form.ViewRect); }

// Centres the view on a mini-map point, kept inside the map.
void JumpView(TFormMain& form, TPoint m) {
  // The mini-map point is scaled to map pixels, and half a view is taken off so that it lands in
  // the middle; the clamps keep the view on the map, so near an edge the point lies off-centre.
  const int left = m.x * kLittleMapScale - kViewWidth / 2, top = m.y * kLittleMapScale - kViewHeight / 2;
  SetView(form.ViewRect, std::clamp(left, 0, kMaxViewLeft), std::clamp(top, 0, kMaxViewTop));
}

// Every left press in the view starts a one-point band at the cursor, selected on release only in
// a game. An armed attack cursor orders the attack and marks the cursor's centre; otherwise an
// open placement tries to send a builder.
void LeftPressInView(TFormMain& form, int x, int y, TPoint tile) {
  form.Dragging = true;
  form.DragRect = MakeRect(form.CursorPos.x, form.CursorPos.y, form.CursorPos.x, form.CursorPos.y);
  form.DragPending = IsGameState(form.GameState);
  if (form.MouseCursor->Mode == cmAttack) {
    OrderAttackMove(form, TileCorner(tile));
    StartMarker(form, x + kCursorCentre, y + kCursorCentre);
  } else if (form.PlacementMode) {
    // OrderBuildSite runs only for a valid site; either refusal leaves placement on.
    if (!form.PlacementValid || !OrderBuildSite(form)) form.ShowStatus(Thai(kCannotBuildHereText));
  }
}

void LeftPressOnPanel(TFormMain& form, int x, int y) {
  // The button press is recorded before the mini-map is read; it runs on release.
  if (IsGameState(form.GameState)) form.PressCommandButton(x, y);
  const int32_t mode = form.MouseCursor->Mode;
  TPoint m;
  // Normal mode reads the mini-map at the mouse, attack mode at the attack cursor's centre; any
  // other mode stops here.
  if (mode == cmNormal)
    m = TPoint{x - kLittleMapLeft, y - kLittleMapTop};
  else if (mode == cmAttack)
    m = TPoint{x + kCursorCentre - kLittleMapLeft, y + kCursorCentre - kLittleMapTop};
  else
    return;
  if (!OnMiniMap(m)) return;
  if (mode == cmNormal) return JumpView(form, m);
  // The mini-map target is scaled to map pixels, and the marker is placed where that point falls
  // on screen.
  const TPoint target{m.x * kLittleMapScale, m.y * kLittleMapScale};
  OrderAttackMove(form, target);
  const TPoint onScreen = MapToScreen(form.ViewRect, target);
  StartMarker(form, onScreen.x + kCursorCentre, onScreen.y + kCursorCentre);
  // Only this mini-map attack puts the cursor back to normal.
  form.MouseCursor->Mode = cmNormal;
}

// okEmpty for a tile that CellAt does not find.
uint8_t CodeAt(TFormMain& form, TPoint tile) {
  const GridCell* cell = form.CellAt(tile.x, tile.y);
  return cell ? cell->Code : uint8_t(okEmpty);
}

// In a game the marker shows even when the press only ends a placement, which then gives no order.
void RightPressInView(TFormMain& form, int x, int y, TPoint tile) {
  if (IsGameState(form.GameState)) StartMarker(form, x, y);
  if (form.PlacementMode) {
    form.PlacementMode = false;
    return;
  }
  OrderByCell(form, TileCorner(tile), CodeAt(form, tile), false);
}

void RightPressOnPanel(TFormMain& form, int x, int y) {
  const TPoint m{x - kLittleMapLeft, y - kLittleMapTop};
  if (!OnMiniMap(m)) return;
  const TPoint target{m.x * kLittleMapScale, m.y * kLittleMapScale};
  // The map-pixel target is divided back into a tile to read what lies there.
  OrderByCell(form, target, CodeAt(form, TPoint{target.x / kCellSize, target.y / kCellSize}), true);
}

}  // namespace

void TFormMain::FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Kept for the Shift test of clicks and band selection.
  LastShift = shift;
  LastButton = button;
  const TPoint tile = ScreenToCell(ViewRect, x, y);
  const bool inView = OverMapView(x);
  // Any button other than left is handled as a right press.
  if (button == mbLeft)
    inView ? LeftPressInView(*this, x, y, tile) : LeftPressOnPanel(*this, x, y);
  else
    inView ? RightPressInView(*this, x, y, tile) : RightPressOnPanel(*this, x, y);
}

void TFormMain::FormMouseUp(TMouseButton, TShiftState, int, int) {
  Dragging = false;
  // A command runs on release, and only when the press landed on a button holding a command.
  if (IsGameState(GameState) && PressedIcon.CommandPressed) {
    const std::string key = PressedIcon.PressedCommand;
    ExecuteCommand(key);
    PressedIcon.CommandPressed = false;
  }
  // Every release ends the band; only a press in the view during a game selects with it.
  if (DragPending) SelectInRectangle();
}
