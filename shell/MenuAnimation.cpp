// The slide between two menu screens, drawn straight on the visible surface:
// the old buttons leave over the left edge, a pause on the bare background,
// then the new buttons unroll one by one, each with a click. It blocks the
// thread and pumps no messages until it is done.
#include <algorithm>
#include "display/Utility.h"
#include "shell/MenuScreens.h"
#include "sound/Sound.h"

namespace {

constexpr DWORD kKeyed = DDBLTFAST_SRCCOLORKEY;
constexpr DWORD kPlain = DDBLTFAST_NOCOLORKEY;
constexpr LONG kClickVolume = 1000;

class TMenuSlider {
 public:
  explicit TMenuSlider(TFormMain& form) : form_(form), screen_(form.PrimarySurface) {}

  void SlideOut(const TMenuScreen& old) {
    IDirectDrawSurface* sheet = form_.*old.Bitmap;
    for (int x : {20, 10}) {
      Background();
      HRESULT last = DD_OK;
      for (int i = 0; i < old.Buttons; ++i) {
        TRect r = ButtonSource(i, false);
        last = screen_->BltFast(DWORD(x), DWORD(ButtonTop(i)), sheet, &r, kKeyed);
      }
      CloseOnError(last);
      Sleep(1);
    }
    for (int s = 0; s <= 150; s += 10) {
      Background();
      HRESULT last = DD_OK;
      for (int i = 0; i < old.Buttons; ++i) {
        TRect r = ButtonSource(i, false);
        r.Left = s;
        last = screen_->BltFast(0, DWORD(ButtonTop(i)), sheet, &r, kKeyed);
      }
      CloseOnError(last);
      Sleep(1);
    }
  }

  void Pause() {
    Background();
    Sleep(100);
    Background();
  }

  void UnrollIn(const TMenuScreen& next) {
    IDirectDrawSurface* sheet = form_.*next.Bitmap;
    HRESULT last = DD_OK;
    for (int k = 0; k < next.Buttons; ++k) {
      const DWORD top = DWORD(ButtonTop(k));
      for (int d = kButtonHeight - 1; d > 0; d -= 15) {
        TRect part = ButtonSource(k, false);
        part.Top += d;
        screen_->BltFast(kButtonLeft, top, sheet, &part, kPlain);
        Sleep(1);
      }
      // The background strip under the button: 67 * (k + 2) rows down, and at
      // least to the button's bottom row, so that no unrolled row stays where
      // the lower buttons are transparent.
      const int bottom = std::max(kButtonHeight * (k + 2), ButtonTop(k) + kButtonHeight);
      TRect under = MakeRect(kButtonLeft, ButtonTop(k), kButtonLeft + kButtonWidth, bottom);
      screen_->BltFast(kButtonLeft, top, form_.lpDDSBG1Bit, &under, kPlain);
      TRect whole = ButtonSource(k, false);
      last = screen_->BltFast(kButtonLeft, top, sheet, &whole, kKeyed);
      PlaySoundBuffer(form_.ClickSound, form_.SoundWindow, 0, 0, 0, kClickVolume);
    }
    CloseOnError(last);
  }

 private:
  void Background() {
    TRect all = MakeRect(0, 0, kScreenWidth, kScreenHeight);
    screen_->BltFast(0, 0, form_.lpDDSBG1Bit, &all, kPlain);
  }
  // A drawing failure asks the form to close; the loop goes on until a real stop.
  void CloseOnError(HRESULT result) {
    if (FAILED(result)) form_.Close();
  }

  TFormMain& form_;
  IDirectDrawSurface* screen_;
};

}  // namespace

void TFormMain::AnimateMenuChange(char transition) {
  const TMenuSlide* slide = MenuSlideOf(transition);
  if (!slide || !PrimarySurface) return;
  TMenuSlider slider(*this);
  if (slide->From) slider.SlideOut(*slide->From);
  slider.Pause();
  slider.UnrollIn(*slide->To);
  // The new screen answers a click on the button under the pointer, even
  // before the mouse moves; nothing is highlighted until it does.
  HoverIndex[slide->To->Slot] = MenuButtonAt(CursorPos.x, CursorPos.y, slide->To->Buttons);
}
