/*
 * Implements the GDI calls on TDC device contexts. A context draws either into a DirectDraw
 * surface, as RGB 565 through Pixels, or into a selected TBitmap of three bytes per pixel in R, G,
 * B order. Pens, brushes, fonts and bitmaps are heap objects that SelectObject puts into a context
 * and DeleteObject frees, except the shared stock defaults each new context starts with.
 * LoadImageA reads BMP files, parses uncompressed data and may scale it, and StretchBlt copies the
 * result onto surfaces. Text goes to the station's text renderer and needs a surface.
 */
#include "platform/Gdi.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include "platform/Classes.h"
#include "platform/DDraw.h"
#include "platform/Station.h"
#include "platform/TextRenderer.h"

// --- objects -----------------------------------------------------------------

namespace {

// Flags the object as stock so DeleteObject refuses it.
template <class T>
T* MakeStock(T* object) {
  object->Stock = true;
  return object;
}

// The objects a new device context starts with: immutable, shared, never deleted.
TPen* DefaultPen() {
  static TPen* black = MakeStock(new TPen);
  return black;
}
TBrush* DefaultBrush() {
  static TBrush* white = MakeStock(new TBrush);
  return white;
}
TFont* DefaultFont() {
  static TFont* system = [] { auto* f = MakeStock(new TFont); f->Height = 12; return f; }();
  return system;
}

}  // namespace

// Pixels are stored row-major with no row padding. Callers keep x and y inside: GetPixel and
// StretchBlt check first.
COLORREF TBitmap::Get(int x, int y) const {
  const uint8_t* p = &Rgb[(size_t(y) * size_t(Width) + size_t(x)) * 3];
  return RGB(p[0], p[1], p[2]);
}

TDC::TDC(TStation& station, IDirectDrawSurface* surface)
    : Pen(DefaultPen()), Brush(DefaultBrush()), Font(DefaultFont()), station_(station),
      surface_(surface) {}

// A surface takes precedence over a bitmap; a context with neither has size 0, so nothing is
// inside it.
int TDC::Width() const { return surface_ ? surface_->Width() : Bitmap ? Bitmap->Width : 0; }
int TDC::Height() const { return surface_ ? surface_->Height() : Bitmap ? Bitmap->Height : 0; }

COLORREF TDC::Get(int x, int y) const {
  if (surface_) return UnpackRGB565(surface_->Pixel(x, y));
  return Bitmap->Get(x, y);
}

// Colours pass through RGB 565 on a surface, so what is read back can differ. A red of 200 packs
// to 25 and unpacks to 206. A context with neither a surface nor a bitmap ignores the call.
void TDC::Set(int x, int y, COLORREF c) {
  if (surface_) {
    surface_->Pixels()[size_t(y) * size_t(surface_->Width()) + size_t(x)] = PackRGB565(c);
  } else if (Bitmap) {
    uint8_t* p = &Bitmap->Rgb[(size_t(y) * size_t(Bitmap->Width) + size_t(x)) * 3];
    p[0] = uint8_t(GetRValue(c));
    p[1] = uint8_t(GetGValue(c));
    p[2] = uint8_t(GetBValue(c));
  }
}

HPEN CreatePen(int style, int width, COLORREF color) {
  auto* p = new TPen;
  p->Style = style;
  p->Width = width;
  p->Color = color;
  return p;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* b = new TBrush;
  b->Color = color;
  return b;
}

// Keeps only the height, width, weight and face; a null face is stored as empty.
HFONT CreateFontA(int height, int width, int, int, int weight, DWORD, DWORD, DWORD, DWORD, DWORD,
                  DWORD, DWORD, DWORD, const char* face) {
  auto* f = new TFont;
  f->Height = height;
  f->Width = width;
  f->Weight = weight;
  f->Face = face ? face : "";
  return f;
}

// Swaps in the object of the matching kind and returns the one it replaced, so the caller can
// restore it. A bitmap cannot go into a surface context, and any refusal returns null.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!dc || !object) return nullptr;
  if (auto* p = dynamic_cast<TPen*>(object)) return std::exchange(dc->Pen, p);
  if (auto* b = dynamic_cast<TBrush*>(object)) return std::exchange(dc->Brush, b);
  if (auto* f = dynamic_cast<TFont*>(object)) return std::exchange(dc->Font, f);
  if (auto* bm = dynamic_cast<TBitmap*>(object)) {
    if (dc->Surface()) return nullptr;
    return std::exchange(dc->Bitmap, bm);
  }
  return nullptr;
}

