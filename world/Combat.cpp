// Blows: damage to men and buildings, deaths with their explosions, and the
// computer side's answer to a fallen soldier.
#include "world/Combat.h"
#include "display/FiresAndExplosions.h"
#include "platform/Random.h"
#include "shell/Talvodraw.h"
#include "sound/Sound.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

// The blow's damage comes off the man; a man it fells gets his explosion, and his new hit points
// go to the other station either way, even at or below zero. Only a computer soldier fallen in a
// single-player game goes on to the raid rolls.
void HitMan(TFormMain& form, const GridCell& cell) {
  TOneMan* man = form.Men->At(cell.Index);
  if (!man) return;
  man->TakeDamage(kBlowDamage);
  if (!man->Present) ExplodeMan(form, *man);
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
  // Separately, a one-in-ten roll raises the raid limit.
  if (random(10) == 0) ++form.RaidLimit;
}

void HitBuilding(TFormMain& form, const GridCell& cell) {
  TTalvoObject* building = BuildingOf(form, cell.Code, cell.Index);
  if (!building) return;
  building->TakeDamage(kBlowDamage);
  form.SendDamage(cell.Code, building->ListIndex, building->HitPoints);
  if (!building->Exists) FellBuilding(form, *building);
}

}  // namespace

void ExplodeMan(TFormMain& form, const TOneMan& man) {
  form.Explosions->Add(new TTalvoBomp(man.Pos.x, man.Pos.y, bkMan));
}

void FellBuilding(TFormMain& form, const TTalvoObject& building) {
  form.Explosions->Add(new TTalvoBomp(building.X, building.Y, bkBuilding));
  form.PlayEffect(sndExplosion);
  ForEachBlockCell(building.Tile.x, building.Tile.y, [&](int c, int r) {
    GridCell* cell = form.CellAt(c, r);
    // Only cells still naming this building by kind and list index are freed, so an object written
    // there since keeps its cell.
    if (cell && cell->Code == building.ObjectType && cell->Index == building.ListIndex) cell->Code = okEmpty;
  });
}

void KnockDown(TFormMain& form, TTalvoObject& building) {
  // Taking the full maximum makes hit points reach zero or less, so Exists turns false before the
  // fall.
  building.TakeDamage(building.MaxHitPoints);
  FellBuilding(form, building);
}

void TOneMan::TakeDamage(int damage) {
  HitPoints -= damage;
  // Zero counts as death, not just below zero.
  if (HitPoints <= 0) Die();
}

void TOneMan::Die() {
  // The message is only queued, so the flags below are already cleared when the form handles it.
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
  // WParam carries the column and LParam the row; an off-map cell gives null and the blow is
  // dropped without a sound.
  const GridCell* cell = CellAt(int32_t(m.WParam), int32_t(m.LParam));
  if (!cell) return;
  // A copy, so the kind and index the blow lands on stay fixed whatever the handlers write to the
  // grid afterwards.
  const GridCell hit = *cell;
  PlayEffect(sndKnifeHit);
  switch (hit.Code) {
    case okWorker:
    case okSwordSoldier: HitMan(*this, hit); break;
    case okLumberHouse:
    case okHut:
    case okTrainHouse: HitBuilding(*this, hit); break;
    default: break;  // trees and empty ground only sound
  }
}
