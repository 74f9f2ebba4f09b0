// The command buttons: the press hit box, the run on release, and every key
// of the command table with its checks, costs, effects and refusals.
#include "tests/input_fixture.h"
#include "tests/kit/FullLists.h"

namespace {

using namespace input_test;

// Fills the grid with twelve different keys, row by row.
void FillDistinctKeys(TFormMain& form) {
  // Four rows of three keys, all different, so a hit test can tell exactly which slot a press
  // landed on.
  const char* keys[12] = {
      "Create_Hut",       "Create_LumberHouse",      "Sell_Lumber",       "Create_Normal_Man",
      "Create_FoodHouse", "Create_HorseHouse",       "Create_TrainHouse", "Create_ProduceHouse",
      "Create_GoldHouse", "Create_StrongMagicHouse", "Stop_Walk",         "Attack_Someone"};
  // The index i / 3 picks the row and i % 3 the column, so index 7, "Create_ProduceHouse", lands
  // in row 2, column 1.
  for (int i = 0; i < 12; ++i) form.CommandSlots[i / 3][i % 3] = keys[i];
}

// A screen point and whether a press there should hit the command grid. Row and Column are the
// slot expected on a hit and are not read on a miss.
struct HitCase {
  int X, Y;
  bool Hit;
  int Row, Column;
};
// Names each failing parameter by its point in the test output.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.X << "," << c.Y; }

class HitBox : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitBox, EdgesAndGapsOfTheGrid) {
  const HitCase c = GetParam();
  TInputGame g;
  FillDistinctKeys(g.Form());
  // A marker value: a miss must leave it in place, which shows the press handler wrote no command.
  g.Form().PressedIcon.PressedCommand = "before";
  g.Down(c.X, c.Y);
  const TTalvoIconActive& p = g.Form().PressedIcon;
  // This is an assert because the slot checks below only make sense for a hit.
  ASSERT_EQ(p.CommandPressed, c.Hit);
  if (!c.Hit) {
    EXPECT_EQ(p.PressedCommand, "before");
    return;
  }
  EXPECT_EQ(p.PressedCommand, g.Form().CommandSlots[c.Row][c.Column]);
  // The cases fit one button every 31 pixels from (531, 52). For example, (562, 84) lies 31 and 32
  // pixels past that corner and expects row 1, column 1, so its button is at (562, 83).
  EXPECT_EQ(p.PressedButtonPos.x, 531 + 31 * c.Column);
  EXPECT_EQ(p.PressedButtonPos.y, 52 + 31 * c.Row);
  // The pressed icon: the key's row of the sheet, 30 pixels right.
  const TRect normal = g.Form().GetCommandIconRect(p.PressedCommand);
  // The pressed look of a key is its own row of the icon sheet, taken from the column 30 to 60
  // instead of 0 to 30.
  EXPECT_EQ(p.PressedIconRect.Left, 30);
  EXPECT_EQ(p.PressedIconRect.Right, 60);
  EXPECT_EQ(p.PressedIconRect.Top, normal.Top);
  EXPECT_EQ(p.PressedIconRect.Bottom, normal.Top + 30);
}

// The four hits cover the grid's top-left corner, the right edge of the first button, the
// bottom-right corner and an inner slot. The four misses each sit one pixel outside the box, which
// accepts x from 532 to 620 and y from 53 to 173.
INSTANTIATE_TEST_SUITE_P(Points, HitBox,
                         ::testing::Values(HitCase{532, 53, true, 0, 0}, HitCase{561, 60, true, 0, 0},
                                           HitCase{620, 173, true, 3, 2}, HitCase{562, 84, true, 1, 1},
                                           HitCase{531, 60, false, 0, 0}, HitCase{560, 52, false, 0, 0},
                                           HitCase{621, 173, false, 0, 0}, HitCase{600, 174, false, 0, 0}));

