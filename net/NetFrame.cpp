// The network game frame: the single-player frame, but every frame it sends
// this station's men to the other station where the single-player frame
// tests for the game's end, and it draws the status line after the cursor
// and never hides it. Only this station's men act (their update decides by
// the game state); the other side's stand where its messages put them.
#include "Blit.h"
#include "Cursor.h"
#include "FrameSteps.h"
#include "Talvodraw.h"
#include "Utility.h"

void TFormMain::DrawNetGameFrame() {
  if (!FrameBlt(*this, 0, 0, lpDDSMapBit, ViewRect, DDBLTFAST_NOCOLORKEY)) return;
  DrawExplosions();
  DrawObjects(*this);
  DrawRubberBand(*this);
  DrawResourceBar();
  FrameHook();
  if (PlacementMode) DrawBuildPlacement();
  if (ClickMarker->Active)
    DrawEmphasizeCursor(ClickMarker, BackSurface, lpDDSTalvoCursor, ViewRect);
  if (!FrameBlt(*this, kViewWidth, 0, lpDDSMazeBit, MakeRect(0, 0, 128, 480), DDBLTFAST_NOCOLORKEY))
    return;
  DrawSelectionPanel();
  DrawLittleMap();
  DrawTooltip(*this);
  CountUnits();
  SendArrayPos();
  SendPostOfMan();
  PlayEffect(107);
  DrawConsole();
  DrawBuildingFires();
  DrawAnimatedCursor(MouseCursor, BackSurface, lpDDSTalvoCursor, CursorPos.x, CursorPos.y);
  DrawStatusLine(false);
  EdgeScroll();
  FlipFrame(*this);
}
