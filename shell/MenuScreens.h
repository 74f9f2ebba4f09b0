// The menu screens: which bitmap and how many buttons each shows, where the
// buttons stand, and the slide transitions between screens.
#pragma once
#include <functional>
#include "shell/Talvodraw.h"

// One screen: its slot in TFormMain::HoverIndex, its button sheet, its buttons.
struct TMenuScreen {
  int Slot;
  IDirectDrawSurface* TFormMain::*Bitmap;
  int Buttons;
};

// A slide from one screen (none for the first entry) to another.
struct TMenuSlide {
  const TMenuScreen* From;
  const TMenuScreen* To;
};

// The screen of a menu state (2, 4, ... 14); null in any other state.
const TMenuScreen* MenuScreenOf(uint8_t state);
// The slide of a transition code; null for an unknown code.
const TMenuSlide* MenuSlideOf(char transition);

// Button i of a sheet stands at (kButtonLeft, ButtonTop(i)) on the screen.
constexpr int kButtonLeft = 20;
constexpr int kButtonWidth = 160;
constexpr int kButtonHeight = 67;
constexpr int ButtonTop(int i) { return 40 + 77 * i; }
// The normal half (x 0..159) or the highlighted half (x 161..319) of button i.
TRect ButtonSource(int i, bool highlighted);
// The button whose hover box holds (x, y), edges included, or NoIndex.
int32_t MenuButtonAt(int x, int y, int buttons);

// Runs one step of a screen change; an error it raises is shown in the
// game's message box and the change goes on.
void RunMenuStep(TFormMain& form, const std::function<void()>& step);
// One slide between two menu screens: the state `via` while it runs, the
// steps `before` and `after` it (each through RunMenuStep, when given), then
// the state `to`.
void SlideMenu(TFormMain& form, uint8_t via, char transition, uint8_t to,
               const std::function<void()>& before = nullptr, const std::function<void()>& after = nullptr);
