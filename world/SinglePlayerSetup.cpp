// A new single-player world: the player's lumber house, hut and two workers,
// the computer's 19 soldiers and 30 trees at random free cells, and the
// starting stock of this build. The order of the random draws is fixed.
#include "platform/Random.h"
#include "shell/Talvodraw.h"
#include "world/Economy.h"

namespace {

constexpr int kComputerSoldiers = 19;
constexpr int kTrees = 30;
constexpr int kPlayerCorner = 20;  // the computer keeps out of columns and rows 0..20

}  // namespace

void TFormMain::SetupSinglePlayerGame() {
  CreateObject(okLumberHouse, 3, 3, owPlayer0);
  CreateObject(okHut, 8, 3, owPlayer0);
  CreateObject(okWorker, 4, 7, owPlayer0);
  CreateObject(okWorker, 5, 7, owPlayer0);
  for (int made = 0; made < kComputerSoldiers;) {
    const int col = random(kMapCells);
    const int row = random(kMapCells);
    if ((col > kPlayerCorner || row > kPlayerCorner) && CreateObject(okSwordSoldier, col, row, owPlayer1))
      ++made;
  }
  SetStartingStock(*this, BuildStartingStock());
  for (int made = 0; made < kTrees;) {
    const int row = random(kMapCells);
    const int col = random(kMapCells);
    if (CreateObject(okTree, col, row, owNone)) ++made;
  }
}
