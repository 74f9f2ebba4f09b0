// The start of a game on this station, single-player or network.
#pragma once
#include <cstdint>

class TFormMain;

// Enters the game as `player`: the view on his corner of the map, no rubber
// band, the game's own cursor, and the first frame drawn (the network frame
// when `network`) while the state still names the screen before, so that no
// man moves in it; then the state of the game.
void EnterGame(TFormMain& form, uint8_t player, bool network);
// A new single-player game from the single-player menu.
void StartSinglePlayerGame(TFormMain& form);
