// The command table: each command key's checks, costs, effects and refusals.
#include "display/Cursor.h"
#include "input/Selection.h"
#include "input/Stock.h"
#include "platform/Text.h"
#include "shell/Talvodraw.h"
#include "sound/Sound.h"
#include "world/Economy.h"
#include "world/Man.h"

namespace {

constexpr int kNoEffect = 0;

// Shows a refusal on the status line, with its voice line where it has one.
void Refuse(TFormMain& f, const char* text, int effect) {
  f.ShowStatus(Thai(text));
  if (effect != kNoEffect) f.PlayEffect(effect);
}

// The first selected building of a list, when it stands and is this
// station's; null otherwise (a destroyed or foreign building takes no orders).
template <class T>
T* FirstSelectedOwn(TList<T>* list, uint8_t myPlayer) {
  T* building = FirstSelected(list);
  return building && building->Exists && building->Owner == myPlayer ? building : nullptr;
}

constexpr int32_t kLumberSold = 30;  // lumber one sale takes
constexpr int32_t kGoldForLumber = 10, kFoodForLumber = 15;

void SellLumber(TFormMain& f, int32_t& earned, int32_t amount) {
  if (f.Lumber < kLumberSold) return Refuse(f, "มีไม้ไม่เพียงพอ", sndNoLumber);
  f.Lumber -= kLumberSold;
  AddSaturated(earned, amount);
}

void SellLumberForGold(TFormMain& f) { SellLumber(f, f.Gold, kGoldForLumber); }
void SellLumberForFood(TFormMain& f) { SellLumber(f, f.Food, kFoodForLumber); }

void TrainWorker(TFormMain& f) {
  THut* hut = FirstSelectedOwn(f.Huts, f.MyPlayer);
  if (!hut) return;
  if (f.Population >= f.PopulationCap && !f.NoUnitLimit)
    return Refuse(f, "ยูนิตเต็มแล้ว จำเป็นต้องสร้าง 'กระต๊อบ' เพิ่ม", kNoEffect);
  const TCost cost = CostOf(okWorker);
  if (!Affords(f, cost)) return Refuse(f, "ไม่สามารถสร้างคนงานได้ เพราะมีอาหารไม่พอ", sndNoFoodForWorker);
  if (hut->State != hsIdle) return Refuse(f, "ไม่สามารถสร้างคนงานได้ เพราะกระต๊อบกำลังทำงานอื่นอยู่", kNoEffect);
  if (!hut->StartTraining()) return;
  f.Population += 1;
  Charge(f, cost);
}

// Stops every selected man of this station; his state and target stay.
void StopWalk(TFormMain& f) {
  for (TOneMan* man : *f.Men)
    if (man->Selected && man->Owner == f.MyPlayer) man->Moving = false;
}

void ArmAttackCursor(TFormMain& f) { f.MouseCursor->Mode = cmAttack; }

// Starts placing a building; nothing is paid until a man reaches the site.
void StartPlacement(TFormMain& f, uint8_t kind) {
  f.PlacementMode = true;
  f.PlacementType = kind;
}

// The checks before a placement differ by building: a hut asks for its whole
// cost, a lumber house only for its lumber, a train house for its lumber and gold.
void PlaceHut(TFormMain& f) {
  if (!Affords(f, CostOf(okHut))) return Refuse(f, "มีไม้ไม่เพียงพอต่อการสร้าง 'กระต๊อบ'", sndNoLumberForHut);
  StartPlacement(f, okHut);
}

void PlaceLumberHouse(TFormMain& f) {
  if (f.Lumber < CostOf(okLumberHouse).Lumber)
    return Refuse(f, "มีไม้ไม่เพียงพอต่อการสร้างโรงเก็บไม้", sndNoLumberForLumberHouse);
  StartPlacement(f, okLumberHouse);
}

void PlaceTrainHouse(TFormMain& f) {
  const TCost cost = CostOf(okTrainHouse);
  if (f.Lumber < cost.Lumber || f.Gold < cost.Gold) return Refuse(f, "มีทรัพยากรไม่เพียงพอ", kNoEffect);
  StartPlacement(f, okTrainHouse);
}

// The keys of buildings and men that the game cannot make yet.
void NotYet(TFormMain& f) { Refuse(f, "ยังสร้างไม่ได้", kNoEffect); }

// A house that is being built or already trains takes no new trainee, and
// nothing is paid.
void TrainSwordSoldier(TFormMain& f) {
  TTrainHouse* house = FirstSelectedOwn(f.TrainHouses, f.MyPlayer);
  if (!house) return;
  const TCost cost = CostOf(okSwordSoldier);
  if (!Affords(f, cost)) return Refuse(f, "มีอาหารไม่เพียงพอ ต่อการฝึกทหารพลดาบ", sndNoFoodForSoldier);
  if (house->WaitingCount <= 0) return Refuse(f, "ไม่มีคนที่จะมาฝึกเป็นทหาร", sndNoManForTrain);
  if (!house->StartTraining()) return;
  Charge(f, cost);
}

struct TCommandRule {
  const char* Key;
  void (*Run)(TFormMain&);
};

const TCommandRule kCommandRules[] = {
    {"Sell_Lumber", SellLumberForGold},
    {"Sell_Lumber_get_food", SellLumberForFood},
    {"Create_Normal_Man", TrainWorker},
    {"Stop_Walk", StopWalk},
    {"Attack_Someone", ArmAttackCursor},
    {"Create_Hut", PlaceHut},
    {"Create_LumberHouse", PlaceLumberHouse},
    {"Create_StrongMagicHouse", NotYet},
    {"Create_GoldHouse", NotYet},
    {"Create_ProduceHouse", NotYet},
    {"Create_TrainHouse", PlaceTrainHouse},
    {"Create_HorseHouse", NotYet},
    {"Create_FoodHouse", NotYet},
    {"Train_Sward_Soldier", TrainSwordSoldier},
    {"Train_Shotgun_Soldier", NotYet},
    {"Train_Artilleryman", NotYet},
    {"Train_Cavalryman", NotYet},
};

}  // namespace

void TFormMain::ExecuteCommand(const std::string& key) {
  PlacementMode = false;  // every key ends a placement under way
  for (const TCommandRule& rule : kCommandRules) {
    if (key != rule.Key) continue;
    rule.Run(*this);
    return;
  }
}
