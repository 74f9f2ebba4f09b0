// GDI over our surfaces: device contexts, bitmaps loaded from BMP files,
// stretch blits, pixels, pens, brushes, lines, rectangles, fonts and text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/WinTypes.h"

class IDirectDrawSurface;
class TStation;

class TGdiObject {
 public:
  virtual ~TGdiObject() = default;
  bool Stock = false;  // stock objects are never deleted
};
using HGDIOBJ = TGdiObject*;

class TPen : public TGdiObject {
 public:
  int Style = 0, Width = 1;
  COLORREF Color = 0;
};
class TBrush : public TGdiObject {
 public:
  COLORREF Color = RGB(255, 255, 255);
  bool Hollow = false;
};
class TFont : public TGdiObject {
 public:
  int Height = 0, Width = 0, Weight = 400;
  std::string Face;
};
// A device-independent bitmap: 24-bit colour, rows top-down.
class TBitmap : public TGdiObject {
 public:
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;  // Width * Height * 3 bytes, R G B
  COLORREF Get(int x, int y) const;
};
using HPEN = TPen*;
using HBRUSH = TBrush*;
using HFONT = TFont*;
using HBITMAP = TBitmap*;
using HANDLE = void*;
using HINSTANCE = void*;

// A device context: over a surface, or a memory context with a bitmap selected.
class TDC {
 public:
  TDC(TStation& station, IDirectDrawSurface* surface);
  TStation& Station() { return station_; }
  IDirectDrawSurface* Surface() const { return surface_; }
  int Width() const;
  int Height() const;
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
  COLORREF Get(int x, int y) const;
  void Set(int x, int y, COLORREF c);

  TBitmap* Bitmap = nullptr;  // a memory context's selected bitmap
  HPEN Pen;
  HBRUSH Brush;
  HFONT Font;
  COLORREF TextColor = 0;
  COLORREF BkColor = RGB(255, 255, 255);
  int BkMode = 2;  // OPAQUE

 private:
  TStation& station_;
  IDirectDrawSurface* surface_;
};
using HDC = TDC*;

constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int PS_SOLID = 0;
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT LR_LOADFROMFILE = 0x10, LR_CREATEDIBSECTION = 0x2000;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int ANSI_CHARSET = 0, DEFAULT_CHARSET = 1;
constexpr int FW_NORMAL = 400, FW_BOLD = 700;

struct BITMAP {
  LONG bmType = 0, bmWidth = 0, bmHeight = 0, bmWidthBytes = 0;
  WORD bmPlanes = 1, bmBitsPixel = 24;
  void* bmBits = nullptr;
};
struct TSize {
  int cx = 0, cy = 0;
};

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  const char* face);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Loads a BMP file (LR_LOADFROMFILE); the program has no bitmap resources, so
// a load by resource name gives null. Width and height 0 keep the file's size.
HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int width, int height, UINT flags);
// Parses BMP bytes: uncompressed 1, 4, 8, 24 and 32 bits per pixel. Null
// when the data is not a well-formed bitmap.
HBITMAP ParseBitmap(const uint8_t* data, size_t size);
// Reads a whole file (at most 1 GiB); false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
int GetObjectA(HGDIOBJ object, int size, void* out);

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL Polyline(HDC dc, const TPoint* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL FillRect(HDC dc, const TRect* rect, HBRUSH brush);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
// Draws Windows-874 bytes with the selected font; (x, y) is the top-left of the text.
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, TSize* size);
// The face the text renderer draws the selected font with.
struct TTextStyle;
TTextStyle TextStyleOf(HDC dc);

void OutputDebugStringA(const char* text);
