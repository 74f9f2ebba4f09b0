// The mini-map: the whole grid at 2 pixels a cell, a dot for every tree, own
// and other object, and a green frame around the part the view shows.
#include "Talvodraw.h"
#include "Utility.h"

namespace {

constexpr int kLeft = 540, kTop = 350;
constexpr int kDot = 2;

// The dot rows of the dot sheet: other side, tree, own side.
TRect DotOf(const GridCell& cell, uint8_t myPlayer) {
  int top = 0;
  if (cell.Code == okTree) top = 2;
  else if (cell.Owner == myPlayer) top = 4;
  return MakeRect(0, top, kDot, top + kDot);
}

}  // namespace

void TFormMain::DrawLittleMap() {
  const TRect whole = MakeRect(0, 0, 70, 70);
  BackSurface->BltFast(kLeft, kTop, lpDDSLittleMap, &whole, DDBLTFAST_NOCOLORKEY);
  for (int c = 0; c < kMapCells; ++c) {
    for (int r = 0; r < kMapCells; ++r) {
      const GridCell& cell = MapGrid[r][c];
      if (cell.Code == okEmpty) continue;
      const TRect dot = DotOf(cell, MyPlayer);
      BackSurface->BltFast(DWORD(kLeft + kDot * c), DWORD(kTop + kDot * r), lpDDSPixelLittleMap, &dot,
                           DDBLTFAST_NOCOLORKEY);
    }
  }
  HDC dc = nullptr;
  if (FAILED(BackSurface->GetDC(&dc))) return;
  DrawRectOutline(dc, DragPen, ViewRect.Left / kCellSize * kDot + kLeft,
                  ViewRect.Top / kCellSize * kDot + kTop, ViewRect.Right / kCellSize * kDot + kLeft,
                  ViewRect.Bottom / kCellSize * kDot + kTop);
  BackSurface->ReleaseDC(dc);
}
