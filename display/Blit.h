// The guarded blit that all game drawing goes through. BltFast draws nothing
// when a rectangle does not lie wholly inside both surfaces, so no caller can
// read or write outside a surface.
#pragma once
#include "platform/DDraw.h"

class TFormMain;

// BltFast repeated at once for as long as the target answers "still drawing";
// the final answer is returned. A negative position fails like any other
// position outside the target.
HRESULT GuardedBlt(IDirectDrawSurface* target, int x, int y, IDirectDrawSurface* source,
                   const TRect& rect, DWORD flags);

// The frame routines' form: false when the caller must stop, after restoring
// the display when the surface was lost.
bool FrameBlt(TFormMain& form, int x, int y, IDirectDrawSurface* source, const TRect& rect,
              DWORD flags);
