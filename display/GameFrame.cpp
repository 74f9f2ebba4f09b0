// The two game frames: the map view, every object by its grid cell, the
// overlays, the side panel, the world's per-frame steps, the cursor and the
// flip, in this fixed order on the back buffer. The network frame applies
// the other side's men first and sends this station's where the
// single-player frame tests for the game's end (the network's steps,
// net/NetFrame.cpp). Only this station's men act (their update decides by
// the game state); the other side's stand where its messages put them.
#include "display/Blit.h"
#include "display/Cursor.h"
#include "display/FrameSteps.h"
#include "display/Tree.h"
#include "display/Utility.h"
#include "platform/TextLayout.h"
#include "shell/Talvodraw.h"
#include "sound/Sound.h"
#include "world/BuildingTimers.h"
#include "world/Man.h"

namespace {

IDirectDrawSurface* ManSheet(TFormMain& form, const GridCell& cell) {
  const bool own = cell.Owner == owPlayer0;
  if (cell.Code == okWorker) return own ? form.lpDDSMan1Bit : form.lpDDSMan2Bit;
  return own ? form.lpDDSSoldier : form.lpDDSSoldier2;
}

void ManCell(TFormMain& form, GridCell& cell) {
  TOneMan* man = form.Men->At(cell.Index);
  if (!man) return;
  if (!man->Present) {
    EmptyCell(cell);
    return;
  }
  man->UpdateAndDraw(&form.BackSurface, ManSheet(form, cell), form.ViewRect, form.MyPlayer, form.RaidCount,
                     form.RaidLimit, form.GameState, form.MapGrid);
}

// A building is met once for each of its nine cells and ticked at each. The
// same picture drawn nine times over shows what its last draw shows (nothing
// the scan draws between its cells can lie over that one), so it is drawn at
// its bottom-right cell only; at every cell if that cell no longer holds it.
bool DrawnHere(TFormMain& form, const TTalvoObject& building, int col, int row) {
  const int lastCol = building.Tile.x + 2, lastRow = building.Tile.y + 2;
  const GridCell* last = form.CellAt(lastCol, lastRow);
  const bool intact = last && last->Code == building.ObjectType && last->Index == building.ListIndex;
  return !intact || (col == lastCol && row == lastRow);
}

// A building ticks in every state but idle; its construction stage is read
// before that cell's tick.
template <class T>
void BuildingCell(TFormMain& form, T* building, uint8_t idle, uint8_t constructing,
                  IDirectDrawSurface* sheet0, IDirectDrawSurface* sheet1, int col, int row) {
  if (!building || !building->Exists) return;
  const int32_t stage = building->State == constructing ? building->Progress / kStepsPerStage : NoIndex;
  if (building->State != idle) building->Tick(form.MyPlayer);
  if (!DrawnHere(form, *building, col, row)) return;
  DrawBuilding(building, &form.BackSurface, sheet0, sheet1, form.ViewRect.Left, form.ViewRect.Top,
               form.MyPlayer, stage);
}

void GridCellPass(TFormMain& form, int col, int row) {
  GridCell& cell = form.MapGrid[row][col];
  switch (cell.Code) {
    case okWorker:
    case okSwordSoldier: ManCell(form, cell); break;
    case okLumberHouse:
      BuildingCell(form, form.LumberHouses->At(cell.Index), lsReady, lsBuilding, form.lpDDSLumberHouse1Bit,
                   form.lpDDSLumberHouse2Bit, col, row);
      break;
    case okTree:
      if (TTree* tree = form.Trees->At(cell.Index))
        DrawTree(tree, &form.BackSurface, form.lpDDSTree2Bit, form.ViewRect);
      break;
    case okHut:
      BuildingCell(form, form.Huts->At(cell.Index), hsIdle, hsBuilding, form.lpDDSHut1Bit, form.lpDDSHut2Bit,
                   col, row);
      break;
    case okTrainHouse:
      BuildingCell(form, form.TrainHouses->At(cell.Index), tsIdle, tsBuilding, form.lpDDSTrainHouse1Bit,
                   form.lpDDSTrainHouse2Bit, col, row);
      break;
    default: break;
  }
}

}  // namespace

