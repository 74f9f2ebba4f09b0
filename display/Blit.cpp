/*
 * Every game blit passes one guard: a null target or a negative position fails early, and a busy
 * target is retried until it answers.
 */
#include "display/Blit.h"
#include "shell/Talvodraw.h"

HRESULT GuardedBlt(IDirectDrawSurface* target, int x, int y, IDirectDrawSurface* source,
                   const TRect& rect, DWORD flags) {
  if (!target) return DDERR_INVALIDPARAMS;
  if (x < 0 || y < 0) return DDERR_INVALIDRECT;
  HRESULT result;
  do {
    result = target->BltFast(DWORD(x), DWORD(y), source, &rect, flags);
  } while (result == DDERR_WASSTILLDRAWING);
  return result;
}

bool FrameBlt(TFormMain& form, int x, int y, IDirectDrawSurface* source, const TRect& rect,
              DWORD flags) {
  const HRESULT result = GuardedBlt(form.BackSurface, x, y, source, rect, flags);
  // Restoring after a lost surface still returns false for this blit, so the frame routine stops.
  if (result == DDERR_SURFACELOST) form.RestoreAll();
  return SUCCEEDED(result);
}
