// Blows, deaths and destruction, the census and the game-over test.
#include <vector>
#include "display/FiresAndExplosions.h"
#include "tests/input_fixture.h"
#include "tests/world_fixture.h"
#include "world/Buildings.h"
#include "world/BuildingTimers.h"

namespace {

using world_test::TWorld;

// Each blow is its own WM_GAME_ATTACK_HIT message carrying the cell's column and row.
void Hit(TWorld& w, int col, int row, int times = 1) {
  for (int i = 0; i < times; ++i) w.Post(WM_GAME_ATTACK_HIT, col, row);
}

// At three points a blow, sixteen blows leave 2 hit points, and the seventeenth takes the man to
// -1 and clears Present, Moving and Selected.
TEST(AttackHit, SeventeenthBlowKillsAMan) {
  TWorld w;
  TOneMan* man = w.Man(okWorker, 10, 10, owPlayer1);
  man->Selected = man->Moving = true;
  Hit(w, 10, 10, 16);
  EXPECT_EQ(man->HitPoints, 2);
  EXPECT_TRUE(man->Present);
  EXPECT_EQ(w.Form().Explosions->Count(), 0);
  const uint64_t draws = w.Dice().Draws();
  Hit(w, 10, 10);
  EXPECT_EQ(man->HitPoints, -1);
  EXPECT_FALSE(man->Present || man->Moving || man->Selected);
  ASSERT_EQ(w.Form().Explosions->Count(), 1);
  const TTalvoBomp* bomp = w.Form().Explosions->Items(0);
  EXPECT_EQ(bomp->Kind, bkMan);
  // Tile (10, 10) becomes pixel (400, 400): 40 pixels per tile, the same scale as the building at
  // tile (20, 20) and pixel 800.
  EXPECT_EQ(bomp->Pos.x, 400);
  EXPECT_EQ(bomp->Pos.y, 400);
  // The hit sound draws its blow, the death sound its cry; a worker draws no
  // replacement.
  EXPECT_EQ(w.Dice().Draws() - draws, 2u);
  // Until the frame frees his cell, another blow hits him again.
  Hit(w, 10, 10);
  // The man who is no longer present still loses 3 points and makes a second explosion.
  EXPECT_EQ(man->HitPoints, -4);
  EXPECT_EQ(w.Form().Explosions->Count(), 2);
}

// The 199 blows and the last one land on different cells of the house's 3×3 footprint, so a blow
// anywhere in it counts. The explosion sound is heard only when the house falls.
TEST(AttackHit, TwoHundredthBlowDestroysABuilding) {
  TWorld w(true);
  w.Form().CreateObject(okTrainHouse, 20, 20, owPlayer1);
  TTrainHouse* house = w.Form().TrainHouses->Items(0);
  Hit(w, 21, 22, 199);
  EXPECT_EQ(house->HitPoints, 3);
  EXPECT_TRUE(house->Exists);
  EXPECT_FALSE(w.Played(w.Form().ExplosionSound));
  Hit(w, 22, 20);
  EXPECT_EQ(house->HitPoints, 0);
  EXPECT_FALSE(house->Exists);
  ASSERT_EQ(w.Form().Explosions->Count(), 1);
  EXPECT_EQ(w.Form().Explosions->Items(0)->Kind, bkBuilding);
  EXPECT_EQ(w.Form().Explosions->Items(0)->Pos.x, 800);
  EXPECT_EQ(w.Form().Explosions->Items(0)->Pos.y, 800);
  EXPECT_TRUE(w.Played(w.Form().ExplosionSound));
  // All nine footprint cells, columns and rows 20..22, turn okEmpty.
  for (int r = 20; r < 23; ++r)
    for (int c = 20; c < 23; ++c) {
      EXPECT_EQ(w.Cell(c, r).Code, okEmpty);
      EXPECT_EQ(w.Cell(c, r).Owner, owPlayer1);  // owner and index stay
      EXPECT_EQ(w.Cell(c, r).Index, 0);
    }
  // A later blow on those cells only sounds.
  const uint64_t draws = w.Dice().Draws();
  // The only draw is the hit sound's own.
  Hit(w, 21, 21);
  EXPECT_EQ(house->HitPoints, 0);
  EXPECT_EQ(w.Form().Explosions->Count(), 1);
  EXPECT_EQ(w.Dice().Draws() - draws, 1u);
}

// Column 35 and negative coordinates are off the map and draw nothing. Every cell on the map draws
// the hit sound, including a tree, bare ground and a cell whose index names no unit, and none of
// these cells loses anything: the tree keeps 6000 lumber and no explosion appears.
TEST(AttackHit, OffTheMapNothingOnTreesAndGroundOnlyTheSound) {
  TWorld w;
  w.Tree(3, 3);
  w.Form().MapGrid[4][4] = GridCell{okWorker, owPlayer1, {}, 12, 0, {}};  // names no man
  w.Form().MapGrid[5][5] = GridCell{okHut, owPlayer1, {}, -1, 0, {}};     // names no hut
  struct {
    int col, row;
    uint64_t draws;  // the hit sound draws one
  } cases[] = {{35, 0, 0}, {0, -1, 0}, {-1, 5, 0}, {3, 3, 1}, {8, 8, 1}, {4, 4, 1}, {5, 5, 1}};
  for (const auto& c : cases) {
    const uint64_t before = w.Dice().Draws();
    Hit(w, c.col, c.row);
    EXPECT_EQ(w.Dice().Draws() - before, c.draws) << c.col << "," << c.row;
  }
  EXPECT_EQ(w.Form().Trees->Items(0)->Lumber, 6000);
  EXPECT_EQ(w.Form().Explosions->Count(), 0);
}

// Only a computer soldier (owPlayer1) in a single-player game can be replaced or raise the raid
// limit. A replacement takes RaidCount from 2 to 1, and a raised limit goes from 3 to 4. The
// own-soldier and network cases script no further draws.
TEST(AttackHit, FallenComputerSoldierMayBeReplacedAndRaidsGrow) {
  struct {
    const char* name;
    uint8_t owner, state;
    std::vector<int> dice;  // after the hit sound's own draw
    bool replaced, limitUp;
  } cases[] = {
      {"replaced, limit up", owPlayer1, gsSinglePlayerGame, {0, 30, 31, 0, 0}, true, true},
      {"neither", owPlayer1, gsSinglePlayerGame, {1, 1}, false, false},
      {"limit up only", owPlayer1, gsSinglePlayerGame, {3, 10}, false, true},
      {"own soldier", owPlayer0, gsSinglePlayerGame, {}, false, false},
      {"network game", owPlayer1, gsNetworkGame, {}, false, false},
  };
  // Each case gets a fresh world; with 3 hit points, a single blow fells the soldier.
  for (const auto& c : cases) {
    TWorld w;
    w.Form().GameState = c.state;
    w.Form().RaidCount = 2;
    w.Form().RaidLimit = 3;
    TOneMan* soldier = w.Man(okSwordSoldier, 10, 10, c.owner);
    soldier->HitPoints = 3;
    w.Dice().Script(0);  // the hit sound
    for (int v : c.dice) w.Dice().Script(v);
    Hit(w, 10, 10);
    EXPECT_FALSE(soldier->Present) << c.name;
    EXPECT_EQ(w.Form().Men->Count(), c.replaced ? 2 : 1) << c.name;
    EXPECT_EQ(w.Form().RaidCount, c.replaced ? 1 : 2) << c.name;
    EXPECT_EQ(w.Form().RaidLimit, c.limitUp ? 4 : 3) << c.name;
    if (c.replaced) {
      const TOneMan* fresh = w.Form().Men->Items(1);
      // The scripted 30 and 31 put the fresh soldier at column 31, row 30.
      EXPECT_EQ(fresh->Tile, TPoint({31, 30})) << "row drawn before column";
      EXPECT_EQ(fresh->Owner, owPlayer1);
      EXPECT_EQ(fresh->Kind, okSwordSoldier);
    }
  }
}

// A blow that fells a building in the frame of its timer's last step: the
// striking soldier's cell comes before the building's in the frame's walk,
// so his blow is handled first, and the building already fallen makes,
// posts and announces nothing.
struct LastStepCase {
  // Printed by PrintTo as the instance's name in test output.
  const char* What;
  uint8_t Kind;
  void (*Start)(TFormMain&);     // starts the timer of the building made at (10, 10)
  void (*OneShort)(TFormMain&);  // leaves it one step short of its end
};
void PrintTo(const LastStepCase& c, std::ostream* os) { *os << c.What; }

// Runs once for each of the four timers listed in INSTANTIATE_TEST_SUITE_P.
class FellAtTheLastStep : public ::testing::TestWithParam<LastStepCase> {};

TEST_P(FellAtTheLastStep, NothingIsMadeOrAnnounced) {
  const LastStepCase c = GetParam();
  input_test::TInputGame g;
  ASSERT_TRUE(g.Form().CreateObject(c.Kind, 10, 10, owPlayer0));
  c.Start(g.Form());
  g.Man(okWorker, 30, 30, owPlayer0, false);  // far off: the side is not lost
  TOneMan* soldier = g.Man(okSwordSoldier, 11, 8, owPlayer1, false);
  // He finds the building and closes in; the frame whose tick lands his next blow comes.
  for (int n = 0; n < 100 && !(soldier->State == msAttacking && soldier->Frame == 2); ++n) g.Frame();
  ASSERT_EQ(soldier->State, msAttacking);
  // The building is looked up only after the approach frames.
  TTalvoObject* building = BuildingOf(g.Form(), c.Kind, 0);
  // Set only after the approach, so the timer cannot finish during the frames spent closing in; 3
  // hit points let the coming blow fell the building.
  c.OneShort(g.Form());
  building->HitPoints = 3;
  const int men = g.Form().Men->Count();
  // Cleared, so any announcement made in the next frame would show in Status.
  g.Form().StatusMessage = TInformationMessage{};
  // This single frame both lands the blow and runs the timer's last step.
  g.Frame();
  EXPECT_FALSE(building->Exists);
  EXPECT_EQ(g.Status(), "");
  EXPECT_EQ(g.Form().Men->Count(), men);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, FellAtTheLastStep,
    ::testing::Values(
        LastStepCase{"lumber house built", okLumberHouse, [](TFormMain& f) { f.LumberHouses->Items(0)->StartBuilding(); },
                     [](TFormMain& f) { f.LumberHouses->Items(0)->Progress = kConstructionSteps - 1; }},
        LastStepCase{"train house built", okTrainHouse, [](TFormMain& f) { f.TrainHouses->Items(0)->StartBuilding(); },
                     [](TFormMain& f) { f.TrainHouses->Items(0)->Progress = kConstructionSteps - 1; }},
        LastStepCase{"soldier trained", okTrainHouse,
                     [](TFormMain& f) {
                       // One man must be waiting before the train house can start training a
                       // soldier.
                       f.TrainHouses->Items(0)->WaitingCount = 1;
                       f.TrainHouses->Items(0)->StartTraining();
                     },
                     [](TFormMain& f) { f.TrainHouses->Items(0)->Progress = kTrainingSteps - 1; }},
        LastStepCase{"worker trained", okHut, [](TFormMain& f) { f.Huts->Items(0)->StartTraining(); },
                     [](TFormMain& f) { f.Huts->Items(0)->Progress = kTrainingSteps - 1; }}));

// Population counts own present men only: the walker and the soldier, so 2. The cap counts own
// existing huts that are finished or training at 7 each, so 14, while the hut under construction,
// the other side's hut and the destroyed hut add nothing.
TEST(Census, CountsOwnMenAndFinishedOwnHuts) {
  TWorld w;
  w.Form().CreateObject(okHut, 0, 0, owPlayer0);   // finished
  w.Form().CreateObject(okHut, 3, 0, owPlayer0);   // training
  w.Form().CreateObject(okHut, 6, 0, owPlayer0);   // under construction
  w.Form().CreateObject(okHut, 9, 0, owPlayer1);   // the other side's
  w.Form().CreateObject(okHut, 12, 0, owPlayer0);  // destroyed
  w.Form().Huts->Items(1)->State = hsTraining;
  w.Form().Huts->Items(2)->StartBuilding();
  w.Form().Huts->Items(4)->Exists = false;
  TOneMan* walker = w.Man(okWorker, 10, 10, owPlayer0);
  w.Man(okSwordSoldier, 11, 10, owPlayer0);
  w.Man(okWorker, 12, 10, owPlayer1);
  w.Man(okWorker, 13, 10, owPlayer0)->SetPresent(false);
  // A walker whose cell lost him is written back.
  walker->Pos = {442, 445};
  w.Form().MapGrid[11][11] = GridCell{okEmpty, owNone, {}, NoIndex, 1, {}};
  w.Form().CountUnits();
  EXPECT_EQ(w.Form().Population, 2);
  EXPECT_EQ(w.Form().PopulationCap, 14);
  EXPECT_EQ(w.Cell(11, 11).Code, okWorker);
  EXPECT_EQ(w.Cell(11, 11).Index, 0);
  EXPECT_EQ(w.Cell(11, 11).Owner, owPlayer0);
  EXPECT_EQ(w.Cell(11, 11).Moving, 1);

  struct {
    int huts, cap;
  } caps[] = {{28, 196}, {29, 203}};
  for (const auto& c : caps) {
    TWorld many;
    // Eleven huts to a row, 3 tiles apart.
    for (int i = 0; i < c.huts; ++i) many.Form().CreateObject(okHut, 3 * (i % 11), 3 * (i / 11), owPlayer0);
    many.Form().CountUnits();
    EXPECT_EQ(many.Form().PopulationCap, c.cap);
  }
}

// Thirteen own soldiers, one of them fallen, raise a limit of 0 to 3, and twelve do not. A limit
// already at 4 stays at 4. The other side's soldier is not counted.
TEST(Census, ThirteenOwnSoldiersStartTheRaids) {
  struct {
    int soldiers, limitBefore, limitAfter;
  } cases[] = {{13, 0, 3}, {12, 0, 0}, {13, 4, 4}};
  for (const auto& c : cases) {
    TWorld w;
    w.Form().RaidLimit = c.limitBefore;
    for (int i = 0; i < c.soldiers; ++i) w.Man(okSwordSoldier, i, 20, owPlayer0);
    w.Form().Men->Items(0)->SetPresent(false);  // the fallen count as well
    w.Man(okSwordSoldier, 30, 30, owPlayer1);
    w.Form().CountUnits();
    EXPECT_EQ(w.Form().RaidLimit, c.limitAfter) << c.soldiers;
  }
}

TEST(GameOver, WonOrLostSaysSoEveryFrameAndPlayGoesOn) {
  struct {
    int32_t cap, population, food, gold, lumber;
    const char* text;  // null: nothing said
  } cases[] = {
      {200, 200, 1000, 1000, 2000, "ชนะแล้ว"}, {199, 200, 1000, 1000, 2000, nullptr},
      {200, 199, 1000, 1000, 2000, nullptr},   {200, 200, 999, 1000, 2000, nullptr},
      {200, 200, 1000, 999, 2000, nullptr},    {200, 200, 1000, 1000, 1999, nullptr},
      {0, 0, 5000, 5000, 5000, "เราแพ้แล้ว"},  {0, 1, 0, 0, 0, nullptr},
      {7, 0, 0, 0, 0, nullptr},
  };
  // A win needs a cap of 200, a population of 200, 1000 food, 1000 gold and 2000 lumber, and any
  // one of these a unit lower says nothing. A loss needs both cap and population at 0.
  for (const auto& c : cases) {
    TWorld w;
    w.Form().PopulationCap = c.cap, w.Form().Population = c.population;
    w.Form().Food = c.food, w.Form().Gold = c.gold, w.Form().Lumber = c.lumber;
    for (DWORD frame = 0; frame < 2; ++frame) {
      // The clock moves 2000 ahead and the message is hidden before each check, so the second
      // frame's text and StartTick can only come from the second call.
      w.Clock() += 2000;
      w.Form().StatusMessage.Visible = false;
      w.Form().CheckGameOver();
      EXPECT_EQ(w.Form().StatusMessage.Visible, c.text != nullptr) << c.cap << " " << c.population;
      if (c.text) {
        EXPECT_EQ(w.Form().StatusMessage.Text, Thai(c.text));
        EXPECT_EQ(w.Form().StatusMessage.StartTick, w.Clock());
      }
    }
    // Neither outcome ends the single-player game.
    EXPECT_EQ(w.Form().GameState, gsSinglePlayerGame);
  }
}

// The only hut is under construction, so the cap is 0. Judging by the loss text, the man waiting
// in the train house is not counted in the population.
TEST(GameOver, MenWaitingInTrainHousesWithoutHutsLose) {
  TWorld w;
  w.Form().CreateObject(okTrainHouse, 10, 10, owPlayer0);
  w.Form().CreateObject(okHut, 0, 0, owPlayer0);
  w.Form().Huts->Items(0)->StartBuilding();
  TOneMan* man = w.Man(okWorker, 5, 5, owPlayer0);
  w.Post(WM_GAME_ENTER_TRAIN_HOUSE, man->ListIndex, 0);
  w.Form().CountUnits();
  w.Form().CheckGameOver();
  EXPECT_EQ(w.Form().StatusMessage.Text, Thai("เราแพ้แล้ว"));
}

}  // namespace
