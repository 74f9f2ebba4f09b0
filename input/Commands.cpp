// The command table, and the rules its keys run: each command's checks,
// costs, effects and refusals.
#include "input/CommandTable.h"
#include "display/Cursor.h"
#include "input/Selection.h"
#include "platform/Text.h"
#include "shell/Talvodraw.h"
#include "sound/Sound.h"
#include "world/CommandKeys.h"
#include "world/Economy.h"
#include "world/Man.h"

namespace {

constexpr int kNoEffect = 0;

// Shows a refusal on the status line, with its voice line where it has one.
void Refuse(TFormMain& form, const char* text, int effect) {
  form.ShowStatus(Thai(text));
  if (effect != kNoEffect) form.PlayEffect(effect);
}

// The first selected building of a list, when it stands and is this
// station's; null otherwise (a destroyed or foreign building takes no orders).
template <class T>
T* FirstSelectedOwn(TList<T>* list, uint8_t myPlayer) {
  T* building = FirstSelected(list);
  return building && building->Exists && building->Owner == myPlayer ? building : nullptr;
}

void SellLumber(TFormMain& form, int32_t& earned, int32_t amount) {
  if (form.Lumber < kLumberPerSale) return Refuse(form, "มีไม้ไม่เพียงพอ", sndNoLumber);
  form.Lumber -= kLumberPerSale;
  AddSaturated(earned, amount);
}

void SellLumberForGold(TFormMain& form) { SellLumber(form, form.Gold, kGoldPerSale); }
void SellLumberForFood(TFormMain& form) { SellLumber(form, form.Food, kFoodPerSale); }

// A busy hut, or any hut while the men's list is full, trains nobody and
// takes nothing.
void TrainWorker(TFormMain& form) {
  THut* hut = FirstSelectedOwn(form.Huts, form.MyPlayer);
  if (!hut) return;
  if (form.Population >= form.PopulationCap && !form.NoUnitLimit)
    return Refuse(form, "ยูนิตเต็มแล้ว จำเป็นต้องสร้าง 'กระต๊อบ' เพิ่ม", kNoEffect);
  const TCost cost = CostOf(okWorker);
  if (!Affords(form, cost)) return Refuse(form, "ไม่สามารถสร้างคนงานได้ เพราะมีอาหารไม่พอ", sndNoFoodForWorker);
  if (hut->State != hsIdle) return Refuse(form, "ไม่สามารถสร้างคนงานได้ เพราะกระต๊อบกำลังทำงานอื่นอยู่", kNoEffect);
  if (form.ListFull(okWorker)) return Refuse(form, kListFullText, kNoEffect);
  if (!hut->StartTraining()) return;
  form.Population += 1;
  Charge(form, cost);
}

// Stops every selected man of this station; his state and target stay.
void StopWalk(TFormMain& form) {
  for (TOneMan* man : *form.Men)
    if (man->Selected && man->Owner == form.MyPlayer) man->Moving = false;
}

void ArmAttackCursor(TFormMain& form) { form.MouseCursor->Mode = cmAttack; }

// Starts placing a building; nothing is paid until a man reaches the site.
// A kind whose list is full is refused here, before the walk.
void StartPlacement(TFormMain& form, uint8_t kind) {
  if (form.ListFull(kind)) return Refuse(form, kListFullText, kNoEffect);
  form.PlacementMode = true;
  form.PlacementType = kind;
}

// The checks before a placement differ by building: a hut asks for its whole
// cost, a lumber house only for its lumber, a train house for its lumber and gold.
void PlaceHut(TFormMain& form) {
  if (!Affords(form, CostOf(okHut))) return Refuse(form, "มีไม้ไม่เพียงพอต่อการสร้าง 'กระต๊อบ'", sndNoLumberForHut);
  StartPlacement(form, okHut);
}

void PlaceLumberHouse(TFormMain& form) {
  if (form.Lumber < CostOf(okLumberHouse).Lumber)
    return Refuse(form, "มีไม้ไม่เพียงพอต่อการสร้างโรงเก็บไม้", sndNoLumberForLumberHouse);
  StartPlacement(form, okLumberHouse);
}

void PlaceTrainHouse(TFormMain& form) {
  const TCost cost = CostOf(okTrainHouse);
  if (form.Lumber < cost.Lumber || form.Gold < cost.Gold) return Refuse(form, "มีทรัพยากรไม่เพียงพอ", kNoEffect);
  StartPlacement(form, okTrainHouse);
}

// The keys of buildings and men that the game cannot make yet.
void NotYet(TFormMain& form) { Refuse(form, "ยังสร้างไม่ได้", kNoEffect); }

// A house that is being built or already trains takes no new trainee, nor
// does any house while the men's list is full; nothing is paid then.
void TrainSwordSoldier(TFormMain& form) {
  TTrainHouse* house = FirstSelectedOwn(form.TrainHouses, form.MyPlayer);
  if (!house) return;
  const TCost cost = CostOf(okSwordSoldier);
  if (!Affords(form, cost)) return Refuse(form, "มีอาหารไม่เพียงพอ ต่อการฝึกทหารพลดาบ", sndNoFoodForSoldier);
  if (house->WaitingCount <= 0) return Refuse(form, "ไม่มีคนที่จะมาฝึกเป็นทหาร", sndNoManForTrain);
  if (form.ListFull(okSwordSoldier)) return Refuse(form, kListFullText, kNoEffect);
  if (!house->StartTraining()) return;
  Charge(form, cost);
}

// What a sale's tooltip shows: the lumber it takes.
constexpr TCost kSale{0, kLumberPerSale, 0};

// Every command key, its icon row, its rule and its tooltip.
const TCommand kCommands[] = {
    {kCmdSellLumber, 60, SellLumberForGold, "ขายไม้ได้ทอง     ", "{lumber} หน่วย  ", kSale},
    {kCmdSellLumberForFood, 480, SellLumberForFood, "ขายไม้ได้อาหาร     ", "{lumber} หน่วย  ", kSale},
    {kCmdTrainWorker, 90, TrainWorker, " สร้างคนงาน    ", "   อาหาร  {food}", CostOf(okWorker)},
    {kCmdStopWalk, 300, StopWalk, " หยุดเดิน ", nullptr},
    {kCmdAttack, 330, ArmAttackCursor, " โจมตี ", nullptr},
    {kCmdBuildHut, 0, PlaceHut, " สร้างกระต๊อบ  ", "   ไม้ {lumber}", CostOf(okHut)},
    {kCmdBuildLumberHouse, 30, PlaceLumberHouse, " สร้างโรงเก็บไม้   ", " ไม้ {lumber}", CostOf(okLumberHouse)},
    {kCmdBuildStrongMagicHouse, 270, NotYet, " สร้างโรงขมังเวทย์ ", " ยังสร้างไม่ได้"},
    {kCmdBuildGoldHouse, 240, NotYet, " สร้างโรงเก็บทอง ", "    ยังสร้างไม่ได้    "},
    {kCmdBuildProduceHouse, 210, NotYet, "     สร้างโรงผลิต  ", " ยังสร้างไม่ได้"},
    {kCmdBuildTrainHouse, 180, PlaceTrainHouse, "     สร้างโรงฝึก   ", " ไม้ {lumber}  ทอง {gold}", CostOf(okTrainHouse)},
    {kCmdBuildHorseHouse, 150, NotYet, " สร้างโรงเลี้ยงม้า ", " ยังสร้างไม่ได้ "},
    {kCmdBuildFoodHouse, 120, NotYet, " สร้างโรงเก็บอาหาร ", " [ยังสร้างไม่ได้"},
    {kCmdTrainSwordSoldier, 360, TrainSwordSoldier, " ฝึกทหารพลดาบ ", " อาหาร {food}", CostOf(okSwordSoldier)},
    {kCmdTrainShotgunSoldier, 390, NotYet, " ฝึกทหารพลปืนยาว ", " [ทอง 10 อาหาร 20] "},
    {kCmdTrainArtilleryman, 420, NotYet, " ฝึกทหารพลปืนใหญ่ ", " [ทอง 50 อาหาร 50] "},
    {kCmdTrainCavalryman, 450, NotYet, " ฝึกทหารพลม้า ", " [ทอง 50 อาหาร 50] "},
};

}  // namespace

const TCommand* FindCommand(const std::string& key) {
  for (const TCommand& command : kCommands)
    if (key == command.Key) return &command;
  return nullptr;
}

void TFormMain::ExecuteCommand(const std::string& key) {
  PlacementMode = false;  // every key ends a placement under way
  if (const TCommand* command = FindCommand(key)) command->Run(*this);
}
