// DirectDraw as the game uses it: a display of 640 x 480 x 16, a primary
// surface with one back buffer, off-screen surfaces, fast blits with an
// optional source colour key, flips, device contexts, locks and restores.
// Pixels are RGB 565. There is no clipper: a blit whose rectangle is empty,
// inverted or not wholly inside both surfaces fails and draws nothing.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/DisplayMode.h"
#include "platform/WinTypes.h"

class TDC;
using HDC = TDC*;
class TStation;

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = HRESULT(0x80004005u);
constexpr HRESULT DDERR_INVALIDPARAMS = HRESULT(0x80070057u);
constexpr HRESULT DDERR_INVALIDRECT = HRESULT(0x88760096u);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = HRESULT(0x887600E1u);
constexpr HRESULT DDERR_SURFACELOST = HRESULT(0x887601C2u);
constexpr HRESULT DDERR_WASSTILLDRAWING = HRESULT(0x8876021Cu);
constexpr HRESULT DDERR_UNSUPPORTEDMODE = HRESULT(0x8876024Eu);
constexpr HRESULT DDERR_DCALREADYCREATED = HRESULT(0x8876026Cu);
constexpr HRESULT DDERR_NOTLOCKED = HRESULT(0x887602E6u);
constexpr HRESULT DDERR_NODIRECTDRAWHW = HRESULT(0x88760253u);

constexpr DWORD DDSD_CAPS = 0x1, DDSD_HEIGHT = 0x2, DDSD_WIDTH = 0x4, DDSD_PITCH = 0x8,
                DDSD_BACKBUFFERCOUNT = 0x20, DDSD_PIXELFORMAT = 0x1000;
constexpr DWORD DDSCAPS_BACKBUFFER = 0x4, DDSCAPS_COMPLEX = 0x8, DDSCAPS_FLIP = 0x10,
                DDSCAPS_FRONTBUFFER = 0x20, DDSCAPS_OFFSCREENPLAIN = 0x40,
                DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr DWORD DDSCL_FULLSCREEN = 0x1, DDSCL_EXCLUSIVE = 0x10;
constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x0, DDBLTFAST_SRCCOLORKEY = 0x1;
constexpr DWORD DDCKEY_SRCBLT = 0x8;
constexpr DWORD DDLOCK_WAIT = 0x1;

struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue = 0;
  DWORD dwColorSpaceHighValue = 0;
};
struct DDPIXELFORMAT {
  DWORD dwRGBBitCount = 0;
  DWORD dwRBitMask = 0, dwGBitMask = 0, dwBBitMask = 0;
};
struct DDSCAPS {
  DWORD dwCaps = 0;
};
struct DDSURFACEDESC {
  DWORD dwSize = sizeof(DDSURFACEDESC);
  DWORD dwFlags = 0;
  DWORD dwHeight = 0;
  DWORD dwWidth = 0;
  LONG lPitch = 0;  // bytes per row
  DWORD dwBackBufferCount = 0;
  void* lpSurface = nullptr;
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS ddsCaps;
};

class IDirectDraw;

class IDirectDrawSurface {
 public:
  IDirectDrawSurface(TStation& station, int width, int height, DWORD caps);
  IDirectDrawSurface(const IDirectDrawSurface&) = delete;
  IDirectDrawSurface& operator=(const IDirectDrawSurface&) = delete;

  HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, const TRect* sourceRect,
                  DWORD flags);
  HRESULT Flip(IDirectDrawSurface* target, DWORD flags);
  HRESULT GetAttachedSurface(const DDSCAPS* caps, IDirectDrawSurface** attached);
  HRESULT GetDC(HDC* dc);
  HRESULT ReleaseDC(HDC dc);
  HRESULT Lock(const TRect* rect, DDSURFACEDESC* desc, DWORD flags, void* event);
  HRESULT Unlock(void* memory);
  HRESULT SetColorKey(DWORD flags, const DDCOLORKEY* key);
  HRESULT GetSurfaceDesc(DDSURFACEDESC* desc);
  HRESULT Restore();
  HRESULT IsLost() const;
  // Drops one reference; the last one frees the surface (and an attached back buffer).
  unsigned long Release();

  // Direct access for the layer and the tests.
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint16_t* Pixels() { return pixels_.data(); }
  const uint16_t* Pixels() const { return pixels_.data(); }
  uint16_t Pixel(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
  bool HasColorKey() const { return keyed_; }
  // Marks the surface lost (the display was taken away); drawing then fails.
  void SetLost(bool lost) { lost_ = lost; }
  // A test can make the next n blits answer "still drawing".
  void SetStillDrawing(int n) { stillDrawing_ = n; }
  bool TakeDirty();
  void MarkDirty() { dirty_ = true; }
  TStation& Station() { return station_; }

 private:
  ~IDirectDrawSurface();
  bool StillDrawing();

  TStation& station_;
  int width_, height_;
  DWORD caps_;
  std::vector<uint16_t> pixels_;
  bool keyed_ = false;
  DDCOLORKEY key_;
  bool lost_ = false;
  bool locked_ = false;
  bool dirty_ = false;
  int stillDrawing_ = 0;
  unsigned long refs_ = 1;
  TDC* dc_ = nullptr;
  IDirectDrawSurface* back_ = nullptr;  // the attached back buffer of a primary
  friend class IDirectDraw;
};

class IDirectDraw {
 public:
  explicit IDirectDraw(TStation& station) : station_(station) {}
  HRESULT SetCooperativeLevel(HWND window, DWORD flags);
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel);
  HRESULT CreateSurface(const DDSURFACEDESC* desc, IDirectDrawSurface** surface, void* outer);
  unsigned long Release();

 private:
  TStation& station_;
  bool exclusive_ = false;
  bool modeSet_ = false;
  unsigned long refs_ = 1;
};

HRESULT DirectDrawCreate(void* guid, IDirectDraw** directDraw, void* outer);

// RGB 565 from and to a COLORREF.
inline uint16_t PackRGB565(COLORREF c) {
  return uint16_t(((GetRValue(c) >> 3) << 11) | ((GetGValue(c) >> 2) << 5) | (GetBValue(c) >> 3));
}
inline COLORREF UnpackRGB565(uint16_t p) {
  int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
  return RGB((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}
