// DirectDraw start-up and the bitmap-to-surface routines.
#pragma once
#include "platform/DDraw.h"
#include "platform/Gdi.h"

class TFormMain;

bool InitDirectDraw(IDirectDraw** directDraw, IDirectDrawSurface** primary,
                    IDirectDrawSurface** back, TFormMain* form);
IDirectDrawSurface* LoadBitmapSurface(IDirectDraw* directDraw, const char* path, int width, int height);
HRESULT CopyBitmapToSurface(IDirectDrawSurface* surface, HBITMAP bitmap, int x, int y, int width,
                            int height);
DWORD MatchSurfaceColor(IDirectDrawSurface* surface, COLORREF colour);
HRESULT SetSurfaceColorKey(IDirectDrawSurface* surface, COLORREF colour);
