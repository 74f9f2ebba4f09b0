// Fires on damaged buildings and explosions of men and buildings.
#pragma once
#include <cstdint>
#include "WinTypes.h"

class TFireObject {
 public:
  TFireObject(int32_t frameCount, int32_t frameWidth, int32_t frameHeight, DWORD interval, int32_t x,
              int32_t y);
  // Advances one frame when more than the interval passed; loops.
  void NextFrame();

  int32_t FrameCount = 8;
  int32_t Frame = 0;
  int32_t FrameWidth = 14;
  int32_t FrameHeight = 23;
  TPoint Pos;
  DWORD Interval = 70;
  DWORD Now = 0;
  DWORD LastTick = 0;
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

  int32_t FrameCount = 11;
  int32_t Frame = 0;
  int32_t FrameWidth = 40;
  int32_t FrameHeight = 40;
  bool Active = true;
  TPoint Pos;
  DWORD Interval = 80;
  DWORD Now = 0;
  DWORD LastTick = 0;
  uint8_t Kind = bkMan;
};
