// Scrolling the view by 20 map pixels a frame while the mouse touches a
// screen edge; a corner scrolls both ways. The view stays inside the map.
// A pointer gone out of a window on the desktop scrolls nothing.
#include "input/ViewScroll.h"
#include "shell/Talvodraw.h"

namespace {

// The mouse's last column and row, where the right and bottom edges scroll.
constexpr int kLastX = kScreenWidth - 1, kLastY = kScreenHeight - 1;

}  // namespace

void TFormMain::EdgeScroll() {
  if (Dragging) return;  // the view holds still under a rubber band
  if (!MouseInWindow) return;  // the pointer is out of the window: it touches no edge
  const TPoint p = CursorPos;
  if (p.x > 0 && p.x < kLastX && p.y > 0 && p.y < kLastY) return;
  const int dx = p.x <= 0 ? -kScrollStep : p.x >= kLastX ? kScrollStep : 0;
  const int dy = p.y <= 0 ? -kScrollStep : p.y >= kLastY ? kScrollStep : 0;
  ScrollView(ViewRect, dx, dy);
}
