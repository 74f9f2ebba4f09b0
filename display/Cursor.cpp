/*
 * Animates the drawn mouse cursor and the click marker from the cursor sheet, moving to the next
 * frame once more than the mode's interval has passed since the last tick. The cursor's row
 * follows its mode and starts again at frame 0 when the mode changes. The marker plays its frames
 * along one row once after Start, then clears Active.
 */
#include "display/Cursor.h"
#include "display/Blit.h"
#include "display/Utility.h"
#include "platform/Application.h"

TTalvoCursor::TTalvoCursor(int32_t mode) : Row(mode), PrevMode(mode), Mode(mode) {
  Now = LastTick = GetTickCount();
}

int32_t TTalvoCursor::FramesOf(int32_t mode) {
  switch (mode) {
    case cmOwnObject:
    case cmEnemyObject: return 63;
    case cmAttack: return 16;
    default: return 60;
  }
}

DWORD TTalvoCursor::IntervalOf(int32_t mode) { return mode == cmNormal ? 100 : 15; }

void TEmphasizeCursor::Start(bool active, int x, int y, TRect view) {
  Active = active;
  Pos = TPoint{x - kCursorCell / 2, y - kCursorCell / 2};
  Frame = 0;
  View = view;
}

namespace {

// A 32 x 32 cell cut at the screen's right and bottom edges.
TRect CursorCell(int left, int top, int x, int y) {
  // Trims the cell so a cursor near the right or bottom edge copies only its visible part; for
  // example, with x 12 pixels from the right edge, w is 12.
  const int w = x + kCursorCell > kScreenWidth ? kScreenWidth - x : kCursorCell;
  const int h = y + kCursorCell > kScreenHeight ? kScreenHeight - y : kCursorCell;
  return MakeRect(left, top, left + w, top + h);
}

}  // namespace

void DrawAnimatedCursor(TTalvoCursor* cursor, IDirectDrawSurface* back, IDirectDrawSurface* sheet,
                        int32_t x, int32_t y) {
  if (cursor->Mode != cursor->PrevMode) {
    cursor->PrevMode = cursor->Mode;
    cursor->Frame = 0;
    cursor->Row = cursor->Mode;
  }
  cursor->Now = GetTickCount();
  cursor->Interval = TTalvoCursor::IntervalOf(cursor->Mode);
  // The unsigned difference stays correct when the tick count wraps around.
  if (DWORD(cursor->Now - cursor->LastTick) > cursor->Interval) {
    cursor->LastTick = cursor->Now;
    if (++cursor->Frame >= TTalvoCursor::FramesOf(cursor->Mode)) cursor->Frame = 0;
  }
  const TRect cell = CursorCell(cursor->Frame * kCursorCell, cursor->Row * kCursorCell, x, y);
  GuardedBlt(back, x, y, sheet, cell, DDBLTFAST_SRCCOLORKEY);
}

void DrawEmphasizeCursor(TEmphasizeCursor* marker, IDirectDrawSurface* back,
                         IDirectDrawSurface* sheet, TRect) {
  marker->Now = GetTickCount();
  if (DWORD(marker->Now - marker->LastTick) > kMarkerInterval) {
    marker->LastTick = marker->Now;
    if (++marker->Frame >= kMarkerFrames) {
      marker->Frame = 0;
      // Past its last frame the marker ends, and nothing is drawn on this pass.
      marker->Active = false;
      return;
    }
  }
  const TRect cell = CursorCell(marker->Frame * kCursorCell, kMarkerTop, marker->Pos.x, marker->Pos.y);
  GuardedBlt(back, marker->Pos.x, marker->Pos.y, sheet, cell, DDBLTFAST_SRCCOLORKEY);
}
