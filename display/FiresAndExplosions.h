// Fires on damaged buildings and explosions of men and buildings: their
// animations, and the drawing of both in the game frames (TFormMain::
// DrawExplosions and TFormMain::DrawBuildingFires).
#pragma once
#include <cstdint>
#include "platform/WinTypes.h"

// A fire loops over 8 frames of 14 x 23 pixels, 70 ms each.
constexpr int32_t kFireFrames = 8, kFireWidth = 14, kFireHeight = 23;
constexpr DWORD kFireInterval = 70;

class TFireObject {
 public:
  TFireObject(int32_t frameCount, int32_t frameWidth, int32_t frameHeight, DWORD interval, int32_t x,
              int32_t y);
  // Advances one frame when more than the interval passed; loops.
  void NextFrame();

  int32_t FrameCount;
  int32_t Frame = 0;
  int32_t FrameWidth;
  int32_t FrameHeight;
  TPoint Pos;
  DWORD Interval;
  DWORD Now;
  DWORD LastTick;
};

enum TBompKind : uint8_t { bkMan = 0, bkBuilding = 1 };

class TTalvoBomp {
 public:
  // An explosion of a man (bkMan) or a building (bkBuilding) at a map position.
  TTalvoBomp(int32_t x, int32_t y, uint8_t kind);
  // Advances one frame when more than the interval passed; ends after the last.
  void NextFrame();
  // The current frame's cell on its sheet, then advances; false once ended.
  bool GetFrameRect(TRect& rect);

  int32_t FrameCount;
  int32_t Frame = 0;
  int32_t FrameWidth;
  int32_t FrameHeight;
  bool Active = true;
  TPoint Pos;
  DWORD Interval;
  DWORD Now;
  DWORD LastTick;
  uint8_t Kind;
};
