// The world's own classes: grid cells, buildings and trees.
#include "tests/Fixture.h"
#include "world/Struct.h"

namespace {

// Each case sets Lumber and calls Chop once. 6000 loses seven, leaving 5993. Exactly 7 falls to 0
// and Chop still returns the tree itself. Both 0 and 3 end at 0, and Chop returns something other
// than the tree.
TEST(Tree, ChopTakesSevenAndStopsAtZero) {
  struct {
    int lumber;
    int left;
    bool tree;
  } cases[] = {{6000, 5993, true}, {7, 0, true}, {0, 0, false}, {3, 0, false}};
  for (const auto& c : cases) {
    TTree tree(40, 80);
    tree.Lumber = c.lumber;
    EXPECT_EQ(tree.Chop() == &tree, c.tree) << c.lumber;
    EXPECT_EQ(tree.Lumber, c.left) << c.lumber;
  }
  // A new tree, built here at (40, 80), starts with 6000 lumber, a size of 45 by 92 and a pen
  // colour of RGB(255, 255, 0).
  TTree fresh(40, 80);
  EXPECT_EQ(fresh.Lumber, 6000);
  EXPECT_EQ(fresh.Width, 45);
  EXPECT_EQ(fresh.Height, 92);
  EXPECT_EQ(fresh.Pen->Color, RGB(255, 255, 0));
}

TEST(Buildings, ConstructedIdleWithTheirCommands) {
  TScratchDir dir;
  TGameStation s;
  TTrainHouse house(s.Form->Handle(), 80, 120, 120, 120);
  EXPECT_EQ(house.WaitingCount, 0);
  EXPECT_EQ(house.TrainingCount, 0);
  EXPECT_EQ(house.State, tsIdle);
  EXPECT_EQ(house.HitPoints, 600);
  EXPECT_EQ(house.MaxHitPoints, 600);
  EXPECT_TRUE(house.Exists);
  EXPECT_EQ(house.ObjectType, okTrainHouse);
  // The count is asserted first so that indexing the last command cannot read past the list.
  ASSERT_EQ(house.Commands->Count(), 4);
  EXPECT_EQ((*house.Commands)[0], "Train_Sward_Soldier");
  EXPECT_EQ((*house.Commands)[3], "Train_Cavalryman");
  TLumberHouse lumber(s.Form->Handle(), 0, 0, 120, 120);
  EXPECT_EQ((*lumber.Commands)[1], "Sell_Lumber_get_food");
  THut hut(s.Form->Handle(), 0, 0, 120, 120);
  EXPECT_EQ((*hut.Commands)[0], "Create_Normal_Man");
  EXPECT_EQ(hut.Pen->Color, RGB(0, 255, 0));
}

TEST(Grid, ClearedCellsAreEmpty) {
  TScratchDir dir;
  TGameStation s;
  // Every cell of a new station's grid starts empty, unowned, with NoIndex and no movement.
  for (int row = 0; row < kMapCells; ++row)
    for (int col = 0; col < kMapCells; ++col) {
      const GridCell& c = s.Form->MapGrid[row][col];
      ASSERT_EQ(c.Code, okEmpty);
      ASSERT_EQ(c.Owner, owNone);
      ASSERT_EQ(c.Index, NoIndex);
      ASSERT_EQ(c.Moving, 0);
    }
  // CellAt returns null for a negative column or for row 35, and returns the grid's own cell for
  // (34, 34).
  EXPECT_EQ(s.Form->CellAt(-1, 0), nullptr);
  EXPECT_EQ(s.Form->CellAt(0, 35), nullptr);
  EXPECT_EQ(s.Form->CellAt(34, 34), &s.Form->MapGrid[34][34]);
}

}  // namespace
