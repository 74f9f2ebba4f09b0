/*
 * Implements an in-memory DirectDraw in which each surface holds width times height 16-bit RGB 565
 * pixels in one row-major vector. The DirectDraw object creates a primary surface, which may carry
 * one attached back buffer and which it registers as the station's front, and plain off-screen
 * surfaces. BltFast, Lock/Unlock and GetDC/ReleaseDC write the pixels and set dirty_. Flip swaps
 * the primary's pixels with its back buffer's and presents through the host, and ReleaseDC on the
 * front surface calls the station's PresentIfDirty. The required order is SetCooperativeLevel with
 * exclusive full-screen, then SetDisplayMode, then CreateSurface for the primary.
 */
#include "platform/DDraw.h"
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "platform/Gdi.h"
#include "platform/Host.h"
#include "platform/Station.h"

// --- surfaces ----------------------------------------------------------------

IDirectDrawSurface::IDirectDrawSurface(TStation& station, int width, int height, DWORD caps)
    : station_(station),
      width_(width),
      height_(height),
      caps_(caps),
      pixels_(size_t(width) * size_t(height), 0) {}

// Frees any open device context and drops the back buffer's single reference. It clears the
// station's front pointer when that pointer names this surface, so the station is not left holding
// a freed surface.
IDirectDrawSurface::~IDirectDrawSurface() {
  delete dc_;
  if (back_) back_->Release();
  if (station_.Front() == this) station_.SetFront(nullptr);
}

// The count starts at 1 and the destructor is private, so this is the only way to free a surface.
unsigned long IDirectDrawSurface::Release() {
  unsigned long left = --refs_;
  if (left == 0) delete this;
  return left;
}

// Each call uses up one of the counted answers set by SetStillDrawing. BltFast, Flip and Lock
// share the count: SetStillDrawing(2) makes the next two of them fail and the third proceed.
bool IDirectDrawSurface::StillDrawing() {
  if (stillDrawing_ <= 0) return false;
  --stillDrawing_;
  return true;
}

// Reads and clears the flag, so each change is reported once.
bool IDirectDrawSurface::TakeDirty() {
  bool d = dirty_;
  dirty_ = false;
  return d;
}

HRESULT IDirectDrawSurface::IsLost() const { return lost_ ? DDERR_SURFACELOST : DD_OK; }

// Clears the lost flag on this surface and its back buffer and leaves the pixels as they were.
HRESULT IDirectDrawSurface::Restore() {
  lost_ = false;
  if (back_) back_->lost_ = false;
  return DD_OK;
}

namespace {

// The rectangle must be non-empty and lie within w by h, with Right and Bottom exclusive. On a 640
// x 480 source {0, 0, 640, 480} passes and {0, 0, 641, 480} fails.
bool ValidSourceRect(const TRect& r, int w, int h) {
  return r.Left < r.Right && r.Top < r.Bottom && r.Left >= 0 && r.Top >= 0 && r.Right <= w &&
         r.Bottom <= h;
}

// Pitches are counted in pixels; each row copies w * 2 bytes.
void CopyRows(uint16_t* dst, int dstPitch, const uint16_t* src, int srcPitch, int w, int h) {
  for (int row = 0; row < h; ++row)
    std::memcpy(dst + size_t(row) * dstPitch, src + size_t(row) * srcPitch, size_t(w) * 2);
}

// One row with a single key colour: eight pixels at a time where SSE2 is there.
void CopyRowKeyedOne(uint16_t* d, const uint16_t* s, int w, uint16_t key) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i k = _mm_set1_epi16(short(key));
  for (; i + 8 <= w; i += 8) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    // keep is all ones in each lane whose source pixel equals the key. Those lanes keep the
    // destination pixel and the others take the source pixel.
    const __m128i keep = _mm_cmpeq_epi16(src, k);
    const __m128i out = _mm_or_si128(_mm_and_si128(keep, dst), _mm_andnot_si128(keep, src));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
#endif
  // Handles the pixels left over after the eight-pixel steps, or every pixel without SSE2. A width
  // of 20 takes 16 in two vector steps and 4 here.
  for (; i < w; ++i)
    if (s[i] != key) d[i] = s[i];
}

// Source pixels from low to high inclusive are left undrawn. A one-value key takes the vector
// path.
void CopyRowsKeyed(uint16_t* dst, int dstPitch, const uint16_t* src, int srcPitch, int w, int h,
                   uint16_t low, uint16_t high) {
  for (int row = 0; row < h; ++row) {
    uint16_t* d = dst + size_t(row) * dstPitch;
    const uint16_t* s = src + size_t(row) * srcPitch;
    if (low == high) {
      CopyRowKeyedOne(d, s, w, low);
      continue;
    }
    for (int i = 0; i < w; ++i) {
      uint16_t p = s[i];
      if (p < low || p > high) d[i] = p;
    }
  }
}

}  // namespace

