/*
 * Maps screen points to grid cells, builds rectangles and outlines, and draws buildings clipped to
 * the map view: a column chosen from the stage, a source rectangle trimmed to the visible part,
 * then the selection overlay over that same part.
 */
#include "display/Utility.h"
#include "display/Blit.h"
#include "shell/Talvodraw.h"

GridCell* CellUnder(TFormMain& form, int x, int y) {
  const TPoint p = ScreenToMap(form.ViewRect, x, y);
  // Points left of or above the map give null, since integer division would round them toward zero
  // into column or row 0.
  return p.x >= 0 && p.y >= 0 ? form.CellAt(p.x / kCellSize, p.y / kCellSize) : nullptr;
}

TRect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return TRect{left, top, right, bottom};
}

void SwapInt(int32_t& a, int32_t& b) {
  const int32_t t = a;
  a = b;
  b = t;
}

void DrawRectOutline(HDC dc, HPEN pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  HGDIOBJ previous = SelectObject(dc, pen);
  const TPoint corners[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  Polyline(dc, corners, 5);
  SelectObject(dc, previous);
}

namespace {

int StageColumn(int32_t stage, int width) {
  // NoIndex takes column 0, the finished building; other stages are clamped to 0..kLastStage and
  // shifted one column, so stage 1 with width 120 starts at x 240.
  if (stage == NoIndex) return 0;
  const int32_t shown = stage < 0 ? 0 : (stage > kLastStage ? kLastStage : stage);
  return (shown + 1) * width;
}

}  // namespace

void DrawBuilding(TTalvoObject* building, IDirectDrawSurface** back, IDirectDrawSurface* sheet0,
                  IDirectDrawSurface* sheet1, int32_t viewLeft, int32_t viewTop, uint8_t localSide,
                  int32_t stage) {
  const int w = building->Width, h = building->Height;
  int sx = building->X - viewLeft, sy = building->Y - viewTop;
  const int base = StageColumn(stage, w);
  TRect source = MakeRect(base, 0, base + w, h);
  if (sx + w <= 0 || sy + h <= 0 || sx > kViewWidth || sy > kViewHeight) return;
  // Clipping at the left starts the source -sx pixels in, so sx -30 gives Left base + 30 drawn at
  // x 0; at the right only kViewWidth - sx columns are kept.
  if (sx <= 0) {
    source.Left = base - sx;
    sx = 0;
  } else if (sx + w >= kViewWidth) {
    source.Right = base + (kViewWidth - sx);
  }
  if (sy <= 0) {
    source.Top = -sy;
    sy = 0;
  } else if (sy + h >= kViewHeight) {
    source.Bottom = kViewHeight - sy;
  }
  IDirectDrawSurface* sheet = building->Owner == owPlayer0 ? sheet0 : sheet1;
  if (FAILED(GuardedBlt(*back, sx, sy, sheet, source, DDBLTFAST_SRCCOLORKEY))) return;
  if (!building->Selected) return;
  const int overlay = building->Owner == localSide ? kOwnOverlayLeft : kOtherOverlayLeft;
  // The overlay takes the clipped offset within its cell and the drawn size, so it covers only the
  // part of the building that was blitted.
  const int left = source.Left % kBuildingCell + overlay, top = source.Top % kBuildingCell;
  GuardedBlt(*back, sx, sy, sheet, MakeRect(left, top, left + source.Width(), top + source.Height()),
             DDBLTFAST_SRCCOLORKEY);
}
