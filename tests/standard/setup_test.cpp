// The standard-stock build: a new single-player game starts with 100 gold,
// 100 lumber and 100 food, and the same world as the main build.
#include "tests/Fixture.h"
#include "world/Man.h"

namespace {

TEST(StandardStock, SinglePlayerStartsWithOneHundredOfEach) {
  const TStartingStock stock = BuildStartingStock();
  EXPECT_EQ(stock.Gold, 100);
  EXPECT_EQ(stock.Lumber, 100);
  EXPECT_EQ(stock.Food, 100);

  TScratchDir dir(false);
  TGameStation s;
  s.App().DiscardPosted(WM_GAME_RUN_LOOP);
  TFormMain& form = *s.Form;
  form.SetupSinglePlayerGame();
  EXPECT_EQ(form.Gold, 100);
  EXPECT_EQ(form.Lumber, 100);
  EXPECT_EQ(form.Food, 100);
  EXPECT_EQ(form.Population, 2);
  EXPECT_EQ(form.PopulationCap, 7);
  EXPECT_EQ(form.Huts->Count(), 1);
  EXPECT_EQ(form.LumberHouses->Count(), 1);
  EXPECT_EQ(form.TrainHouses->Count(), 0);
  EXPECT_EQ(form.Men->Count(), 21);
  EXPECT_EQ(form.Trees->Count(), 30);
  int occupied = 0;
  for (const auto& row : form.MapGrid)
    for (const GridCell& cell : row) occupied += cell.Code != okEmpty;
  EXPECT_EQ(occupied, 69);
  for (int i = 2; i < 21; ++i) {
    const TOneMan* m = form.Men->Items(i);
    EXPECT_TRUE(m->Tile.x > 20 || m->Tile.y > 20);
  }
}

}  // namespace
