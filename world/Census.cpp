// Once a frame: this station's men written into the grid, the population
// and its cap counted, the first raid limit set, and the single-player
// game's win and loss tests.
#include "platform/Text.h"
#include "shell/Talvodraw.h"
#include "world/Buildings.h"
#include "world/Economy.h"
#include "world/Man.h"

namespace {

constexpr int kSoldiersBeforeRaids = 12;  // more own soldiers than this start the raids
constexpr int kFirstRaidLimit = 3;

}  // namespace

void TFormMain::CountUnits() {
  int population = 0, soldiers = 0;
  for (TOneMan* man : *Men) {
    if (man->Present && man->Owner == MyPlayer) {
      GridCell* cell = CellAt(man->Pos.x / kCellSize, man->Pos.y / kCellSize);
      if (cell && IsManKind(man->Kind)) PutManOnCell(*cell, *man, wbKept);
      ++population;
    }
    // Fallen soldiers count here too.
    if (RaidLimit == 0 && man->Kind == okSwordSoldier && man->Owner == MyPlayer) ++soldiers;
  }
  Population = population;
  int huts = 0;
  for (THut* hut : *Huts)
    if (hut->Exists && hut->State != hsBuilding && hut->Owner == MyPlayer) ++huts;
  PopulationCap = kRoomPerHut * huts;
  if (soldiers > kSoldiersBeforeRaids) RaidLimit = kFirstRaidLimit;
}

void TFormMain::CheckGameOver() {
  if (PopulationCap >= kWinUnits && Population >= kWinUnits && Affords(*this, kWinStock))
    ShowStatus(Thai("ชนะแล้ว"));
  else if (PopulationCap == 0 && Population == 0)
    ShowStatus(Thai("เราแพ้แล้ว"));
}