// Row by row: rows further down the map are drawn over the rows above.
void DrawObjects(TFormMain& form) {
  for (int row = 0; row < kMapCells; ++row)
    for (int col = 0; col < kMapCells; ++col) GridCellPass(form, col, row);
}

namespace {

// The rubber band, while the player drags one.
void DrawRubberBand(TFormMain& form) {
  if (!form.Dragging) return;
  HDC dc = nullptr;
  if (FAILED(form.BackSurface->GetDC(&dc))) return;
  DrawRectOutline(dc, form.DragPen, form.DragRect.Left, form.DragRect.Top, form.DragRect.Right,
                  form.DragRect.Bottom);
  form.BackSurface->ReleaseDC(dc);
}

// The command tooltip left of the mouse, opaque on its background colour,
// its lines one line height of the font apart.
void DrawTooltip(TFormMain& form) {
  if (!form.ShowInfo || !form.InfoLines || form.InfoLines->Count() < 1) return;
  HDC dc = nullptr;
  if (FAILED(form.BackSurface->GetDC(&dc))) return;
  const int x = form.CursorPos.x - 6 * int((*form.InfoLines)[0].size());
  HGDIOBJ previous = SelectObject(dc, form.GameFont);
  SetTextColor(dc, 0x4080FF);
  SetBkColor(dc, 0xA00000);
  const int step = LineHeight(dc);
  for (int k = 0; k < form.InfoLines->Count(); ++k) {
    const std::string& line = (*form.InfoLines)[k];
    TextOutA(dc, x, form.CursorPos.y + step * k, line.data(), int(line.size()));
  }
  SelectObject(dc, previous);
  form.BackSurface->ReleaseDC(dc);
}

// Repeats while the flip is pending; a lost display is restored.
void FlipFrame(TFormMain& form) {
  HRESULT result;
  do {
    result = form.PrimarySurface->Flip(nullptr, 0);
  } while (result == DDERR_WASSTILLDRAWING);
  if (result == DDERR_SURFACELOST) form.RestoreAll();
}

// A whole game frame; the network frame sends this station's men where the
// single-player frame tests for the game's end, and draws the status line
// after the cursor without ever hiding it.
void DrawFrame(TFormMain& form, bool network) {
  if (!FrameBlt(form, 0, 0, form.lpDDSMapBit, form.ViewRect, DDBLTFAST_NOCOLORKEY)) return;
  form.DrawExplosions();
  DrawObjects(form);
  DrawRubberBand(form);
  form.DrawResourceBar();
  if (!network) form.DrawStatusLine(true);
  if (form.PlacementMode) form.DrawBuildPlacement();
  if (form.ClickMarker->Active)
    DrawEmphasizeCursor(form.ClickMarker, form.BackSurface, form.lpDDSTalvoCursor, form.ViewRect);
  const TRect panel = MakeRect(0, 0, kPanelWidth, kScreenHeight);
  if (!FrameBlt(form, kViewWidth, 0, form.lpDDSMazeBit, panel, DDBLTFAST_NOCOLORKEY)) return;
  form.DrawSelectionPanel();
  form.DrawLittleMap();
  DrawTooltip(form);
  form.CountUnits();
  if (network)
    form.SendOwnMen();
  else
    form.CheckGameOver();
  form.PlayEffect(sndNature);
  form.DrawConsole();
  form.DrawBuildingFires();
  DrawAnimatedCursor(form.MouseCursor, form.BackSurface, form.lpDDSTalvoCursor, form.CursorPos.x,
                     form.CursorPos.y);
  if (network) form.DrawStatusLine(false);
  form.EdgeScroll();
  FlipFrame(form);
}

}  // namespace

void TFormMain::DrawGameFrame() { DrawFrame(*this, false); }

void TFormMain::DrawNetGameFrame() {
  ApplyPeerMen();
  DrawFrame(*this, true);
}
