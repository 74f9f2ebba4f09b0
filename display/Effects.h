// Fires on damaged buildings and explosions of men and buildings.
#pragma once
#include <cstdint>
#include "WinTypes.h"

class TFireObject {
 public:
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
