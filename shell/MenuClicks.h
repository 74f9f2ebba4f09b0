// What a click does on each screen; TFormMain::FormClick picks by the state.
#pragma once
#include <cstdint>

class TFormMain;

// The buttons of each menu screen that do something, counted from the top;
// every other button does nothing.
enum TMainMenuButton : int32_t {
  btMainSinglePlayer = 0,
  btMainMultiPlayer = 1,
  btMainPlayerName = 2,
  btMainQuit = 4,
};
enum TSinglePlayerButton : int32_t { btSingleStart = 0, btSingleBack = 3 };
enum TMultiPlayerButton : int32_t { btMultiLan = 1, btMultiBack = 2 };
enum TNameScreenButton : int32_t { btNameBack = 1 };
enum TLanMenuButton : int32_t { btLanOpen = 0, btLanJoin = 1, btLanAddress = 2, btLanSearch = 3, btLanBack = 4 };
enum THostSetupButton : int32_t { btHostOpen = 0, btHostBack = 1 };
enum TLobbyButton : int32_t { btLobbyStart = 0, btLobbyBack = 1 };

// The box of the games list when the game to join is none: no row is
// selected, or the join found no game at the row's address.
extern const char* const InvalidServerText;

// The menu screens: `button` is the hovered button of the screen, or NoIndex.
void MainMenuClick(TFormMain& form, int32_t button);
void SinglePlayerMenuClick(TFormMain& form, int32_t button);
void MultiPlayerMenuClick(TFormMain& form, int32_t button);
void NameScreenClick(TFormMain& form, int32_t button);
void LanMenuClick(TFormMain& form, int32_t button);
void HostSetupClick(TFormMain& form, int32_t button);
void LobbyClick(TFormMain& form, int32_t button);
