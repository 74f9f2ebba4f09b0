// The menu button under the mouse: every move redraws the buttons of the
// shown screen, the hovered one from the sheet's highlighted half, and a
// change of the hovered button plays the hover sound.
#include "shell/MenuScreens.h"
#include "sound/Sound.h"

namespace {
constexpr LONG kHoverVolume = -1000;
}

void TFormMain::HighlightMenuButton(int x, int y) {
  const TMenuScreen* screen = MenuScreenOf(GameState);
  if (!screen || !PrimarySurface) return;
  const int32_t under = MenuButtonAt(x, y, screen->Buttons);
  int32_t& hovered = HoverIndex[screen->Slot];
  if (under != NoIndex && under != hovered) PlaySoundBuffer(HoverSound, SoundWindow, 0, 0, 0, kHoverVolume);
  hovered = under;
  IDirectDrawSurface* sheet = this->*screen->Bitmap;
  for (int i = 0; i < screen->Buttons; ++i) {
    TRect source = ButtonSource(i, i == under);
    if (FAILED(PrimarySurface->BltFast(kButtonLeft, DWORD(ButtonTop(i)), sheet, &source,
                                       DDBLTFAST_SRCCOLORKEY)))
      Close();
  }
}