// Seventeen keys map to seventeen 30-pixel rows of the sheet in this order. Any other text gives
// NoIndex as its Left.
TEST(IconRects, EveryKeyHasItsOwnRowAndOtherTextsNone) {
  TInputGame g;
  const char* byRow[17] = {
      "Create_Hut",          "Create_LumberHouse",      "Sell_Lumber",        "Create_Normal_Man",
      "Create_FoodHouse",    "Create_HorseHouse",       "Create_TrainHouse",  "Create_ProduceHouse",
      "Create_GoldHouse",    "Create_StrongMagicHouse", "Stop_Walk",          "Attack_Someone",
      "Train_Sward_Soldier", "Train_Shotgun_Soldier",   "Train_Artilleryman", "Train_Cavalryman",
      "Sell_Lumber_get_food"};
  for (int row = 0; row < 17; ++row) {
    const TRect r = g.Form().GetCommandIconRect(byRow[row]);
    EXPECT_EQ(r.Left, 0);
    // Row index times 30: the last key, "Sell_Lumber_get_food" at row 16, spans Top 480 to Bottom
    // 510.
    EXPECT_EQ(r.Top, row * 30) << byRow[row];
    EXPECT_EQ(r.Right, 30);
    EXPECT_EQ(r.Bottom, row * 30 + 30);
  }
  // Matching is exact. "0", the empty-slot text, an empty string, a lower-case key and a key with
  // a trailing space all miss.
  for (const char* other : {"0", "", "create_hut", "Create_Hut "})
    EXPECT_EQ(g.Form().GetCommandIconRect(other).Left, NoIndex) << other;
}

// A command runs on the release after a press over its button, even when the release lands far
// outside the grid.
TEST(Release, RunsThePressedCommandWhereverTheMouseIs) {
  TInputGame g;
  g.Form().Lumber = 30;
  g.Form().CommandSlots[0][0] = "Sell_Lumber";
  // These are host events, not direct handler calls, so they only take effect when the message
  // loop runs on the next line.
  g.s.Host->Press(540, 60);
  g.s.Host->Release(100, 400);
  g.App().ProcessMessages();
  // Selling takes the whole 30 lumber and gives 10 gold.
  EXPECT_EQ(g.Form().Lumber, 0);
  EXPECT_EQ(g.Form().Gold, 10);
  // The release clears the pressed flag. That is why the second release below finds nothing to
  // run.
  EXPECT_FALSE(g.Form().PressedIcon.CommandPressed);
  g.Up(100, 400);  // a second release runs nothing
  EXPECT_EQ(g.Form().Gold, 10);
}

// An empty slot ("0") leaves the pressed flag false, so the release ignores the stale command name
// left in the record.
TEST(Release, AnEmptySlotRecordsNothingAndRunsNothing) {
  TInputGame g;
  g.Form().Lumber = 30;
  g.Form().CommandSlots[0][0] = "0";
  g.Form().PressedIcon.PressedCommand = "Sell_Lumber";  // left from an earlier press
  g.Down(540, 60);
  g.Up(540, 60);
  EXPECT_FALSE(g.Form().PressedIcon.CommandPressed);
  EXPECT_EQ(g.Form().Lumber, 30);
}

// In the main menu the press and the release together leave the 30 lumber untouched, so the
// command never ran.
TEST(Release, OutsideTheGameStatesRunsNothing) {
  TInputGame g;
  g.Form().Lumber = 30;
  g.Form().CommandSlots[0][0] = "Sell_Lumber";
  g.Form().GameState = gsMainMenu;
  g.Down(540, 60);
  g.Up(540, 60);
  EXPECT_EQ(g.Form().Lumber, 30);
}

// One run of a key that needs no selected object.
struct StockCase {
  const char* Key;
  int Gold, Lumber, Food;  // before
  int WantGold, WantLumber, WantFood;
  bool Placing;           // placement mode after
  uint8_t PlacementType;  // after (okLumberHouse: as before)
  const char* Status;
  // The voice line the fixture's Effect() reports for the run: 110 to 116 index InfoSounds from 0,
  // and 0 means no sound.
  int Effect;
};
void PrintTo(const StockCase& c, std::ostream* os) {
  *os << c.Key << " with " << c.Gold << "/" << c.Lumber << "/" << c.Food;
}

