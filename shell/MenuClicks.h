// What a click does on each screen; TFormMain::FormClick picks by the state.
#pragma once
#include <cstdint>

class TFormMain;

// The menu screens: `button` is the hovered button of the screen, or NoIndex.
void MainMenuClick(TFormMain& form, int32_t button);
void SinglePlayerMenuClick(TFormMain& form, int32_t button);
void MultiPlayerMenuClick(TFormMain& form, int32_t button);
void NameScreenClick(TFormMain& form, int32_t button);
void LanMenuClick(TFormMain& form, int32_t button);
void HostSetupClick(TFormMain& form, int32_t button);
void LobbyClick(TFormMain& form, int32_t button);

// A new single-player game from the single-player menu.
void StartSinglePlayerGame(TFormMain& form);
// A click in a running game: selects the object in the clicked cell.
void GameClick(TFormMain& form);
