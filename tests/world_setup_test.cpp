// Object creation and the single-player start.
#include <algorithm>
#include <cstring>
#include "tests/world_fixture.h"

namespace {

using world_test::ExpectStartFacts;
using world_test::TWorld;

// This sums all five object lists, so a refused CreateObject must leave the total unchanged.
int ObjectCount(TFormMain& form) {
  return form.Huts->Count() + form.LumberHouses->Count() + form.TrainHouses->Count() + form.Men->Count() +
         form.Trees->Count();
}

TEST(CreateObject, RefusesOutsideAndOccupiedCells) {
  TWorld w;
  w.Tree(9, 4);
  w.Man(okWorker, 20, 20, owPlayer0);
  struct {
    uint8_t kind;
    int col, row;
    const char* why;
  } refused[] = {
      {okHut, 33, 10, "block reaches column 35"},
      {okTrainHouse, 10, 33, "block reaches row 35"},
      {okHut, 8, 3, "tree inside the block"},
      {okLumberHouse, 19, 18, "man inside the block"},
      {okWorker, -1, 0, "left of the map"},
      {okSwordSoldier, 35, 0, "right of the map"},
      {okTree, 0, 35, "below the map"},
      {okSwordSoldier, 20, 20, "occupied cell"},
      {okGoldHouse, 20, 20, "occupied cell, a kind that makes nothing"},
      {okTree, 9, 4, "a tree on a tree"},
  };
  for (const auto& c : refused) {
    // The whole grid is copied before each attempt, so memcmp can prove that a refusal writes no
    // cell, not even a partial block.
    GridCell before[kMapCells][kMapCells];
    std::copy(&w.Form().MapGrid[0][0], &w.Form().MapGrid[0][0] + kMapCells * kMapCells, &before[0][0]);
    const int objects = ObjectCount(w.Form());
    EXPECT_FALSE(w.Form().CreateObject(c.kind, c.col, c.row, owPlayer0)) << c.why;
    EXPECT_EQ(ObjectCount(w.Form()), objects) << c.why;
    EXPECT_EQ(0, std::memcmp(before, w.Form().MapGrid, sizeof(before))) << c.why;
  }
  // Kinds that make nothing succeed on a free cell and change nothing.
  const int objects = ObjectCount(w.Form());
  // The gold house kind and the unknown kind 77 both return true, yet they add no object and mark
  // no cell.
  EXPECT_TRUE(w.Form().CreateObject(okGoldHouse, 5, 5, owPlayer0));
  EXPECT_TRUE(w.Form().CreateObject(77, 6, 6, owPlayer0));
  EXPECT_EQ(ObjectCount(w.Form()), objects);
  EXPECT_EQ(w.Cell(5, 5).Code, okEmpty);
  // A block that just fits the bottom-right corner.
  EXPECT_TRUE(w.Form().CreateObject(okTrainHouse, 32, 32, owPlayer1));
}

// A hut at tile (5, 6) gets pixel position 5 * 40 = 200 and 6 * 40 = 240. Its three-by-three block
// covers columns 5 to 7 and rows 6 to 8, all carrying index 1 because it is the second hut.
TEST(CreateObject, AppendsToItsListAndMarksItsCells) {
  TWorld w;
  ASSERT_TRUE(w.Form().CreateObject(okHut, 0, 0, owPlayer1));
  // Each building copies the form's FastBuild flag when it is created, so only the second hut sees
  // false.
  w.Form().FastBuild = false;
  ASSERT_TRUE(w.Form().CreateObject(okHut, 5, 6, owPlayer0));
  THut* hut = w.Form().Huts->Items(1);
  EXPECT_EQ(hut->ListIndex, 1);
  EXPECT_EQ(hut->X, 200);
  EXPECT_EQ(hut->Y, 240);
  EXPECT_EQ(hut->Tile.x, 5);
  EXPECT_EQ(hut->Tile.y, 6);
  EXPECT_EQ(hut->Owner, owPlayer0);
  EXPECT_FALSE(hut->FastBuild);
  EXPECT_TRUE(w.Form().Huts->Items(0)->FastBuild);  // fast building is on from the start
  EXPECT_EQ(hut->State, hsIdle);
  for (int r = 6; r < 9; ++r)
    for (int c = 5; c < 8; ++c) {
      EXPECT_EQ(w.Cell(c, r).Code, okHut);
      EXPECT_EQ(w.Cell(c, r).Index, 1);
      EXPECT_EQ(w.Cell(c, r).Owner, owPlayer0);
    }
  EXPECT_EQ(w.Cell(8, 6).Code, okEmpty);

  TOneMan* worker = w.Man(okWorker, 10, 10, owPlayer0);
  TOneMan* soldier = w.Man(okSwordSoldier, 11, 10, owPlayer1);
  EXPECT_EQ(worker->ListIndex, 0);
  EXPECT_EQ(soldier->ListIndex, 1);
  EXPECT_FALSE(worker->AttackMode);
  // Of the two men created here, only the soldier starts in attack mode.
  EXPECT_TRUE(soldier->AttackMode);
  EXPECT_EQ(soldier->Tile.x, 11);
  // The pixel x is the tile column times 40, so column 11 gives 440.
  EXPECT_EQ(soldier->Pos.x, 440);
  EXPECT_EQ(w.Cell(11, 10).Code, okSwordSoldier);
  EXPECT_EQ(w.Cell(11, 10).Owner, owPlayer1);
  EXPECT_EQ(w.Cell(11, 10).Index, 1);
  EXPECT_EQ(w.Cell(11, 10).Moving, 0);

  w.Tree(12, 12);
  w.Tree(13, 12);
  EXPECT_EQ(w.Cell(13, 12).Code, okTree);
  EXPECT_EQ(w.Cell(13, 12).Index, 1);
  EXPECT_EQ(w.Cell(13, 12).Owner, owNone);
  // The second tree, at column 13, lands at 13 * 40 = 520 and has index 1 in the trees list.
  EXPECT_EQ(w.Form().Trees->Items(1)->Pos.x, 520);
}

// For each of three seeds, setup gives the same stock of 200 gold, 5000 lumber and 200 food.
TEST(SinglePlayerSetup, MainBuildStartsWithItsStock) {
  for (uint32_t seed : {1u, 77u, 20261212u}) {
    TWorld w;
    w.Dice().Seed(seed);
    w.Form().SetupSinglePlayerGame();
    ExpectStartFacts(w.Form());
    EXPECT_EQ(w.Form().Gold, 200);
    EXPECT_EQ(w.Form().Lumber, 5000);
    EXPECT_EQ(w.Form().Food, 200);
  }
}

// Scripted values are consumed in draw order. Dropped placements still use up their draws, and the
// soldier positions are read as column, then row, then frame.
TEST(SinglePlayerSetup, DrawsInItsFixedOrder) {
  TWorld w;
  TRandom& dice = w.Dice();
  dice.Script(3);   // first worker's walk frame
  // 45 % 20 gives the frame of 5 that is checked on men[1].
  dice.Script(45);  // second worker's: 45 % 20
  dice.Script(5), dice.Script(5);              // column, row inside the player's corner: dropped
  dice.Script(21), dice.Script(0), dice.Script(7);  // soldier at (21, 0), frame 7
  dice.Script(21), dice.Script(0);             // the same cell again: dropped, no frame drawn
  dice.Script(0), dice.Script(21), dice.Script(8);  // soldier at (0, 21)
  // These are seventeen soldiers at column 34, row i, frame i, filling men[4] to men[20]. The last
  // one gives 34 * 40 = 1360, 16 * 40 = 640 and frame 16.
  for (int i = 0; i < 17; ++i) dice.Script(34), dice.Script(i), dice.Script(i);
  dice.Script(3), dice.Script(3);              // tree row, column on the lumber house: dropped
  // Trees draw their row before their column. Row 30 gives y 1200, and column 29 gives x 1160 for
  // the last tree.
  for (int i = 0; i < 30; ++i) dice.Script(30), dice.Script(i);  // tree rows come first
  // Draws are counted from here, so any draws made while the world is built are left out.
  const uint64_t before = dice.Draws();
  w.Form().SetupSinglePlayerGame();
  EXPECT_EQ(dice.Scripted(), 0u);
  // The 125 draws are 2 worker frames, 2 dropped, 3 and 2 and 3 for the next three soldier tries,
  // 51 for the seventeen soldiers, 2 dropped and 60 for the thirty trees.
  EXPECT_EQ(dice.Draws() - before, 125u);
  const TList<TOneMan>& men = *w.Form().Men;
  EXPECT_EQ(men[0]->Frame, 3);
  EXPECT_EQ(men[1]->Frame, 5);
  EXPECT_EQ(men[2]->Pos.x, 840);
  EXPECT_EQ(men[2]->Pos.y, 0);
  EXPECT_EQ(men[2]->Frame, 7);
  EXPECT_EQ(men[3]->Pos.x, 0);
  EXPECT_EQ(men[3]->Pos.y, 840);
  EXPECT_EQ(men[3]->Frame, 8);
  EXPECT_EQ(men[20]->Pos.x, 1360);
  EXPECT_EQ(men[20]->Pos.y, 640);
  EXPECT_EQ(men[20]->Frame, 16);
  EXPECT_EQ(w.Form().Trees->Items(0)->Pos.x, 0);
  EXPECT_EQ(w.Form().Trees->Items(0)->Pos.y, 1200);
  EXPECT_EQ(w.Form().Trees->Items(29)->Pos.x, 1160);
  ExpectStartFacts(w.Form());
}

}  // namespace