class StockKeys : public ::testing::TestWithParam<StockCase> {};

// Each case starts with a lumber-house placement under way. A refused key ends it and keeps the
// kind, a building key replaces the kind, and the lower-case text ends it as well.
TEST_P(StockKeys, ChecksCostsAndRefusals) {
  const StockCase c = GetParam();
  TInputGame g;
  g.Form().Gold = c.Gold, g.Form().Lumber = c.Lumber, g.Form().Food = c.Food;
  // The placement is set up by hand so that every row can show whether the key ended or replaced
  // it.
  g.Form().PlacementMode = true;  // a placement under way
  g.Form().PlacementType = okLumberHouse;
  g.Form().ExecuteCommand(c.Key);
  EXPECT_EQ(g.Form().Gold, c.WantGold);
  EXPECT_EQ(g.Form().Lumber, c.WantLumber);
  EXPECT_EQ(g.Form().Food, c.WantFood);
  EXPECT_EQ(g.Form().PlacementMode, c.Placing);
  EXPECT_EQ(g.Form().PlacementType, c.PlacementType);
  EXPECT_EQ(g.Status(), c.Status);
  EXPECT_EQ(g.Effect(), c.Effect);
}

// The shared refusal text for keys that cannot be used yet. Those rows give 900 of everything and
// still get this text, with no stock taken and no voice.
constexpr const char* kNotYet = "ยังสร้างไม่ได้";

// Worked rows: selling for gold takes 30 lumber and gives 10 gold (5/30 becomes 15/0). Selling for
// food takes 30 lumber and gives 15 food (31/7 becomes 1/22). A hut needs 100 lumber and 99 is
// refused. A negative gold also refuses the hut with the same text and voice. The train house
// needs 150 lumber and 50 gold, and 49 gold is refused silently with a different text. Picking a
// building only starts placement and takes none of its price.
INSTANTIATE_TEST_SUITE_P(
    Table, StockKeys,
    ::testing::Values(
        StockCase{"Sell_Lumber", 5, 30, 7, 15, 0, 7, false, okLumberHouse, "", 0},
        StockCase{"Sell_Lumber", 5, 29, 7, 5, 29, 7, false, okLumberHouse, "มีไม้ไม่เพียงพอ", 112},
        StockCase{"Sell_Lumber_get_food", 5, 31, 7, 5, 1, 22, false, okLumberHouse, "", 0},
        StockCase{"Sell_Lumber_get_food", 5, 29, 7, 5, 29, 7, false, okLumberHouse, "มีไม้ไม่เพียงพอ", 112},
        StockCase{"Create_Hut", 0, 100, 0, 0, 100, 0, true, okHut, "", 0},
        StockCase{"Create_Hut", 0, 99, 0, 0, 99, 0, false, okLumberHouse, "มีไม้ไม่เพียงพอต่อการสร้าง 'กระต๊อบ'",
                  113},
        StockCase{"Create_Hut", -1, 500, 0, -1, 500, 0, false, okLumberHouse, "มีไม้ไม่เพียงพอต่อการสร้าง 'กระต๊อบ'",
                  113},
        StockCase{"Create_LumberHouse", 0, 100, 0, 0, 100, 0, true, okLumberHouse, "", 0},
        StockCase{"Create_LumberHouse", 0, 99, 0, 0, 99, 0, false, okLumberHouse,
                  "มีไม้ไม่เพียงพอต่อการสร้างโรงเก็บไม้", 114},
        StockCase{"Create_TrainHouse", 50, 150, 0, 50, 150, 0, true, okTrainHouse, "", 0},
        StockCase{"Create_TrainHouse", 49, 200, 0, 49, 200, 0, false, okLumberHouse, "มีทรัพยากรไม่เพียงพอ", 0},
        StockCase{"Create_StrongMagicHouse", 900, 900, 900, 900, 900, 900, false, okLumberHouse, kNotYet, 0},
        StockCase{"Create_GoldHouse", 900, 900, 900, 900, 900, 900, false, okLumberHouse, kNotYet, 0},
        StockCase{"Create_ProduceHouse", 900, 900, 900, 900, 900, 900, false, okLumberHouse, kNotYet, 0},
        StockCase{"Create_HorseHouse", 900, 900, 900, 900, 900, 900, false, okLumberHouse, kNotYet, 0},
        StockCase{"Create_FoodHouse", 900, 900, 900, 900, 900, 900, false, okLumberHouse, kNotYet, 0},
        StockCase{"Train_Shotgun_Soldier", 900, 900, 900, 900, 900, 900, false, okLumberHouse, kNotYet, 0},
        StockCase{"Train_Artilleryman", 900, 900, 900, 900, 900, 900, false, okLumberHouse, kNotYet, 0},
        StockCase{"Train_Cavalryman", 900, 900, 900, 900, 900, 900, false, okLumberHouse, kNotYet, 0},
        // Not a key: only the placement ends.
        StockCase{"sell_lumber", 0, 900, 0, 0, 900, 0, false, okLumberHouse, "", 0}));