// Refuses null and stock objects and returns 0 for them.
BOOL DeleteObject(HGDIOBJ object) {
  if (!object || object->Stock) return 0;
  delete object;
  return 1;
}

// Makes a memory context with no surface and no bitmap, taking its station from dc or else from
// the current station.
HDC CreateCompatibleDC(HDC dc) {
  TStation* s = dc ? &dc->Station() : TStation::Current();
  if (!s) return nullptr;
  return new TDC(*s, nullptr);
}

// Surface contexts are refused here; they are freed through the surface's ReleaseDC.
BOOL DeleteDC(HDC dc) {
  if (!dc || dc->Surface()) return 0;
  delete dc;
  return 1;
}

// --- BMP files -----------------------------------------------------------------

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  // Opens at the end to learn the size, and refuses files over 1 GiB.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > (std::streamoff(1) << 30)) return false;
  bytes.resize(size_t(size));
  in.seekg(0);
  return bool(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

namespace {

// Little-endian reads.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

constexpr int64_t kMaxSide = 16384;

}  // namespace

// Reads the 14-byte file header and an info header of at least 40 bytes. The fields are taken at
// their standard BMP offsets, and a negative height means the rows are stored top-down.
HBITMAP ParseBitmap(const uint8_t* data, size_t size) {
  if (!data || size < 14 + 40 || data[0] != 'B' || data[1] != 'M') return nullptr;
  const uint32_t pixelOffset = U32(data + 10);
  const uint32_t headerSize = U32(data + 14);
  if (headerSize < 40 || uint64_t(14) + headerSize > size) return nullptr;
  const int64_t width = int32_t(U32(data + 18));
  const int64_t rawHeight = int32_t(U32(data + 22));
  const int bits = U16(data + 28);
  const uint32_t compression = U32(data + 30);
  uint32_t colours = U32(data + 46);
  const bool topDown = rawHeight < 0;
  const int64_t height = topDown ? -rawHeight : rawHeight;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (compression != 0) return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;

  std::vector<uint8_t> palette;  // B G R x per entry
  if (bits <= 8) {
    const uint32_t maxColours = 1u << bits;
    // A colour count of zero or above the maximum means the full table: an 8-bit file then has 256
    // entries, or 1024 bytes.
    if (colours == 0 || colours > maxColours) colours = maxColours;
    const uint64_t palStart = 14 + uint64_t(headerSize);
    if (palStart + uint64_t(colours) * 4 > size) return nullptr;
    palette.assign(data + palStart, data + palStart + size_t(colours) * 4);
  }
  // Rows are padded to four bytes: a width of 3 at 24 bits gives 72 bits, rounded to 3 words, or
  // 12 bytes.
  const uint64_t rowBytes = ((uint64_t(width) * bits + 31) / 32) * 4;
  if (uint64_t(pixelOffset) + rowBytes * uint64_t(height) > size) return nullptr;

  auto* bm = new TBitmap;
  bm->Width = int(width);
  bm->Height = int(height);
  bm->Rgb.resize(size_t(width) * size_t(height) * 3);
  for (int64_t row = 0; row < height; ++row) {
    // In a bottom-up file the first stored row is the bottom row of the picture.
    const uint8_t* src = data + pixelOffset + rowBytes * uint64_t(topDown ? row : height - 1 - row);
    uint8_t* dst = &bm->Rgb[size_t(row) * size_t(width) * 3];
    for (int64_t x = 0; x < width; ++x, dst += 3) {
      if (bits >= 24) {
        // Stored bytes are B, G, R, and a 32-bit pixel's fourth byte is skipped.
        const uint8_t* p = src + x * (bits / 8);
        dst[0] = p[2], dst[1] = p[1], dst[2] = p[0];
        continue;
      }
      // Indexes are packed high bits first. At 4 bits, x = 0 shifts by 4 to take the high nibble
      // and x = 1 shifts by 0 to take the low one.
      const uint64_t bit = uint64_t(x) * bits;
      const int shift = 8 - bits - int(bit % 8);
      uint32_t index = (src[bit / 8] >> shift) & ((1u << bits) - 1);
      // An index beyond the colour table takes entry 0.
      if (index >= colours) index = 0;
      const uint8_t* p = &palette[index * 4];
      dst[0] = p[2], dst[1] = p[1], dst[2] = p[0];
    }
  }
  return bm;
}

namespace {

// Nearest-neighbour scaling: a side of 0 or less keeps its size. With both sides 0 or less the
// same bitmap is returned; otherwise the input is freed. Scaling 4 wide to 2 takes columns 0 and
// 2.
HBITMAP Scaled(HBITMAP bm, int width, int height) {
  if (width <= 0 && height <= 0) return bm;
  if (width <= 0) width = bm->Width;
  if (height <= 0) height = bm->Height;
  auto* out = new TBitmap;
  out->Width = width;
  out->Height = height;
  out->Rgb.resize(size_t(width) * size_t(height) * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int sx = int(int64_t(x) * bm->Width / width), sy = int(int64_t(y) * bm->Height / height);
      std::memcpy(&out->Rgb[(size_t(y) * width + x) * 3], &bm->Rgb[(size_t(sy) * bm->Width + sx) * 3], 3);
    }
  delete bm;
  return out;
}

}  // namespace

// Only bitmaps loaded from files are supported, through LocalPath.
HANDLE LoadImageA(HINSTANCE, const char* name, UINT type, int width, int height, UINT flags) {
  if (!name || type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE)) return nullptr;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(LocalPath(name), bytes)) return nullptr;
  HBITMAP bm = ParseBitmap(bytes.data(), bytes.size());
  return bm ? Scaled(bm, width, height) : nullptr;
}

