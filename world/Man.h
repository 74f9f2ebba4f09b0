// Workers and sword soldiers.
#pragma once
#include <cstdint>
#include "Classes.h"
#include "Gdi.h"
#include "WinTypes.h"

class TOneMan {
 public:
  TOneMan(HWND form, uint8_t kind, int x, int y, uint8_t owner);
  ~TOneMan();
  TOneMan(const TOneMan&) = delete;
  TOneMan& operator=(const TOneMan&) = delete;

  TPoint Pos;
  HPEN GreenPen = nullptr;
  HPEN RedPen = nullptr;
  HWND FormHandle = nullptr;
  TStringList* Commands = nullptr;
  uint8_t Kind = 0;
  int32_t ListIndex = 0;
  bool Present = true;
  bool AttackMode = false;
  uint8_t Owner = 0;
  TPoint Tile;
};
