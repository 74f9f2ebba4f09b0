// The drawn mouse cursor and the click marker.
#pragma once
#include <cstdint>
#include "WinTypes.h"

enum TCursorMode : int32_t { cmNormal = 0, cmOwnObject = 1, cmEnemyObject = 2, cmAttack = 4 };

class TTalvoCursor {
 public:
  explicit TTalvoCursor(int32_t mode);
  int32_t Frame = 0;
  int32_t Row = 0;
  DWORD Now = 0;
  DWORD LastTick = 0;
  DWORD Interval = 100;
  int32_t PrevMode = 0;
  int32_t Mode = 0;
};

class TEmphasizeCursor {
 public:
  TEmphasizeCursor() = default;
  bool Active = false;
  TPoint Pos;
  DWORD Now = 0;
  DWORD LastTick = 0;
  int32_t Frame = 0;
  TRect View;
};
