// The click handler: the menu state machine, and in a game the selection
// (input/). A click carries no position: the menus act on the hovered
// button, the game on the cell under the last mouse position.
#include "input/Selection.h"
#include "shell/GameStart.h"
#include "shell/MenuClicks.h"
#include "shell/MenuScreens.h"

// In a game state the click goes to the selection alone. Otherwise the state's screen gives the
// hover slot, and that slot's hovered button (NoIndex when the pointer was on none) goes to the
// screen's handler. A state with no screen, such as the in-between states a slide sets, ignores
// the click.
void TFormMain::FormClick() {
  if (IsGameState(GameState)) {
    GameClick(*this);
    return;
  }
  const TMenuScreen* screen = MenuScreenOf(GameState);
  if (!screen) return;
  // HoverIndex is set by HighlightMenuButton on each mouse move and by AnimateMenuChange after
  // each slide, so it holds the button under the pointer as last seen.
  const int32_t button = HoverIndex[screen->Slot];
  switch (GameState) {
    case gsMainMenu: MainMenuClick(*this, button); break;
    case gsSinglePlayerMenu: SinglePlayerMenuClick(*this, button); break;
    case gsMultiPlayerMenu: MultiPlayerMenuClick(*this, button); break;
    case gsPlayerName: NameScreenClick(*this, button); break;
    case gsLanGames: LanMenuClick(*this, button); break;
    case gsHostSetup: HostSetupClick(*this, button); break;
    case gsLobby: LobbyClick(*this, button); break;
    default: break;
  }
}

// The caller sets gsToSinglePlayerMenu first. The state names the menu only once the slide has
// ended.
void TFormMain::EnterSinglePlayerMenu() {
  AnimateMenuChange(mtMainToSinglePlayer);
  GameState = gsSinglePlayerMenu;
}

void MainMenuClick(TFormMain& form, int32_t button) {
  switch (button) {
    case btMainSinglePlayer:
      // While the slide runs, the state names no screen, so hover and click find no buttons to act
      // on.
      form.GameState = gsToSinglePlayerMenu;
      form.EnterSinglePlayerMenu();
      break;
    case btMainMultiPlayer:
      SlideMenu(form, gsToMultiPlayerMenu, mtMainToMultiPlayer, gsMultiPlayerMenu);
      break;
    case btMainPlayerName:
      SlideMenu(form, gsToNameScreen, mtMainToNameScreen, gsPlayerName, nullptr,
                [&form] { form.ShowNameEdit(true); });
      break;
    case btMainQuit: form.StopProgram(); break;
    default: break;
  }
}

void SinglePlayerMenuClick(TFormMain& form, int32_t button) {
  switch (button) {
    // Starting a game goes straight into it, with no slide.
    case btSingleStart: StartSinglePlayerGame(form); break;
    case btSingleBack: SlideMenu(form, gsEnterMainMenu, mtSinglePlayerToMain, gsMainMenu); break;
    default: break;
  }
}

void MultiPlayerMenuClick(TFormMain& form, int32_t button) {
  switch (button) {
    case btMultiLan:
      SlideMenu(form, gsToLanMenu, mtMultiPlayerToLan, gsLanGames, nullptr,
                [&form] { form.ShowGameList(true); });
      // The scan runs after the list is shown. A failure is shown in the message box, and the
      // state stays gsLanGames.
      RunMenuStep(form, [&form] { form.ScanLanForGames(); });
      break;
    case btMultiBack: SlideMenu(form, gsEnterMainMenu, mtMultiPlayerToMain, gsMainMenu); break;
    default: break;
  }
}

void NameScreenClick(TFormMain& form, int32_t button) {
  if (button != btNameBack) return;  // the button above keeps the typed name where it is
  SlideMenu(form, gsEnterMainMenu, mtNameScreenToMain, gsMainMenu, [&form] { form.ShowNameEdit(false); });
}
