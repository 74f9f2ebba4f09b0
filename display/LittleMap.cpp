// The mini-map: the whole grid at 2 pixels a cell, a dot for every tree, own
// and other object, and a green frame around the part the view shows.
//
// The picture with its dots is kept drawn on a surface of its own and
// mended, before each use, at the cells whose dot changed since (a man who
// stepped on, a building made or destroyed, a tree felled, the other side's
// view of owners): a frame redraws only those cells, copies the surface
// whole and draws the view frame over it. Dots are 2 x 2 apart and copied
// without key, so this shows exactly what drawing every dot does.
#include <cstring>
#include "display/Utility.h"
#include "shell/Talvodraw.h"

namespace {

constexpr int8_t kNoDot = -1;

// The dot row of the dot sheet that shows a cell: other side, tree, own side;
// kNoDot for an empty cell.
int8_t DotRowOf(const GridCell& cell, uint8_t myPlayer) {
  if (cell.Code == okEmpty) return kNoDot;
  if (cell.Code == okTree) return 2;
  return cell.Owner == myPlayer ? 4 : 0;
}

void DrawDot(IDirectDrawSurface* to, int x, int y, IDirectDrawSurface* dots, int8_t row) {
  const TRect dot = MakeRect(0, row, kLittleMapDot, row + kLittleMapDot);
  to->BltFast(DWORD(x), DWORD(y), dots, &dot, DDBLTFAST_NOCOLORKEY);
}

bool Usable(IDirectDrawSurface* s) { return s && s->IsLost() == DD_OK; }

}  // namespace

// The picture with the dots, and the dot row drawn at each cell. It lives
// as long as the sheets it is drawn from: releasing them releases it.
class TLittleMapCache {
 public:
  explicit TLittleMapCache(IDirectDrawSurface* surface) : Surface(surface) {
    std::memset(Drawn, kNoDot, sizeof Drawn);
  }
  ~TLittleMapCache() { Surface->Release(); }
  TLittleMapCache(const TLittleMapCache&) = delete;
  TLittleMapCache& operator=(const TLittleMapCache&) = delete;

  // Redraws the cells whose dot is no longer the one drawn, from the picture
  // and the dot sheet.
  void Mend(const GridCell (&grid)[kMapCells][kMapCells], uint8_t myPlayer, IDirectDrawSurface* picture,
            IDirectDrawSurface* dots) {
    for (int r = 0; r < kMapCells; ++r)
      for (int c = 0; c < kMapCells; ++c) {
        const int8_t want = DotRowOf(grid[r][c], myPlayer);
        if (want == Drawn[r][c]) continue;
        const TRect under =
            MakeRect(kLittleMapDot * c, kLittleMapDot * r, kLittleMapDot * (c + 1), kLittleMapDot * (r + 1));
        Surface->BltFast(DWORD(under.Left), DWORD(under.Top), picture, &under, DDBLTFAST_NOCOLORKEY);
        if (want != kNoDot) DrawDot(Surface, under.Left, under.Top, dots, want);
        Drawn[r][c] = want;
      }
  }

  IDirectDrawSurface* const Surface;
  int8_t Drawn[kMapCells][kMapCells];
};

namespace {

// The cache, made at its first use; null while a sheet is missing or lost,
// or no surface can be made.
TLittleMapCache* MendedCache(TFormMain& form) {
  if (!Usable(form.lpDDSLittleMap) || !Usable(form.lpDDSPixelLittleMap) || !form.DirectDraw) return nullptr;
  auto& cache = form.LittleMapCache;
  if (!cache) {
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = desc.dwHeight = kLittleMapSize;
    IDirectDrawSurface* surface = nullptr;
    if (FAILED(form.DirectDraw->CreateSurface(&desc, &surface, nullptr))) return nullptr;
    cache = std::make_shared<TLittleMapCache>(surface);
    const TRect whole = MakeRect(0, 0, kLittleMapSize, kLittleMapSize);
    if (FAILED(surface->BltFast(0, 0, form.lpDDSLittleMap, &whole, DDBLTFAST_NOCOLORKEY))) {
      cache.reset();
      return nullptr;
    }
  }
  cache->Mend(form.MapGrid, form.MyPlayer, form.lpDDSLittleMap, form.lpDDSPixelLittleMap);
  return cache.get();
}

// The picture and a dot for every cell, drawn on the back buffer.
void DrawWhole(TFormMain& form) {
  const TRect whole = MakeRect(0, 0, kLittleMapSize, kLittleMapSize);
  form.BackSurface->BltFast(kLittleMapLeft, kLittleMapTop, form.lpDDSLittleMap, &whole, DDBLTFAST_NOCOLORKEY);
  for (int c = 0; c < kMapCells; ++c)
    for (int r = 0; r < kMapCells; ++r) {
      const int8_t row = DotRowOf(form.MapGrid[r][c], form.MyPlayer);
      if (row != kNoDot)
        DrawDot(form.BackSurface, kLittleMapLeft + kLittleMapDot * c, kLittleMapTop + kLittleMapDot * r,
                form.lpDDSPixelLittleMap, row);
    }
}

}  // namespace

void TFormMain::DrawLittleMap() {
  if (TLittleMapCache* drawn = MendedCache(*this)) {
    const TRect whole = MakeRect(0, 0, kLittleMapSize, kLittleMapSize);
    BackSurface->BltFast(kLittleMapLeft, kLittleMapTop, drawn->Surface, &whole, DDBLTFAST_NOCOLORKEY);
  } else {
    DrawWhole(*this);
  }
  HDC dc = nullptr;
  if (FAILED(BackSurface->GetDC(&dc))) return;
  DrawRectOutline(dc, DragPen, ViewRect.Left / kCellSize * kLittleMapDot + kLittleMapLeft,
                  ViewRect.Top / kCellSize * kLittleMapDot + kLittleMapTop,
                  ViewRect.Right / kCellSize * kLittleMapDot + kLittleMapLeft,
                  ViewRect.Bottom / kCellSize * kLittleMapDot + kLittleMapTop);
  BackSurface->ReleaseDC(dc);
}
