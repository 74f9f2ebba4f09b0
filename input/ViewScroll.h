// Moving the 512 x 480 map view: by a step, or to a new corner, never past
// the map's edges.
#pragma once
#include "display/Utility.h"
#include "platform/WinTypes.h"
#include "world/Struct.h"

// An arrow key, or a frame with the mouse at a screen edge, moves the view
// by this many map pixels.
constexpr int kScrollStep = 20;
constexpr int kMaxViewLeft = kMapPixels - kViewWidth;  // 888
constexpr int kMaxViewTop = kMapPixels - kViewHeight;  // 920

inline void SetView(TRect& view, int left, int top) {
  view = MakeRect(left, top, left + kViewWidth, top + kViewHeight);
}

// Moves the view by (dx, dy), stopping at the map's edges in the direction moved.
inline void ScrollView(TRect& view, int dx, int dy) {
  int left = view.Left + dx, top = view.Top + dy;
  if (dx < 0 && left < 0) left = 0;
  if (dx > 0 && left > kMaxViewLeft) left = kMaxViewLeft;
  if (dy < 0 && top < 0) top = 0;
  if (dy > 0 && top > kMaxViewTop) top = kMaxViewTop;
  SetView(view, left, top);
}