// Two building keys in a row leave one placement, of the later kind, with the 500 lumber untouched
// by either key.
TEST(Placement, ALaterBuildingKeyReplacesTheKindToPlace) {
  TInputGame g;
  g.Form().Lumber = 500;
  g.Form().ExecuteCommand("Create_Hut");
  g.Form().ExecuteCommand("Create_LumberHouse");
  EXPECT_TRUE(g.Form().PlacementMode);
  EXPECT_EQ(g.Form().PlacementType, okLumberHouse);
  EXPECT_EQ(g.Form().Lumber, 500);
}

// A selected hut's situation before "Create_Normal_Man": population against cap, the unit-limit
// switch, food and the hut's state. The rest is the expected outcome.
struct HutCase {
  int Population, Cap;
  bool NoUnitLimit;
  int Food;
  uint8_t HutState;
  bool Trains;
  const char* Status;
  int Effect;
};
void PrintTo(const HutCase& c, std::ostream* os) {
  *os << c.Population << " of " << c.Cap << ", food " << c.Food << ", hut state " << int(c.HutState);
}

class TrainWorker : public ::testing::TestWithParam<HutCase> {};

// A worker is paid for and counted at once: 20 food leaves and the population rises by one when
// training starts.
TEST_P(TrainWorker, CapFoodAndABusyHut) {
  const HutCase c = GetParam();
  TInputGame g;
  THut* hut = g.Hut(2, 2);
  hut->Selected = true;
  hut->State = c.HutState;
  // A progress marker: a started training resets it to 0, and a refusal leaves it at 7.
  hut->Progress = 7;
  g.Form().Population = c.Population, g.Form().PopulationCap = c.Cap, g.Form().NoUnitLimit = c.NoUnitLimit;
  g.Form().Food = c.Food;
  g.Form().ExecuteCommand("Create_Normal_Man");
  EXPECT_EQ(g.Status(), c.Status);
  EXPECT_EQ(g.Effect(), c.Effect);
  EXPECT_EQ(g.Form().Food, c.Trains ? c.Food - 20 : c.Food);
  EXPECT_EQ(g.Form().Population, c.Trains ? c.Population + 1 : c.Population);
  EXPECT_EQ(hut->State, c.Trains ? uint8_t(hsTraining) : c.HutState);
  EXPECT_EQ(hut->Progress, c.Trains ? 0 : 7);
}

