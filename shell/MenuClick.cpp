// The click handler: the menu state machine, and selection in a game. A
// click carries no position: the menus act on the hovered button, the game
// on the cell under the last mouse position.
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

void TFormMain::EnterSinglePlayerMenu() {
  AnimateMenuChange(mtMainToSinglePlayer);
  GameState = gsSinglePlayerMenu;
}

void MainMenuClick(TFormMain& f, int32_t button) {
  switch (button) {
    case btMainSinglePlayer:
      f.GameState = gsToSinglePlayerMenu;
      f.EnterSinglePlayerMenu();
      break;
    case btMainMultiPlayer:
      f.GameState = gsToMultiPlayerMenu;
      f.AnimateMenuChange(mtMainToMultiPlayer);
      f.GameState = gsMultiPlayerMenu;
      break;
    case btMainPlayerName:
      f.GameState = gsToNameScreen;
      f.AnimateMenuChange(mtMainToNameScreen);
      RunMenuStep(f, [&f] { f.ShowNameEdit(true); });
      f.GameState = gsPlayerName;
      break;
    case btMainQuit: f.StopProgram(); break;
    default: break;
  }
}

void SinglePlayerMenuClick(TFormMain& f, int32_t button) {
  switch (button) {
    case btSingleStart: StartSinglePlayerGame(f); break;
    case btSingleBack:
      f.GameState = gsEnterMainMenu;
      f.AnimateMenuChange(mtSinglePlayerToMain);
      f.GameState = gsMainMenu;
      break;
    default: break;
  }
}

void MultiPlayerMenuClick(TFormMain& f, int32_t button) {
  switch (button) {
    case btMultiLan:
      f.GameState = gsToLanMenu;
      f.AnimateMenuChange(mtMultiPlayerToLan);
      RunMenuStep(f, [&f] { f.ShowGameList(true); });
      f.GameState = gsLanGames;
      RunMenuStep(f, [&f] { f.ScanLanForGames(); });
      break;
    case btMultiBack:
      f.GameState = gsEnterMainMenu;
      f.AnimateMenuChange(mtMultiPlayerToMain);
      f.GameState = gsMainMenu;
      break;
    default: break;
  }
}

void NameScreenClick(TFormMain& f, int32_t button) {
  if (button != btNameBack) return;  // the button above keeps the typed name where it is
  f.GameState = gsEnterMainMenu;
  RunMenuStep(f, [&f] { f.ShowNameEdit(false); });
  f.AnimateMenuChange(mtNameScreenToMain);
  f.GameState = gsMainMenu;
}
