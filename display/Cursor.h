// The drawn mouse cursor and the click marker.
#pragma once
#include <cstdint>
#include "platform/WinTypes.h"

enum TCursorMode : int32_t { cmNormal = 0, cmOwnObject = 1, cmEnemyObject = 2, cmAttack = 4 };

// Cursor and marker cells on the cursor sheet are 32 x 32; the row of a mode
// is the mode's value, the marker plays along the row at top 96.
constexpr int kCursorCell = 32;
constexpr int kMarkerTop = 96;
constexpr int32_t kMarkerFrames = 7;
constexpr DWORD kMarkerInterval = 15;

class TTalvoCursor {
 public:
  explicit TTalvoCursor(int32_t mode);
  // Frames in a mode's animation and the ms between two of them.
  static int32_t FramesOf(int32_t mode);
  static DWORD IntervalOf(int32_t mode);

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
  // Arms the marker centred on the screen point (x, y); the tick stamps stay.
  void Start(bool active, int x, int y, TRect view);

  bool Active = false;
  TPoint Pos;
  DWORD Now = 0;
  DWORD LastTick = 0;
  int32_t Frame = 0;
  TRect View;
};
