// The screen's geometry, the sprite blitters and small drawing helpers of the
// game frames: buildings with their construction stages and selection
// overlays, the drawn mouse cursor, the click marker, rectangles and
// outlines. Trees are in Tree.h.
#pragma once
#include <cstdint>
#include "platform/DDraw.h"
#include "platform/DisplayMode.h"
#include "platform/Gdi.h"
#include "world/Struct.h"

class TFormMain;
class TTalvoObject;
class TTalvoCursor;
class TEmphasizeCursor;

// Building sheets are one row of cells of a building block's size: the
// finished building, the construction stages 0, 1 and 2, the selection
// overlay for an own building and the one for any other owner's.
constexpr int kBuildingCell = kBlockPixels;
constexpr int kLastStage = 2;
constexpr int kOwnOverlayLeft = 480;
constexpr int kOtherOverlayLeft = 600;

// The 640 x 480 screen of 16-bit pixels: the map view is its left 512 x 480
// pixels, the side panel the rest.
constexpr int kScreenWidth = kDisplayWidth;
constexpr int kScreenHeight = kDisplayHeight;
constexpr int kScreenBits = kDisplayBits;
constexpr int kViewWidth = 512;
constexpr int kViewHeight = kScreenHeight;
constexpr int kPanelWidth = kScreenWidth - kViewWidth;

// The mini-map on the side panel: the whole grid at kLittleMapDot pixels a
// cell, its top-left at (kLittleMapLeft, kLittleMapTop); each of its pixels
// stands for kLittleMapScale map pixels.
constexpr int kLittleMapLeft = 540, kLittleMapTop = 350;
constexpr int kLittleMapDot = 2;
constexpr int kLittleMapSize = kMapCells * kLittleMapDot;   // 70
constexpr int kLittleMapScale = kCellSize / kLittleMapDot;  // 20

// Whether a screen x lies over the map view rather than the side panel.
inline bool OverMapView(int x) { return x < kViewWidth; }
// The map pixel under a screen point, for the view's part of the map.
inline TPoint ScreenToMap(const TRect& view, int x, int y) { return TPoint{view.Left + x, view.Top + y}; }
// The screen point of a map pixel.
inline TPoint MapToScreen(const TRect& view, TPoint p) { return TPoint{p.x - view.Left, p.y - view.Top}; }
// The map cell under a screen point, for a point on the map.
inline TPoint ScreenToCell(const TRect& view, int x, int y) {
  const TPoint p = ScreenToMap(view, x, y);
  return TPoint{p.x / kCellSize, p.y / kCellSize};
}
// The grid cell under a screen point of the map view; null off the map.
GridCell* CellUnder(TFormMain& form, int x, int y);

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
