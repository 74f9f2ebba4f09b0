/*
 * Sets up full-screen exclusive DirectDraw with a flipping primary surface and one attached back
 * buffer, and loads bitmap files into off-screen surfaces through GDI. A colour key is found by
 * writing the wanted colour into a surface's top-left pixel through GDI, reading that pixel back
 * through a lock in the surface's own format, and then putting the old pixel back.
 * SetSurfaceColorKey uses the value it reads as both ends of the key range.
 */
#include "display/DirectDrawInit.h"
#include "display/Utility.h"
#include "shell/Talvodraw.h"

bool InitDirectDraw(IDirectDraw** directDraw, IDirectDrawSurface** primary,
                    IDirectDrawSurface** back, TFormMain* form) {
  // Each failing step returns false at once, and whatever was already created stays in the output
  // pointers.
  if (FAILED(DirectDrawCreate(nullptr, directDraw, nullptr))) return false;
  if (FAILED((*directDraw)->SetCooperativeLevel(form->Handle(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)))
    return false;
  if (FAILED((*directDraw)->SetDisplayMode(kScreenWidth, kScreenHeight, kScreenBits))) return false;
  DDSURFACEDESC desc;
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  desc.dwBackBufferCount = 1;
  if (FAILED((*directDraw)->CreateSurface(&desc, primary, nullptr))) return false;
  DDSCAPS caps;
  caps.dwCaps = DDSCAPS_BACKBUFFER;
  if (FAILED((*primary)->GetAttachedSurface(&caps, back))) return false;
  return true;
}

HBITMAP LoadBitmapFile(const char* path, int width, int height) {
  return static_cast<HBITMAP>(
      LoadImageA(nullptr, path, IMAGE_BITMAP, width, height, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

IDirectDrawSurface* LoadBitmapSurface(IDirectDraw* directDraw, const char* path, int width, int height) {
  if (!directDraw) return nullptr;
  HBITMAP bitmap = LoadBitmapFile(path, width, height);
  if (!bitmap) return nullptr;
  BITMAP info;
  GetObjectA(bitmap, sizeof info, &info);
  DDSURFACEDESC desc;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  desc.dwWidth = DWORD(info.bmWidth);
  desc.dwHeight = DWORD(info.bmHeight);
  IDirectDrawSurface* surface = nullptr;
  if (FAILED(directDraw->CreateSurface(&desc, &surface, nullptr))) {
    DeleteObject(bitmap);
    return nullptr;
  }
  // Zero width and height copy the whole bitmap, stretched to the surface size, which here is the
  // bitmap's own size.
  CopyBitmapToSurface(surface, bitmap, 0, 0, 0, 0);
  DeleteObject(bitmap);
  return surface;
}

HRESULT CopyBitmapToSurface(IDirectDrawSurface* surface, HBITMAP bitmap, int x, int y, int width,
                            int height) {
  if (!bitmap || !surface) return E_FAIL;
  // Restore runs first so that a lost surface can be written to again.
  surface->Restore();
  HDC memory = CreateCompatibleDC(nullptr);
  if (!memory) OutputDebugStringA("createcompatible dc failed\n");
  SelectObject(memory, bitmap);
  BITMAP info;
  GetObjectA(bitmap, sizeof info, &info);
  if (width == 0) width = info.bmWidth;
  if (height == 0) height = info.bmHeight;
  DDSURFACEDESC desc;
  surface->GetSurfaceDesc(&desc);
  HDC dc = nullptr;
  HRESULT result = surface->GetDC(&dc);
  if (SUCCEEDED(result)) {
    // The source rectangle (x, y, width, height) of the bitmap is stretched over the whole
    // surface, not placed at a position in it.
    StretchBlt(dc, 0, 0, int(desc.dwWidth), int(desc.dwHeight), memory, x, y, width, height, SRCCOPY);
    surface->ReleaseDC(dc);
  }
  DeleteDC(memory);
  return result;
}

DWORD MatchSurfaceColor(IDirectDrawSurface* surface, COLORREF colour) {
  DWORD result = 0xFFFFFFFF;
  COLORREF saved = CLR_INVALID;
  HDC dc = nullptr;
  if (colour != CLR_INVALID && SUCCEEDED(surface->GetDC(&dc))) {
    saved = GetPixel(dc, 0, 0);
    SetPixel(dc, 0, 0, colour);
    surface->ReleaseDC(dc);
  }
  DDSURFACEDESC desc;
  HRESULT locked;
  while ((locked = surface->Lock(nullptr, &desc, 0, nullptr)) == DDERR_WASSTILLDRAWING) {
  }
  if (SUCCEEDED(locked)) {
    // The first pixel, read whole (a surface narrower than 32 bits keeps
    // only its own bits).
    const auto* bytes = static_cast<const uint8_t*>(desc.lpSurface);
    const DWORD bits = desc.ddpfPixelFormat.dwRGBBitCount;
    // For example, on a 16-bit surface the two low bytes make the value and the mask (1 << 16) - 1
    // keeps them; on a 32-bit surface all four bytes are read.
    result = bytes[0] | (DWORD(bytes[1]) << 8);
    if (bits >= 32) result |= (DWORD(bytes[2]) << 16) | (DWORD(bytes[3]) << 24);
    if (bits < 32) result &= (DWORD(1) << bits) - 1;
    surface->Unlock(nullptr);
  }
  // The saved pixel is written back so that matching leaves the image as it was.
  if (colour != CLR_INVALID && SUCCEEDED(surface->GetDC(&dc))) {
    SetPixel(dc, 0, 0, saved);
    surface->ReleaseDC(dc);
  }
  return result;
}

HRESULT SetSurfaceColorKey(IDirectDrawSurface* surface, COLORREF colour) {
  DDCOLORKEY key;
  key.dwColorSpaceLowValue = MatchSurfaceColor(surface, colour);
  key.dwColorSpaceHighValue = key.dwColorSpaceLowValue;
  return surface->SetColorKey(DDCKEY_SRCBLT, &key);
}
