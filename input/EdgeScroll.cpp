// Scrolling the view by 20 map pixels a frame while the mouse touches a
// screen edge; a corner scrolls both ways. The view stays inside the map.
#include "Talvodraw.h"

namespace {

constexpr int kStep = 20;
constexpr int kViewWidth = 512, kViewHeight = 480;
constexpr int kMaxLeft = kMapPixels - kViewWidth;   // 888
constexpr int kMaxTop = kMapPixels - kViewHeight;   // 920

}  // namespace

void TFormMain::EdgeScroll() {
  if (Dragging) return;  // the view holds still under a rubber band
  const TPoint p = CursorPos;
  if (p.x > 0 && p.x < 639 && p.y > 0 && p.y < 479) return;
  int left = ViewRect.Left, top = ViewRect.Top;
  if (p.x <= 0) left = left - kStep < 0 ? 0 : left - kStep;
  if (p.x >= 639) left = left + kStep > kMaxLeft ? kMaxLeft : left + kStep;
  if (p.y <= 0) top = top - kStep < 0 ? 0 : top - kStep;
  if (p.y >= 479) top = top + kStep > kMaxTop ? kMaxTop : top + kStep;
  ViewRect = Rect(left, top, left + kViewWidth, top + kViewHeight);
}