// Exactly 20 food is enough (2 of 7 trains, food falls to 0). A full cap (7 of 7) is refused
// without a voice, unless NoUnitLimit is set, which even lets 9 of 7 train. 19 food gives effect
// 110. A hut already training or building is refused without a voice.
INSTANTIATE_TEST_SUITE_P(
    Table, TrainWorker,
    ::testing::Values(
        HutCase{2, 7, false, 20, hsIdle, true, "", 0},
        HutCase{7, 7, false, 100, hsIdle, false, "ยูนิตเต็มแล้ว จำเป็นต้องสร้าง 'กระต๊อบ' เพิ่ม", 0},
        HutCase{9, 7, true, 100, hsIdle, true, "", 0},
        HutCase{2, 7, false, 19, hsIdle, false, "ไม่สามารถสร้างคนงานได้ เพราะมีอาหารไม่พอ", 110},
        HutCase{2, 7, false, 100, hsTraining, false, "ไม่สามารถสร้างคนงานได้ เพราะกระต๊อบกำลังทำงานอื่นอยู่", 0},
        HutCase{2, 7, false, 100, hsBuilding, false, "ไม่สามารถสร้างคนงานได้ เพราะกระต๊อบกำลังทำงานอื่นอยู่", 0}));

// A selected train house before "Train_Sward_Soldier": food, the men waiting inside and the house
// state. The rest is the expected outcome.
struct SoldierCase {
  int Food;
  int Waiting;
  uint8_t HouseState;
  bool Trains;
  const char* Status;
  int Effect;
};
void PrintTo(const SoldierCase& c, std::ostream* os) {
  *os << "food " << c.Food << ", waiting " << c.Waiting << ", house state " << int(c.HouseState);
}

class TrainSoldier : public ::testing::TestWithParam<SoldierCase> {};

// A soldier costs 25 food and one waiting man. Both are taken when training starts.
TEST_P(TrainSoldier, FoodWaitingMenAndABusyHouse) {
  const SoldierCase c = GetParam();
  TInputGame g;
  TTrainHouse* house = g.TrainHouse(2, 2);
  house->Selected = true;
  house->State = c.HouseState;
  house->WaitingCount = c.Waiting;
  // A house set to training is also given one man in training, matching its state.
  house->TrainingCount = c.HouseState == tsTraining ? 1 : 0;
  g.Form().Food = c.Food;
  g.Form().ExecuteCommand("Train_Sward_Soldier");
  EXPECT_EQ(g.Status(), c.Status);
  EXPECT_EQ(g.Effect(), c.Effect);
  EXPECT_EQ(g.Form().Food, c.Trains ? c.Food - 25 : c.Food);
  EXPECT_EQ(house->WaitingCount, c.Trains ? c.Waiting - 1 : c.Waiting);
  EXPECT_EQ(house->State, c.Trains ? uint8_t(tsTraining) : c.HouseState);
}

// 25 food with one man waiting trains and leaves 0 of each. No waiting man gives effect 116, and
// 24 food gives effect 111.
INSTANTIATE_TEST_SUITE_P(Table, TrainSoldier,
                         ::testing::Values(SoldierCase{25, 1, tsIdle, true, "", 0},
                                           SoldierCase{25, 0, tsIdle, false, "ไม่มีคนที่จะมาฝึกเป็นทหาร", 116},
                                           SoldierCase{24, 2, tsIdle, false,
                                                       "มีอาหารไม่เพียงพอ ต่อการฝึกทหารพลดาบ", 111},
                                           // A house that trains or is being built takes no trainee, unpaid.
                                           SoldierCase{100, 2, tsTraining, false, "", 0},
                                           SoldierCase{100, 2, tsBuilding, false, "", 0}));

// Once a kind's list holds all it can, training or placing that kind is
// refused before anything is paid.
struct FullCase {
  // The key to run, and the object kind whose list is filled before it runs.
  const char* Key;
  uint8_t Kind;
};
void PrintTo(const FullCase& c, std::ostream* os) { *os << c.Key; }

