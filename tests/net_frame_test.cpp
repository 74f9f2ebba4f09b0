// The start world of a network game and the network frame's differences
// from the single-player frame.
#include "platform/Text.h"
#include "tests/LanFixture.h"
#include "world/Man.h"

namespace {

// Expected start state of one man: kind, owning player, and tile column and row.
struct TStartObject {
  int kind, owner, col, row;
};

// Each man stands at tile times 40 pixels, and the grid cell under him holds his index in Men; the
// start stock is 100 of each resource, a population of 2 and a cap of 14.
TEST(StartMap, TheSameObjectsInTheSameOrderAndTheStock) {
  TScratchDir dir;
  TGameStation s;
  TFormMain& form = *s.Form;
  form.SetupLanMap();
  const TStartObject men[] = {{0, 0, 6, 8},   {0, 0, 7, 8},   {1, 0, 6, 9},   {1, 0, 7, 9},
                              {0, 1, 23, 23}, {0, 1, 24, 23}, {1, 1, 23, 22}, {1, 1, 24, 22}};
  ASSERT_EQ(form.Men->Count(), 8);
  for (int i = 0; i < 8; ++i) {
    const TOneMan& m = *form.Men->Items(i);
    EXPECT_EQ(m.Kind, men[i].kind) << i;
    EXPECT_EQ(m.Owner, men[i].owner) << i;
    EXPECT_EQ(m.Pos.x, men[i].col * 40) << i;
    EXPECT_EQ(m.Pos.y, men[i].row * 40) << i;
    EXPECT_EQ(form.MapGrid[men[i].row][men[i].col].Index, i);
  }
  ASSERT_EQ(form.Huts->Count(), 2);
  ASSERT_EQ(form.LumberHouses->Count(), 2);
  EXPECT_EQ(form.TrainHouses->Count(), 0);
  EXPECT_EQ(form.Huts->Items(0)->Tile.x, 3);
  EXPECT_EQ(form.Huts->Items(1)->Tile.x, 26);
  EXPECT_EQ(form.Huts->Items(1)->Owner, 1);
  EXPECT_EQ(form.LumberHouses->Items(0)->Tile.x, 9);
  EXPECT_EQ(form.LumberHouses->Items(1)->Tile.x, 20);
  ASSERT_EQ(form.Trees->Count(), 42);
  EXPECT_EQ(form.MapGrid[0][8].Index, 0);    // tree 0 at (8, 0)
  EXPECT_EQ(form.MapGrid[17][1].Index, 24);  // tree 24 at (1, 17)
  EXPECT_EQ(form.MapGrid[31][21].Index, 41);
  EXPECT_EQ(form.Gold, 100);
  EXPECT_EQ(form.Lumber, 100);
  EXPECT_EQ(form.Food, 100);
  EXPECT_EQ(form.Population, 2);
  EXPECT_EQ(form.PopulationCap, 14);

  // The stock is changed first so the second setup visibly restores it.
  form.Lumber = 7, form.Population = 9;
  form.SetupLanMap();  // every cell is taken: only the stock is set again
  EXPECT_EQ(form.Men->Count(), 8);
  EXPECT_EQ(form.Trees->Count(), 42);
  EXPECT_EQ(form.Huts->Count(), 2);
  EXPECT_EQ(form.Lumber, 100);
  EXPECT_EQ(form.Population, 2);
  EXPECT_EQ(form.PopulationCap, 14);
}

// A joiner in a game, frames driven by the test.
class NetFrame : public ::testing::Test {
 protected:
  // The test plays player 1 as a joiner, with the view around that player's start corner at tiles
  // 23 and 24.
  void SetUp() override {
    s.Load();
    form.SetupLanMap();
    form.NetRole = nrJoiner;
    form.MyPlayer = 1;
    form.ViewRect = TRect{818, 850, 1330, 1330};
    form.GameState = gsNetworkGame;
    form.SetUdpPeer(11025, "127.0.0.9", 11026);  // nobody listens: the frames' datagrams go nowhere
  }
  // Each frame advances the host clock by ms and runs one pass of the station.
  void Frames(int n, DWORD ms) {
    for (int i = 0; i < n; ++i) {
      s.Host->Clock += ms;
      s.Pass();
    }
  }
  TScratchDir dir;
  TGameStation s;
  TFormMain& form = *s.Form;
};

TEST_F(NetFrame, TheStatusLineStaysUntilTheNextText) {
  form.ShowStatus("Error 1");
  // Three seconds of frames do not hide the status line.
  Frames(3, 1000);
  EXPECT_TRUE(form.StatusMessage.Visible);
  EXPECT_EQ(form.StatusMessage.Text, "Error 1");
}

TEST_F(NetFrame, NoLossTextWithNeitherMenNorHutsLeft) {
  // Player 1's men and hut are removed, leaving nothing of their own.
  for (TOneMan* m : *form.Men)
    if (m->Owner == 1) m->SetPresent(false);
  form.Huts->Items(1)->Exists = false;
  Frames(3, 30);
  EXPECT_EQ(form.Population, 0);
  EXPECT_EQ(form.PopulationCap, 0);
  EXPECT_FALSE(form.StatusMessage.Visible);
}

TEST_F(NetFrame, OnlyOwnMenActTheOthersStandWhereTheirMessagesPutThem) {
  // Man 0 belongs to player 0 and man 4 to player 1; both get a walk target 120 pixels below.
  for (int i : {0, 4}) {
    TOneMan* m = form.Men->Items(i);
    m->Target = TPoint{m->Pos.x, m->Pos.y + 120};
    m->State = msWalk;
    m->Moving = true;
  }
  Frames(20, 25);
  // It never leaves its start row of 8 times 40, which is 320.
  EXPECT_EQ(form.Men->Items(0)->Pos.y, 320);  // the host's worker
  // It started at row 23, which is 920, and has moved down.
  EXPECT_GT(form.Men->Items(4)->Pos.y, 920);  // ours walks
}

}  // namespace