// Fills only the width, the height and an unpadded width * 3 bytes per row.
int GetObjectA(HGDIOBJ object, int size, void* out) {
  auto* bm = dynamic_cast<TBitmap*>(object);
  if (!bm || !out || size < int(sizeof(BITMAP))) return 0;
  BITMAP info;
  info.bmWidth = bm->Width;
  info.bmHeight = bm->Height;
  info.bmWidthBytes = bm->Width * 3;
  std::memcpy(out, &info, sizeof info);
  return int(sizeof info);
}

// --- pixels, blits and lines ----------------------------------------------------

namespace {

// A bitmap copied 1:1 onto a whole surface: the common case of loading.
bool CopyWhole(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh) {
  IDirectDrawSurface* surface = dst->Surface();
  const TBitmap* bm = src->Bitmap;
  // The fast path applies only when a bitmap is copied 1:1 from (0, 0) to (0, 0) and the bitmap,
  // the surface and both rectangles are all the same size. Otherwise it returns false and the
  // caller copies pixel by pixel.
  if (!surface || !bm || src->Surface() || x || y || sx || sy || w != sw || h != sh ||
      w != surface->Width() || h != surface->Height() || w != bm->Width || h != bm->Height)
    return false;
  uint16_t* out = surface->Pixels();
  const uint8_t* in = bm->Rgb.data();
  for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i, in += 3)
    out[i] = PackRGB565(RGB(in[0], in[1], in[2]));
  surface->MarkDirty();
  return true;
}

}  // namespace

// The raster operation is ignored. Copying is nearest-neighbour and clipped pixel by pixel on both
// sides: with w = 2 * sw, dx 0 and 1 both read fx = sx.
BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD) {
  if (!dst || !src || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return 0;
  if (!src->Surface() && !src->Bitmap) return 0;
  if (CopyWhole(dst, x, y, w, h, src, sx, sy, sw, sh)) return 1;
  for (int dy = 0; dy < h; ++dy) {
    const int ty = y + dy;
    const int fy = sy + int(int64_t(dy) * sh / h);
    if (ty < 0 || ty >= dst->Height() || fy < 0 || fy >= src->Height()) continue;
    for (int dx = 0; dx < w; ++dx) {
      const int tx = x + dx;
      const int fx = sx + int(int64_t(dx) * sw / w);
      if (tx < 0 || tx >= dst->Width() || fx < 0 || fx >= src->Width()) continue;
      dst->Set(tx, ty, src->Get(fx, fy));
    }
  }
  if (dst->Surface()) dst->Surface()->MarkDirty();
  return 1;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  if (!dc || !dc->Inside(x, y)) return CLR_INVALID;
  return dc->Get(x, y);
}

// Returns the colour as stored after RGB 565 rounding.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  if (!dc || !dc->Inside(x, y)) return CLR_INVALID;
  dc->Set(x, y, color);
  return dc->Get(x, y);
}

