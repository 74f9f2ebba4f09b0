// Blows: damage to men and buildings, deaths with their explosions, and the
// computer side's answer to a fallen soldier.
#include "FiresAndExplosions.h"
#include "Man.h"
#include "Random.h"
#include "Talvodraw.h"

namespace {

constexpr int kBlow = 3;  // hit points one blow takes

void HitMan(TFormMain& form, const GridCell& cell) {
  TOneMan* man = form.Men->At(cell.Index);
  if (!man) return;
  man->TakeDamage(kBlow);
  if (!man->Present) form.Explosions->Add(new TTalvoBomp(man->Pos.x, man->Pos.y, bkMan));
  form.SendDamage(cell.Code, man->ListIndex, man->HitPoints);
  if (man->Kind != okSwordSoldier || man->Present || man->Owner == form.MyPlayer ||
      form.GameState != gsSinglePlayerGame)
    return;
  // A fallen computer soldier may be replaced, and the raids may grow.
  if (random(4) == 0) {
    --form.RaidCount;
    const int row = random(kMapCells);
    const int col = random(kMapCells);
    form.CreateObject(okSwordSoldier, col, row, owPlayer1);
  }
  if (random(10) == 0) ++form.RaidLimit;
}

TTalvoObject* BuildingAt(TFormMain& form, const GridCell& cell) {
  switch (cell.Code) {
    case okHut: return form.Huts->At(cell.Index);
    case okLumberHouse: return form.LumberHouses->At(cell.Index);
    case okTrainHouse: return form.TrainHouses->At(cell.Index);
    default: return nullptr;
  }
}

void HitBuilding(TFormMain& form, const GridCell& cell) {
  TTalvoObject* building = BuildingAt(form, cell);
  if (!building) return;
  building->TakeDamage(kBlow);
  form.SendDamage(cell.Code, building->ListIndex, building->HitPoints);
  if (building->Exists) return;
  form.Explosions->Add(new TTalvoBomp(building->X, building->Y, bkBuilding));
  form.PlayEffect(117);
  // Its cells are free at once; they keep their owner and index.
  for (int r = building->Tile.y; r < building->Tile.y + 3; ++r)
    for (int c = building->Tile.x; c < building->Tile.x + 3; ++c)
      if (GridCell* freed = form.CellAt(c, r)) freed->Code = okEmpty;
}

}  // namespace

void TOneMan::TakeDamage(int damage) {
  HitPoints -= damage;
  if (HitPoints > 0) return;
  PostMessageA(FormHandle, WM_GAME_MAN_DIED, 0, 0);
  Present = false;
  Moving = false;
  Selected = false;
}

void TTalvoObject::TakeDamage(int damage) {
  HitPoints -= damage;
  if (HitPoints <= 0) Exists = false;
}

void TFormMain::OnAttackHit(TMessage& m) {
  const GridCell* cell = CellAt(int32_t(m.WParam), int32_t(m.LParam));
  if (!cell) return;
  const GridCell hit = *cell;
  PlayEffect(108);
  switch (hit.Code) {
    case okWorker:
    case okSwordSoldier: HitMan(*this, hit); break;
    case okLumberHouse:
    case okHut:
    case okTrainHouse: HitBuilding(*this, hit); break;
    default: break;  // trees and empty ground only sound
  }
}