class FullList : public ::testing::TestWithParam<FullCase> {};

// Every other condition is met (500 of each stock, a cap of 7 above the empty population, a
// waiting man), so the full list is the only thing left that can refuse.
TEST_P(FullList, RefusesBeforeAnythingIsPaid) {
  const FullCase c = GetParam();
  TInputGame g;
  THut* hut = g.Hut(2, 2);
  TTrainHouse* house = g.TrainHouse(8, 2);
  hut->Selected = house->Selected = true;
  house->WaitingCount = 1;
  g.Form().Gold = g.Form().Lumber = g.Form().Food = 500;
  g.Form().PopulationCap = 7;
  // The kind's list is filled only after the selected hut and house exist, so those two keep their
  // places.
  FillList(g.Form(), c.Kind, 20, 20);
  g.Form().ExecuteCommand(c.Key);
  // All five keys share this text and play no voice.
  EXPECT_EQ(g.Status(), "สร้างเพิ่มไม่ได้แล้ว");
  EXPECT_EQ(g.Effect(), 0);
  EXPECT_EQ(g.Form().Gold, 500);
  EXPECT_EQ(g.Form().Lumber, 500);
  EXPECT_EQ(g.Form().Food, 500);
  EXPECT_FALSE(g.Form().PlacementMode);
  EXPECT_EQ(hut->State, hsIdle);
  EXPECT_EQ(house->State, tsIdle);
  EXPECT_EQ(house->WaitingCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, FullList,
                         ::testing::Values(FullCase{"Create_Normal_Man", okWorker},
                                           FullCase{"Train_Sward_Soldier", okSwordSoldier},
                                           FullCase{"Create_Hut", okHut},
                                           FullCase{"Create_LumberHouse", okLumberHouse},
                                           FullCase{"Create_TrainHouse", okTrainHouse}));

// A training that ends with no man made gives back what it took: the food,
// and a soldier's trainee, who waits inside again. The status line says why.
struct EndCase {
  // One way a started training can end with no man made, and the status text expected when it
  // does.
  const char* What;
  bool Soldier;
  bool Walled;  // every cell around the building taken; else the men's list fills meanwhile
  const char* Status;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.What; }

class TrainingEnd : public ::testing::TestWithParam<EndCase> {};

// The training is started and paid first, and the obstacle comes afterwards. The end of training
// must then return the food and, for a soldier, the trainee.
TEST_P(TrainingEnd, WithNoManMadeNothingIsPaid) {
  const EndCase c = GetParam();
  TInputGame g;
  g.Man(okWorker, 30, 30, owPlayer0, false);  // the side is not lost meanwhile
  // The building is placed at the map corner, so the few trees below can fill every free cell
  // around it.
  THut* hut = c.Soldier ? nullptr : g.Hut(0, 0);
  TTrainHouse* house = c.Soldier ? g.TrainHouse(0, 0) : nullptr;
  if (hut) hut->Selected = true;
  if (house) house->Selected = true, house->WaitingCount = 1;
  // Trees on the nine cells listed, at columns 0 to 2 of rows 3 and 4 and column 3 of rows 0 to 2.
  if (c.Walled)
    for (TPoint t : {TPoint{0, 3}, TPoint{1, 3}, TPoint{2, 3}, TPoint{0, 4}, TPoint{1, 4}, TPoint{2, 4}, TPoint{3, 0},
                     TPoint{3, 1}, TPoint{3, 2}})
      g.Tree(t.x, t.y);
  g.Form().Food = 100, g.Form().PopulationCap = 7;
  g.Form().ExecuteCommand(c.Soldier ? "Train_Sward_Soldier" : "Create_Normal_Man");
  // Proves the training really began and took food, so the refund checked later is meaningful.
  ASSERT_LT(g.Form().Food, 100);
  // The men's list is filled after payment, so the end fails for lack of room in the list rather
  // than on the ground.
  if (!c.Walled) FillList(g.Form(), okWorker, 20, 20);
  // Counted after filling, so any man made at the end would show up as a higher count.
  const int men = g.Form().Men->Count();
  // Frames run until the end of training posts a status, or for at most 100 frames.
  for (int n = 0; n < 100 && g.Status().empty(); ++n) g.Frame();
  EXPECT_EQ(g.Status(), c.Status);
  EXPECT_EQ(g.Form().Food, 100);
  EXPECT_EQ(g.Form().Men->Count(), men);
  if (house) {
    EXPECT_EQ(house->WaitingCount, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrainingEnd,
    ::testing::Values(EndCase{"worker walled in", false, true, "ไม่มีที่ว่างรอบสิ่งก่อสร้าง"},
                      EndCase{"worker, men's list full", false, false, "สร้างเพิ่มไม่ได้แล้ว"},
                      EndCase{"soldier walled in", true, true, "ไม่มีที่ว่างรอบสิ่งก่อสร้าง"},
                      EndCase{"soldier, men's list full", true, false, "สร้างเพิ่มไม่ได้แล้ว"}));

// Three runs find no usable building: nothing selected, the selected hut and house destroyed, and
// only the other player's house selected. Each is ignored silently, with no status, no voice and
// no food taken.
TEST(BuildingCommands, NeedAStandingSelectedOwnBuilding) {
  TInputGame g;
  THut* hut = g.Hut(2, 2);
  TTrainHouse* house = g.TrainHouse(8, 2);
  TTrainHouse* enemy = g.TrainHouse(14, 2, owPlayer1);
  house->WaitingCount = enemy->WaitingCount = 2;
  g.Form().Food = 100, g.Form().PopulationCap = 7;
  auto runBoth = [&] {
    g.Form().ExecuteCommand("Create_Normal_Man");
    g.Form().ExecuteCommand("Train_Sward_Soldier");
  };
  runBoth();  // nothing selected
  hut->Selected = house->Selected = true;
  hut->Exists = house->Exists = false;
  runBoth();  // destroyed
  enemy->Selected = true;
  house->Selected = false;
  runBoth();  // the other player's house
  EXPECT_EQ(g.Form().Food, 100);
  EXPECT_EQ(hut->State, hsIdle);
  EXPECT_EQ(house->State, tsIdle);
  EXPECT_EQ(enemy->State, tsIdle);
  EXPECT_EQ(g.Status(), "");
  EXPECT_EQ(g.Effect(), 0);
}

// "Attack_Someone" only switches the cursor to attack mode and leaves every man moving.
// "Stop_Walk" clears Moving on selected men of this player only, and leaves their state and target
// as they were.
TEST(MenCommands, StopWalkStopsEverySelectedOwnManAndAttackOnlyArmsTheCursor) {
  TInputGame g;
  TOneMan* own = g.Man(okWorker, 1, 1);
  TOneMan* second = g.Man(okSwordSoldier, 2, 2);
  TOneMan* enemy = g.Man(okSwordSoldier, 3, 1, owPlayer1);
  TOneMan* idle = g.Man(okWorker, 5, 1, owPlayer0, false);
  for (TOneMan* m : {own, second, enemy, idle}) {
    m->Moving = true;
    m->State = msToTree;
    m->Target = TPoint{400, 400};
  }
  g.Form().ExecuteCommand("Attack_Someone");
  EXPECT_EQ(g.Form().MouseCursor->Mode, cmAttack);
  EXPECT_TRUE(own->Moving && enemy->Moving);
  g.Form().ExecuteCommand("Stop_Walk");
  EXPECT_FALSE(own->Moving);
  EXPECT_FALSE(second->Moving);
  EXPECT_TRUE(enemy->Moving);  // the other player's men are not ours to stop
  EXPECT_TRUE(idle->Moving);
  EXPECT_EQ(own->State, msToTree);
  EXPECT_EQ(own->Target.x, 400);
}

}  // namespace
