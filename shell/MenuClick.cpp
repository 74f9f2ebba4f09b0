// The click handler: the menu state machine, and selection in a game. A
// click carries no position: the menus act on the hovered button, the game
// on the cell under the last mouse position.
#include "shell/GameStart.h"
#include "shell/MenuClicks.h"
#include "shell/MenuScreens.h"

void TFormMain::FormClick() {
  if (IsGameState(GameState)) {
    GameClick(*this);
    return;
  }
  const TMenuScreen* screen = MenuScreenOf(GameState);
  if (!screen) return;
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

namespace {

// The slide from a menu screen back to the main menu.
void BackToMainMenu(TFormMain& form, char transition) {
  form.GameState = gsEnterMainMenu;
  form.AnimateMenuChange(transition);
  form.GameState = gsMainMenu;
}

}  // namespace

void TFormMain::EnterSinglePlayerMenu() {
  AnimateMenuChange(mtMainToSinglePlayer);
  GameState = gsSinglePlayerMenu;
}

void MainMenuClick(TFormMain& form, int32_t button) {
  switch (button) {
    case btMainSinglePlayer:
      form.GameState = gsToSinglePlayerMenu;
      form.EnterSinglePlayerMenu();
      break;
    case btMainMultiPlayer:
      form.GameState = gsToMultiPlayerMenu;
      form.AnimateMenuChange(mtMainToMultiPlayer);
      form.GameState = gsMultiPlayerMenu;
      break;
    case btMainPlayerName:
      form.GameState = gsToNameScreen;
      form.AnimateMenuChange(mtMainToNameScreen);
      RunMenuStep(form, [&form] { form.ShowNameEdit(true); });
      form.GameState = gsPlayerName;
      break;
    case btMainQuit: form.StopProgram(); break;
    default: break;
  }
}

void SinglePlayerMenuClick(TFormMain& form, int32_t button) {
  switch (button) {
    case btSingleStart: StartSinglePlayerGame(form); break;
    case btSingleBack: BackToMainMenu(form, mtSinglePlayerToMain); break;
    default: break;
  }
}

void MultiPlayerMenuClick(TFormMain& form, int32_t button) {
  switch (button) {
    case btMultiLan:
      form.GameState = gsToLanMenu;
      form.AnimateMenuChange(mtMultiPlayerToLan);
      RunMenuStep(form, [&form] { form.ShowGameList(true); });
      form.GameState = gsLanGames;
      RunMenuStep(form, [&form] { form.ScanLanForGames(); });
      break;
    case btMultiBack: BackToMainMenu(form, mtMultiPlayerToMain); break;
    default: break;
  }
}

void NameScreenClick(TFormMain& form, int32_t button) {
  if (button != btNameBack) return;  // the button above keeps the typed name where it is
  form.GameState = gsEnterMainMenu;
  RunMenuStep(form, [&form] { form.ShowNameEdit(false); });
  form.AnimateMenuChange(mtNameScreenToMain);
  form.GameState = gsMainMenu;
}
