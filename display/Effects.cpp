/*
 * Animates fires and explosions as rows of equal cells on a sprite sheet, stepping the frame index
 * only once more than Interval milliseconds of GetTickCount have passed since the last step. A
 * fire's frames loop forever. An explosion runs through its frames once and then turns inactive.
 * GetFrameRect hands out the current cell before it advances, so the last cell is still drawn
 * once.
 */
#include "Effects.h"
#include "Application.h"

TFireObject::TFireObject(int32_t frameCount, int32_t frameWidth, int32_t frameHeight, DWORD interval,
                         int32_t x, int32_t y)
    : FrameCount(frameCount), FrameWidth(frameWidth), FrameHeight(frameHeight), Pos{x, y},
      Interval(interval) {
  Now = LastTick = GetTickCount();
}

void TFireObject::NextFrame() {
  Now = GetTickCount();
  // DWORD subtraction stays right when the tick counter wraps; a gap exactly equal to Interval
  // does not yet advance.
  if (DWORD(Now - LastTick) <= Interval) return;
  LastTick = Now;
  if (++Frame >= FrameCount) Frame = 0;
}

TTalvoBomp::TTalvoBomp(int32_t x, int32_t y, uint8_t kind) : Pos{x, y}, Kind(kind) {
  const bool building = kind == bkBuilding;
  FrameCount = building ? 5 : 11;
  FrameWidth = FrameHeight = building ? 120 : 40;
  Interval = building ? 120 : 80;
  Now = LastTick = GetTickCount();
}

void TTalvoBomp::NextFrame() {
  Now = GetTickCount();
  if (DWORD(Now - LastTick) <= Interval) return;
  LastTick = Now;
  if (++Frame >= FrameCount) Active = false;
}

bool TTalvoBomp::GetFrameRect(TRect& rect) {
  if (!Active) return false;
  // Cells sit side by side from x 0, e.g. frame 3 of a man's 40-pixel explosion is x 120 to 160, y
  // 0 to 40.
  rect = TRect{Frame * FrameWidth, 0, Frame * FrameWidth + FrameWidth, FrameHeight};
  NextFrame();
  return true;
}
