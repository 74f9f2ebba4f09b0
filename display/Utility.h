// The sprite blitters and small drawing helpers of the game frames: buildings
// with their construction stages and selection overlays, the drawn mouse
// cursor, the click marker, rectangles and outlines. Trees are in Tree.h.
#pragma once
#include <cstdint>
#include "DDraw.h"
#include "Gdi.h"

class TTalvoObject;
class TTalvoCursor;
class TEmphasizeCursor;

// Building sheets are one row of 120 x 120 cells: the finished building, the
// construction stages 0, 1 and 2, the selection overlay for an own building
// and the one for any other owner's.
constexpr int kBuildingCell = 120;
constexpr int kLastStage = 2;
constexpr int kOwnOverlayLeft = 480;
constexpr int kOtherOverlayLeft = 600;

// The map view is the left 512 x 480 pixels of the screen.
constexpr int kViewWidth = 512;
constexpr int kViewHeight = 480;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

TRect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
void SwapInt(int32_t& a, int32_t& b);
// A closed one-pixel outline through the four corners, with the given pen.
void DrawRectOutline(HDC dc, HPEN pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Draws a building clipped to the view. Stage is NoIndex for the finished
// picture, else the construction stage; a stage past the last one shows the
// last, so no other cell of the sheet is ever taken for a stage.
void DrawBuilding(TTalvoObject* building, IDirectDrawSurface** back, IDirectDrawSurface* sheet0,
                  IDirectDrawSurface* sheet1, int32_t viewLeft, int32_t viewTop, uint8_t localSide,
                  int32_t stage);

// The mouse cursor of its mode, its top-left at the mouse, cut at the
// screen's right and bottom edges (Cursor.cpp).
void DrawAnimatedCursor(TTalvoCursor* cursor, IDirectDrawSurface* back, IDirectDrawSurface* sheet,
                        int32_t x, int32_t y);
// The click marker at its screen position; plays once (Cursor.cpp).
void DrawEmphasizeCursor(TEmphasizeCursor* marker, IDirectDrawSurface* back,
                         IDirectDrawSurface* sheet, TRect view);
