// A new single-player game from the single-player menu.
#include "MenuClicks.h"
#include "Talvodraw.h"

void StartSinglePlayerGame(TFormMain& f) {
  f.ViewRect = Rect(0, 0, 512, 480);
  f.DragRect = Rect(0, 0, 0, 0);
  f.MyPlayer = owPlayer0;
  f.SetupSinglePlayerGame();
  f.SetCursor(crNone);  // the game draws its own cursor
  // The first frame runs while the state still says menu, so no man moves in it.
  f.DrawGameFrame();
  f.GameState = gsSinglePlayerGame;
}
