// The start of a game: the single-player menu's new game, and what both
// kinds of game do as they begin.
#include "shell/GameStart.h"
#include "display/Utility.h"
#include "input/ViewScroll.h"
#include "shell/Talvodraw.h"

namespace {

// The top-left map pixel of each player's first view: player 0 at the map's
// top-left corner, player 1 near its bottom-right one.
constexpr TPoint kFirstView[2] = {{0, 0}, {818, 850}};

}  // namespace

void EnterGame(TFormMain& form, uint8_t player, bool network) {
  const TPoint corner = kFirstView[player == owPlayer0 ? 0 : 1];
  SetView(form.ViewRect, corner.x, corner.y);
  form.DragRect = MakeRect(0, 0, 0, 0);
  form.MyPlayer = player;
  form.SetCursor(crNone);  // the game draws its own cursor
  if (network)
    form.DrawNetGameFrame();
  else
    form.DrawGameFrame();
  form.GameState = network ? gsNetworkGame : gsSinglePlayerGame;
}

void StartSinglePlayerGame(TFormMain& form) {
  form.SetupSinglePlayerGame();
  EnterGame(form, owPlayer0, false);
}
