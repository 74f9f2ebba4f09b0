// DirectDraw start-up and the bitmap-to-surface routines.
#pragma once
#include "platform/DDraw.h"
#include "platform/Gdi.h"

class TFormMain;

bool InitDirectDraw(IDirectDraw** directDraw, IDirectDrawSurface** primary,
                    IDirectDrawSurface** back, TFormMain* form);
// The bitmap file at `path`, at its own size when width and height are 0; null when it cannot be read.
HBITMAP LoadBitmapFile(const char* path, int width = 0, int height = 0);
IDirectDrawSurface* LoadBitmapSurface(IDirectDraw* directDraw, const char* path, int width, int height);
HRESULT CopyBitmapToSurface(IDirectDrawSurface* surface, HBITMAP bitmap, int x, int y, int width,
                            int height);
DWORD MatchSurfaceColor(IDirectDrawSurface* surface, COLORREF colour);
HRESULT SetSurfaceColorKey(IDirectDrawSurface* surface, COLORREF colour);
