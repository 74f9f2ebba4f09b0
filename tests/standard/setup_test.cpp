// The standard-stock build: a new single-player game starts with 100 gold,
// 100 lumber and 100 food, and the same world as the main build.
#include "tests/world_fixture.h"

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
  world_test::ExpectStartFacts(form);
}

}  // namespace