// The checks run in order: null source, lost surfaces, the still-drawing count, then the
// rectangles. A blit that later fails its rectangle checks has still used up one still-drawing
// answer.
HRESULT IDirectDrawSurface::BltFast(DWORD x, DWORD y, IDirectDrawSurface* source,
                                    const TRect* sourceRect, DWORD flags) {
  if (!source) return DDERR_INVALIDPARAMS;
  if (lost_ || source->lost_) return DDERR_SURFACELOST;
  if (StillDrawing()) return DDERR_WASSTILLDRAWING;
  // A null rectangle means the whole source.
  TRect r = sourceRect ? *sourceRect : TRect{0, 0, source->width_, source->height_};
  if (!ValidSourceRect(r, source->width_, source->height_)) return DDERR_INVALIDRECT;
  const int w = r.Width(), h = r.Height();
  // The sums are taken in 64 bits so that a very large DWORD x or y cannot wrap round past the
  // bound.
  if (uint64_t(x) + uint64_t(w) > uint64_t(width_) || uint64_t(y) + uint64_t(h) > uint64_t(height_))
    return DDERR_INVALIDRECT;

  const uint16_t* src = source->pixels_.data() + size_t(r.Top) * source->width_ + r.Left;
  std::vector<uint16_t> copy;
  // After this copy the temporary buffer is packed, so the source pitch becomes w.
  if (source == this) {  // overlapping blit within one surface: copy the source first
    copy.resize(size_t(w) * h);
    CopyRows(copy.data(), w, src, width_, w, h);
    src = copy.data();
  }
  const int srcPitch = source == this ? w : source->width_;
  uint16_t* dst = pixels_.data() + size_t(y) * width_ + x;
  // The key applies only when the flag is given and the source has a key set; otherwise the blit
  // is a plain copy.
  if ((flags & DDBLTFAST_SRCCOLORKEY) && source->keyed_) {
    // The high bound is capped at 0xFFFF because pixels have 16 bits: a high value of 0x1FFFF
    // skips every pixel from low upward.
    CopyRowsKeyed(dst, width_, src, srcPitch, w, h, uint16_t(source->key_.dwColorSpaceLowValue),
                  uint16_t(std::min<DWORD>(source->key_.dwColorSpaceHighValue, 0xFFFF)));
  } else {
    CopyRows(dst, width_, src, srcPitch, w, h);
  }
  dirty_ = true;
  return DD_OK;
}

// The target and flags are ignored. After the swap the back buffer holds the picture that was
// shown before. dirty_ is cleared because the host presents the new picture at once.
HRESULT IDirectDrawSurface::Flip(IDirectDrawSurface*, DWORD) {
  if (!back_) return DDERR_INVALIDPARAMS;
  if (lost_ || back_->lost_) return DDERR_SURFACELOST;
  if (StillDrawing()) return DDERR_WASSTILLDRAWING;
  pixels_.swap(back_->pixels_);
  dirty_ = false;
  station_.Host().Present(*this, true);
  return DD_OK;
}

// The output is nulled first so that a failure leaves it null. Only the back buffer can be asked
// for, and no reference is added to it.
HRESULT IDirectDrawSurface::GetAttachedSurface(const DDSCAPS* caps, IDirectDrawSurface** attached) {
  if (!attached) return DDERR_INVALIDPARAMS;
  *attached = nullptr;
  if (!caps || !(caps->dwCaps & DDSCAPS_BACKBUFFER) || !back_) return DDERR_INVALIDPARAMS;
  *attached = back_;
  return DD_OK;
}

// Only one device context may be open at a time, and it draws straight into this surface's pixels.
HRESULT IDirectDrawSurface::GetDC(HDC* dc) {
  if (!dc) return DDERR_INVALIDPARAMS;
  *dc = nullptr;
  if (lost_) return DDERR_SURFACELOST;
  if (dc_) return DDERR_DCALREADYCREATED;
  dc_ = new TDC(station_, this);
  *dc = dc_;
  return DD_OK;
}

// Only the context given by GetDC is accepted. Releasing it on the front surface passes the change
// to the station, so GDI drawing there can show without a Flip.
HRESULT IDirectDrawSurface::ReleaseDC(HDC dc) {
  if (!dc || dc != dc_) return DDERR_INVALIDPARAMS;
  delete dc_;
  dc_ = nullptr;
  dirty_ = true;
  if (station_.Front() == this) station_.PresentIfDirty();
  return DD_OK;
}

// The rectangle, flags and event are ignored: the caller always gets the whole surface, with a
// pitch of width * 2 bytes.
HRESULT IDirectDrawSurface::Lock(const TRect*, DDSURFACEDESC* desc, DWORD, void*) {
  if (!desc) return DDERR_INVALIDPARAMS;
  if (lost_) return DDERR_SURFACELOST;
  if (StillDrawing()) return DDERR_WASSTILLDRAWING;
  GetSurfaceDesc(desc);
  desc->lpSurface = pixels_.data();
  locked_ = true;
  return DD_OK;
}