namespace {

void Plot(HDC dc, int x, int y, COLORREF c) {
  if (dc->Inside(x, y)) dc->Set(x, y, c);
}

// A line from (x0, y0) up to, not including, (x1, y1).
void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    Plot(dc, x0, y0, c);
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += stepX;
    if (e2 <= dx) err += dx, y0 += stepY;
  }
}

}  // namespace

// Uses only the pen's colour. Each segment leaves out its end point, so the final point of the
// line is not drawn.
BOOL Polyline(HDC dc, const TPoint* points, int count) {
  if (!dc || !points || count < 2) return 0;
  for (int i = 1; i < count; ++i)
    Line(dc, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, dc->Pen->Color);
  if (dc->Surface()) dc->Surface()->MarkDirty();
  return 1;
}

// Right and Bottom are exclusive and clipped to the context; a hollow brush is refused.
BOOL FillRect(HDC dc, const TRect* r, HBRUSH brush) {
  if (!dc || !r || !brush || brush->Hollow) return 0;
  for (int y = std::max(r->Top, 0); y < std::min(r->Bottom, dc->Height()); ++y)
    for (int x = std::max(r->Left, 0); x < std::min(r->Right, dc->Width()); ++x)
      dc->Set(x, y, brush->Color);
  if (dc->Surface()) dc->Surface()->MarkDirty();
  return 1;
}

// The inside is filled with the brush, and FillRect leaves it untouched when the brush is hollow.
// The border is drawn with the pen through five points that end back at the start, so each corner
// is plotted once. Rectangle(0, 0, 3, 3) fills (1, 1) and outlines the other eight pixels.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  if (!dc || right <= left || bottom <= top) return 0;
  TRect inner{left + 1, top + 1, right - 1, bottom - 1};
  FillRect(dc, &inner, dc->Brush);
  const TPoint box[5] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
  Polyline(dc, box, 5);
  return 1;
}

// --- text -------------------------------------------------------------------------

COLORREF SetTextColor(HDC dc, COLORREF color) { return dc ? std::exchange(dc->TextColor, color) : CLR_INVALID; }
// Returns the previous value, or CLR_INVALID for a null context.
COLORREF SetBkColor(HDC dc, COLORREF color) { return dc ? std::exchange(dc->BkColor, color) : CLR_INVALID; }
int SetBkMode(HDC dc, int mode) { return dc ? std::exchange(dc->BkMode, mode) : 0; }

// The font's height is passed as it stands; a weight of FW_BOLD or more counts as bold.
TTextStyle TextStyleOf(HDC dc) { return TTextStyle{dc->Font->Height, dc->Font->Weight >= FW_BOLD}; }

// Works only on surface contexts. The text is taken by length and need not be terminated, and
// OPAQUE mode draws the background in BkColor.
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
  if (!dc || !text || length < 0 || !dc->Surface()) return 0;
  dc->Station().Text().Draw(*dc->Surface(), x, y, std::string(text, size_t(length)), TextStyleOf(dc),
                            dc->TextColor, dc->BkMode == OPAQUE, dc->BkColor);
  return 1;
}

// Works on any context, surface or memory.
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, TSize* size) {
  if (!dc || !text || !size || length < 0) return 0;
  *size = dc->Station().Text().Measure(std::string(text, size_t(length)), TextStyleOf(dc));
  return 1;
}

void OutputDebugStringA(const char* text) {
  // Writes to stderr only when the TALVO_DEBUG environment variable is set.
  if (std::getenv("TALVO_DEBUG") && text) std::fputs(text, stderr);
}
