// Drawing a man on the back buffer: his selection mark, then his frame from
// his sheet, only when the whole frame lies in the 512 x 480 view.
#include "display/Utility.h"
#include "platform/DDraw.h"
#include "world/Man.h"

namespace {

constexpr int kMarkSize = 40;
constexpr TPoint kWorkerMark{283, 642};
constexpr TPoint kSoldierMark{203, 322};

// A keyed blit, repeated while the surface is still drawing; false on any
// other failure (a lost surface too: nobody restores here).
bool Blit(IDirectDrawSurface* back, int x, int y, IDirectDrawSurface* sheet, const TRect& source) {
  HRESULT result;
  do {
    result = back->BltFast(DWORD(x), DWORD(y), sheet, &source, DDBLTFAST_SRCCOLORKEY);
  } while (result == DDERR_WASSTILLDRAWING);
  return SUCCEEDED(result);
}

}  // namespace

void TOneMan::Draw(IDirectDrawSurface* back, IDirectDrawSurface* sheet, TRect view, uint8_t myPlayer) {
  if (!back || !sheet) return;
  const int x = Pos.x - view.Left, y = Pos.y - view.Top;
  if (x < 0 || y < 0 || x + FrameWidth > kViewWidth || y + FrameHeight > kViewHeight) return;
  if (Selected) {
    TPoint mark = Kind == okWorker ? kWorkerMark : kSoldierMark;
    if (Owner != myPlayer) mark.x += kMarkSize;  // the other side's mark
    if (!Blit(back, x, y, sheet, TRect{mark.x, mark.y, mark.x + kMarkSize, mark.y + kMarkSize})) return;
  }
  const TRect frame{Frame * FrameWidth, Row * FrameHeight, (Frame + 1) * FrameWidth,
                    (Row + 1) * FrameHeight};
  Blit(back, x, y, sheet, frame);
}