HRESULT IDirectDrawSurface::Unlock(void*) {
  if (!locked_) return DDERR_NOTLOCKED;
  locked_ = false;
  dirty_ = true;
  return DD_OK;
}

// Only source-blit keys are accepted; a null key removes the key.
HRESULT IDirectDrawSurface::SetColorKey(DWORD flags, const DDCOLORKEY* key) {
  if (!(flags & DDCKEY_SRCBLT)) return DDERR_INVALIDPARAMS;
  if (!key) {
    keyed_ = false;
    return DD_OK;
  }
  key_ = *key;
  keyed_ = true;
  return DD_OK;
}

// Resets the whole description, dwSize included. A width of 640 gives lPitch 1280, and the masks
// describe 5-6-5 red, green and blue.
HRESULT IDirectDrawSurface::GetSurfaceDesc(DDSURFACEDESC* desc) {
  if (!desc) return DDERR_INVALIDPARAMS;
  *desc = DDSURFACEDESC{};
  desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  desc->dwWidth = DWORD(width_);
  desc->dwHeight = DWORD(height_);
  desc->lPitch = LONG(width_ * 2);
  desc->ddsCaps.dwCaps = caps_;
  desc->ddpfPixelFormat = DDPIXELFORMAT{16, 0xF800, 0x07E0, 0x001F};
  if (keyed_) desc->ddckCKSrcBlt = key_;
  return DD_OK;
}

// --- the DirectDraw object ----------------------------------------------------

HRESULT IDirectDraw::SetCooperativeLevel(HWND window, DWORD flags) {
  // Exclusive mode needs both flags. Any other call clears it, and SetDisplayMode then fails.
  if (!window) return DDERR_INVALIDPARAMS;
  exclusive_ = (flags & DDSCL_EXCLUSIVE) && (flags & DDSCL_FULLSCREEN);
  return DD_OK;
}

// Only the mode in DisplayMode.h is accepted.
HRESULT IDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bits) {
  if (!exclusive_) return DDERR_NOEXCLUSIVEMODE;
  if (width != DWORD(kDisplayWidth) || height != DWORD(kDisplayHeight) || bits != DWORD(kDisplayBits))
    return DDERR_UNSUPPORTEDMODE;
  modeSet_ = true;
  return DD_OK;
}

HRESULT IDirectDraw::CreateSurface(const DDSURFACEDESC* desc, IDirectDrawSurface** surface, void*) {
  if (!desc || !surface) return DDERR_INVALIDPARAMS;
  *surface = nullptr;
  // Caps are read only when DDSD_CAPS is set.
  const DWORD caps = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps : 0;
  // The primary is always display-sized and replaces the station's front on every creation. A back
  // buffer is attached when FLIP is set and a count of at least one is given; a larger count still
  // gives one.
  if (caps & DDSCAPS_PRIMARYSURFACE) {
    if (!modeSet_) return DDERR_NOEXCLUSIVEMODE;
    auto* primary =
        new IDirectDrawSurface(station_, kDisplayWidth, kDisplayHeight, caps | DDSCAPS_FRONTBUFFER);
    if ((caps & DDSCAPS_FLIP) && (desc->dwFlags & DDSD_BACKBUFFERCOUNT) && desc->dwBackBufferCount >= 1)
      primary->back_ = new IDirectDrawSurface(station_, kDisplayWidth, kDisplayHeight, DDSCAPS_BACKBUFFER);
    station_.SetFront(primary);
    *surface = primary;
    return DD_OK;
  }
  // An off-screen surface needs both size flags and sides from 1 to 16384.
  if (!(desc->dwFlags & DDSD_WIDTH) || !(desc->dwFlags & DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
  if (desc->dwWidth == 0 || desc->dwHeight == 0 || desc->dwWidth > 16384 || desc->dwHeight > 16384)
    return DDERR_INVALIDPARAMS;
  *surface = new IDirectDrawSurface(station_, int(desc->dwWidth), int(desc->dwHeight), caps);
  return DD_OK;
}

unsigned long IDirectDraw::Release() {
  unsigned long left = --refs_;
  if (left == 0) delete this;
  return left;
}

// The GUID is ignored; creation fails unless there is a current station whose host opens the
// display.
HRESULT DirectDrawCreate(void*, IDirectDraw** directDraw, void*) {
  if (!directDraw) return DDERR_INVALIDPARAMS;
  *directDraw = nullptr;
  TStation* station = TStation::Current();
  if (!station || !station->Host().OpenDisplay()) return DDERR_NODIRECTDRAWHW;
  *directDraw = new IDirectDraw(*station);
  return DD_OK;
}
