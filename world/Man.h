// Workers and sword soldiers.
#pragma once
#include <cstdint>
#include "Classes.h"
#include "Gdi.h"
#include "WinTypes.h"

class IDirectDrawSurface;
struct GridCell;

class TOneMan {
 public:
  TOneMan(HWND form, uint8_t kind, int x, int y, uint8_t owner);
  ~TOneMan();
  TOneMan(const TOneMan&) = delete;
  TOneMan& operator=(const TOneMan&) = delete;

  // The per-frame routine: behaviour at most every 20 ms, then drawing.
  void UpdateAndDraw(IDirectDrawSurface** back, IDirectDrawSurface* sheet, TRect view, uint8_t myPlayer,
                     int32_t& raidCount, int32_t raidLimit, uint8_t gameState,
                     GridCell (*grid)[35]);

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
