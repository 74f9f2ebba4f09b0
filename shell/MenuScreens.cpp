// The table of menu screens and of the slides between them.
#include "shell/MenuScreens.h"
#include <exception>
#include "display/Utility.h"

namespace {

// Each screen has its hover slot, its sheet and its button count. The name screen and the host
// set-up share a sheet and two buttons, but their slots differ, so each keeps its own hovered
// button. With 5 buttons, the last stands at ButtonTop(4) = 348 and ends at 415.
const TMenuScreen kMainMenu{miMainMenu, &TFormMain::lpDDSMainMenuBit, 5};
const TMenuScreen kSinglePlayerMenu{miSinglePlayerMenu, &TFormMain::lpDDSSinglePlayerMenuBit, 4};
const TMenuScreen kMultiPlayerMenu{miMultiPlayerMenu, &TFormMain::lpDDSMultiPlayerMenuBit, 3};
const TMenuScreen kNameScreen{miNameScreen, &TFormMain::lpDDSConfirmMenuBit, 2};
const TMenuScreen kLanMenu{miLanMenu, &TFormMain::lpDDSLANMenuBit, 5};
const TMenuScreen kHostSetup{miHostSetup, &TFormMain::lpDDSConfirmMenuBit, 2};
const TMenuScreen kLobby{miLobby, &TFormMain::lpDDSWaitForStartMenuBit, 2};

struct TSlideEntry {
  char Code;
  TMenuSlide Slide;
};

// The entry of mtEnterMainMenu has no From, so AnimateMenuChange skips the slide-out and only
// pauses, then unrolls. The lookup is linear, so a code listed twice finds its first entry.
const TSlideEntry kSlides[] = {
    {mtEnterMainMenu, {nullptr, &kMainMenu}},
    {mtMainToSinglePlayer, {&kMainMenu, &kSinglePlayerMenu}},
    {mtSinglePlayerToMain, {&kSinglePlayerMenu, &kMainMenu}},
    {mtMainToMultiPlayer, {&kMainMenu, &kMultiPlayerMenu}},
    {mtMultiPlayerToMain, {&kMultiPlayerMenu, &kMainMenu}},
    {mtMainToNameScreen, {&kMainMenu, &kNameScreen}},
    {mtNameScreenToMain, {&kNameScreen, &kMainMenu}},
    {mtMultiPlayerToLan, {&kMultiPlayerMenu, &kLanMenu}},
    {mtLanToMultiPlayer, {&kLanMenu, &kMultiPlayerMenu}},
    {mtLanToHostSetup, {&kLanMenu, &kHostSetup}},
    {mtHostSetupToLan, {&kHostSetup, &kLanMenu}},
    {mtHostSetupToLobby, {&kHostSetup, &kLobby}},
    {mtLobbyToHostSetup, {&kLobby, &kHostSetup}},
};

}  // namespace

// The game states and the in-between states give null, which FormClick and HighlightMenuButton
// read as no buttons.
const TMenuScreen* MenuScreenOf(uint8_t state) {
  switch (state) {
    case gsMainMenu: return &kMainMenu;
    case gsSinglePlayerMenu: return &kSinglePlayerMenu;
    case gsMultiPlayerMenu: return &kMultiPlayerMenu;
    case gsPlayerName: return &kNameScreen;
    case gsLanGames: return &kLanMenu;
    case gsHostSetup: return &kHostSetup;
    case gsLobby: return &kLobby;
    default: return nullptr;
  }
}

const TMenuSlide* MenuSlideOf(char transition) {
  for (const TSlideEntry& e : kSlides)
    if (e.Code == transition) return &e.Slide;
  return nullptr;
}

// For button 2 the top is 134: the normal half is (0, 134, 160, 201) and the highlighted half is
// (161, 134, 320, 201). On the sheet the rows touch every 67 pixels, while on the screen they
// stand 77 apart.
TRect ButtonSource(int i, bool highlighted) {
  const int top = kButtonHeight * i;
  return highlighted ? MakeRect(161, top, 320, top + kButtonHeight)
                     : MakeRect(0, top, kButtonWidth, top + kButtonHeight);
}

// Both edges count, so x runs from 20 to 180. Button 0 covers y 40 to 107 and button 1 starts at
// 117, so y from 108 to 116 falls in the gap and gives NoIndex.
int32_t MenuButtonAt(int x, int y, int buttons) {
  if (x < kButtonLeft || x > kButtonLeft + kButtonWidth) return NoIndex;
  for (int i = 0; i < buttons; ++i)
    if (y >= ButtonTop(i) && y <= ButtonTop(i) + kButtonHeight) return i;
  return NoIndex;
}

// Only std::exception is caught; anything else leaves the screen change.
void RunMenuStep(TFormMain& form, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    ShowGameMessage(&form, e.what());
  }
}

// The state `to` is set even when a step failed, because RunMenuStep shows the error and returns.
void SlideMenu(TFormMain& form, uint8_t via, char transition, uint8_t to, const std::function<void()>& before,
               const std::function<void()>& after) {
  form.GameState = via;
  if (before) RunMenuStep(form, before);
  form.AnimateMenuChange(transition);
  if (after) RunMenuStep(form, after);
  form.GameState = to;
}
