// The single-player frame: the map view, every object by its grid cell, the
// overlays, the side panel, the world's per-frame steps, the cursor and the
// flip, in this fixed order on the back buffer.
#include "display/Blit.h"
#include "display/Cursor.h"
#include "display/FrameSteps.h"
#include "display/Tree.h"
#include "display/Utility.h"
#include "platform/TextLayout.h"
#include "shell/Talvodraw.h"
#include "sound/Sound.h"
#include "world/Man.h"

namespace {

void EmptyCell(GridCell& cell) {
  cell.Code = okEmpty;
  cell.Index = NoIndex;
  cell.Moving = 0;
}

IDirectDrawSurface* ManSheet(TFormMain& f, const GridCell& cell) {
  const bool own = cell.Owner == owPlayer0;
  if (cell.Code == okWorker) return own ? f.lpDDSMan1Bit : f.lpDDSMan2Bit;
  return own ? f.lpDDSSoldier : f.lpDDSSoldier2;
}

void ManCell(TFormMain& f, GridCell& cell) {
  TOneMan* man = f.Men->At(cell.Index);
  if (!man) return;
  if (!man->Present) {
    EmptyCell(cell);
    return;
  }
  man->UpdateAndDraw(&f.BackSurface, ManSheet(f, cell), f.ViewRect, f.MyPlayer, f.RaidCount,
                     f.RaidLimit, f.GameState, f.MapGrid);
}

// A building is met once for each of its nine cells and ticked at each. The
// same picture drawn nine times over shows what its last draw shows (nothing
// the scan draws between its cells can lie over that one), so it is drawn at
// its bottom-right cell only; at every cell if that cell no longer holds it.
bool DrawnHere(TFormMain& f, const TTalvoObject& building, int col, int row) {
  const int lastCol = building.Tile.x + 2, lastRow = building.Tile.y + 2;
  const GridCell* last = f.CellAt(lastCol, lastRow);
  const bool intact = last && last->Code == building.ObjectType && last->Index == building.ListIndex;
  return !intact || (col == lastCol && row == lastRow);
}

// A building ticks in every state but idle; its construction stage is read
// before that cell's tick.
template <class T>
void BuildingCell(TFormMain& f, T* building, uint8_t idle, uint8_t constructing,
                  IDirectDrawSurface* sheet0, IDirectDrawSurface* sheet1, int col, int row) {
  if (!building || !building->Exists) return;
  const int32_t stage = building->State == constructing ? building->Progress / 200 : NoIndex;
  if (building->State != idle) building->Tick(f.MyPlayer);
  if (!DrawnHere(f, *building, col, row)) return;
  DrawBuilding(building, &f.BackSurface, sheet0, sheet1, f.ViewRect.Left, f.ViewRect.Top, f.MyPlayer,
               stage);
}

void GridCellPass(TFormMain& f, int col, int row) {
  GridCell& cell = f.MapGrid[row][col];
  switch (cell.Code) {
    case okWorker:
    case okSwordSoldier: ManCell(f, cell); break;
    case okLumberHouse:
      BuildingCell(f, f.LumberHouses->At(cell.Index), lsReady, lsBuilding, f.lpDDSLumberHouse1Bit,
                   f.lpDDSLumberHouse2Bit, col, row);
      break;
    case okTree:
      if (TTree* tree = f.Trees->At(cell.Index)) DrawTree(tree, &f.BackSurface, f.lpDDSTree2Bit, f.ViewRect);
      break;
    case okHut:
      BuildingCell(f, f.Huts->At(cell.Index), hsIdle, hsBuilding, f.lpDDSHut1Bit, f.lpDDSHut2Bit, col, row);
      break;
    case okTrainHouse:
      BuildingCell(f, f.TrainHouses->At(cell.Index), tsIdle, tsBuilding, f.lpDDSTrainHouse1Bit,
                   f.lpDDSTrainHouse2Bit, col, row);
      break;
    default: break;
  }
}

}  // namespace

// Row by row: rows further down the map are drawn over the rows above.
void DrawObjects(TFormMain& f) {
  for (int row = 0; row < kMapCells; ++row)
    for (int col = 0; col < kMapCells; ++col) GridCellPass(f, col, row);
}

void DrawRubberBand(TFormMain& f) {
  if (!f.Dragging) return;
  HDC dc = nullptr;
  if (FAILED(f.BackSurface->GetDC(&dc))) return;
  DrawRectOutline(dc, f.DragPen, f.DragRect.Left, f.DragRect.Top, f.DragRect.Right, f.DragRect.Bottom);
  f.BackSurface->ReleaseDC(dc);
}

// The command tooltip left of the mouse, opaque on its background colour,
// its lines one line height of the font apart.
void DrawTooltip(TFormMain& f) {
  if (!f.ShowInfo || !f.InfoLines || f.InfoLines->Count() < 1) return;
  HDC dc = nullptr;
  if (FAILED(f.BackSurface->GetDC(&dc))) return;
  const int x = f.CursorPos.x - 6 * int((*f.InfoLines)[0].size());
  HGDIOBJ previous = SelectObject(dc, f.GameFont);
  SetTextColor(dc, 0x4080FF);
  SetBkColor(dc, 0xA00000);
  const int step = LineHeight(dc);
  for (int k = 0; k < f.InfoLines->Count(); ++k) {
    const std::string& line = (*f.InfoLines)[k];
    TextOutA(dc, x, f.CursorPos.y + step * k, line.data(), int(line.size()));
  }
  SelectObject(dc, previous);
  f.BackSurface->ReleaseDC(dc);
}

// Repeats while the flip is pending; a lost display is restored.
void FlipFrame(TFormMain& f) {
  HRESULT result;
  do {
    result = f.PrimarySurface->Flip(nullptr, 0);
  } while (result == DDERR_WASSTILLDRAWING);
  if (result == DDERR_SURFACELOST) f.RestoreAll();
}

void DrawFrame(TFormMain& f, bool network) {
  if (!FrameBlt(f, 0, 0, f.lpDDSMapBit, f.ViewRect, DDBLTFAST_NOCOLORKEY)) return;
  f.DrawExplosions();
  DrawObjects(f);
  DrawRubberBand(f);
  f.DrawResourceBar();
  if (!network) f.DrawStatusLine(true);
  f.FrameHook();
  if (f.PlacementMode) f.DrawBuildPlacement();
  if (f.ClickMarker->Active) DrawEmphasizeCursor(f.ClickMarker, f.BackSurface, f.lpDDSTalvoCursor, f.ViewRect);
  const TRect panel = MakeRect(0, 0, kPanelWidth, kScreenHeight);
  if (!FrameBlt(f, kViewWidth, 0, f.lpDDSMazeBit, panel, DDBLTFAST_NOCOLORKEY)) return;
  f.DrawSelectionPanel();
  f.DrawLittleMap();
  DrawTooltip(f);
  f.CountUnits();
  if (network) {
    f.SendArrayPos();
    f.SendPostOfMan();
  } else {
    f.CheckGameOver();
  }
  f.PlayEffect(sndNature);
  f.DrawConsole();
  f.DrawBuildingFires();
  DrawAnimatedCursor(f.MouseCursor, f.BackSurface, f.lpDDSTalvoCursor, f.CursorPos.x, f.CursorPos.y);
  if (network) f.DrawStatusLine(false);
  f.EdgeScroll();
  FlipFrame(f);
}

void TFormMain::DrawGameFrame() { DrawFrame(*this, false); }
