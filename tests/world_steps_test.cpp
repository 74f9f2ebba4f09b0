// Single steps of a man, his facing and his detours.
#include <vector>
#include "tests/world_fixture.h"

namespace {

using world_test::TWorld;

// A walking worker of player 0 whose top-left pixel is `at`.
TOneMan* WalkerAt(TWorld& w, TPoint at, TPoint goal, uint8_t kind = okWorker) {
  TOneMan* m = w.Man(kind, at.x / 40, at.y / 40, owPlayer0);
  m->Pos = at;
  m->Target = goal;
  m->State = msWalk;
  m->Moving = true;
  return m;
}

TEST(StepToward, FollowsTheStraightLineTruncatingTowardZero) {
  struct {
    TPoint from, goal;
    std::vector<TPoint> steps;
  } cases[] = {
      {{200, 200}, {300, 170}, {{202, 199}, {204, 198}, {206, 197}}},
      {{200, 200}, {300, 230}, {{202, 200}, {204, 200}}},
      {{200, 200}, {200, 120}, {{199, 198}}},  // straight up: one pixel to the left
      {{200, 200}, {200, 280}, {{200, 202}, {200, 204}}},  // straight down keeps x
      {{200, 200}, {100, 200}, {{198, 200}, {196, 200}}},
  };
  for (const auto& c : cases) {
    TWorld w;
    TOneMan* m = WalkerAt(w, c.from, c.goal);
    for (const TPoint& expected : c.steps) {
      EXPECT_TRUE(m->StepToward(w.Form().MapGrid));
      EXPECT_EQ(m->Pos, expected) << "from " << c.from << " toward " << c.goal;
    }
  }
}

TEST(StepToward, StopsOnTheGoal) {
  TWorld w;
  TOneMan* m = WalkerAt(w, {199, 122}, {200, 120});  // the last step of a walk straight up
  EXPECT_FALSE(m->StepToward(w.Form().MapGrid));
  EXPECT_EQ(m->Pos, TPoint({200, 120}));
  EXPECT_EQ(m->Tile, TPoint({5, 3}));
  EXPECT_EQ(w.Cell(5, 3).Moving, 0);
  // A goal where he stands: no movement, and the walk is over.
  EXPECT_FALSE(m->StepToward(w.Form().MapGrid));
  EXPECT_EQ(m->Pos, TPoint({200, 120}));
}

TEST(StepToward, MovesHisOwnEntryFromCellToCell) {
  struct {
    bool oldCellStillHim;
  } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    TWorld w;
    w.Man(okWorker, 0, 0, owPlayer0);  // index 0
    TOneMan* m = WalkerAt(w, {200, 201}, {200, 100}, okSwordSoldier);
    m->Owner = owPlayer1;  // the cell he came from says player 1 as well
    w.Form().MapGrid[5][5].Owner = owPlayer1;
    if (!c.oldCellStillHim) w.Form().MapGrid[5][5] = GridCell{okWorker, owPlayer0, {}, 0, 1, {}};
    m->Pos = {200, 200};
    m->StepToward(w.Form().MapGrid);
    ASSERT_EQ(m->Tile, TPoint({4, 4}));
    const GridCell& now = w.Cell(4, 4);
    EXPECT_EQ(now.Code, okSwordSoldier);
    EXPECT_EQ(now.Owner, owPlayer1);
    EXPECT_EQ(now.Index, 1);
    EXPECT_EQ(now.Moving, 1);
    const GridCell& old = w.Cell(5, 5);
    if (c.oldCellStillHim) {
      EXPECT_EQ(old.Code, okEmpty);
      EXPECT_EQ(old.Index, NoIndex);
      EXPECT_EQ(old.Owner, owPlayer1);  // the owner byte is left as it was
    } else {
      EXPECT_EQ(old.Code, okWorker);  // someone else's cell is not freed
      EXPECT_EQ(old.Index, 0);
    }
  }
}

TEST(StepToward, NeverLeavesTheGrid) {
  TWorld w;
  // A waypoint shifted to x 1400 beside the last column: dropped, the walk goes on.
  TOneMan* m = WalkerAt(w, {1399, 400}, {1000, 400});
  m->Waypoint = {1400, 400};
  EXPECT_TRUE(m->StepToward(w.Form().MapGrid));
  EXPECT_EQ(m->Pos, TPoint({1399, 400}));
  EXPECT_EQ(m->Waypoint, TPoint({-1, -1}));
  // A target beyond the map edge stops him where he stands.
  TOneMan* n = WalkerAt(w, {2, 1398}, {2, 1450});
  EXPECT_FALSE(n->StepToward(w.Form().MapGrid));
  EXPECT_EQ(n->Pos, TPoint({2, 1398}));
  TOneMan* o = WalkerAt(w, {0, 600}, {-80, 600});
  EXPECT_TRUE(o->StepToward(w.Form().MapGrid));  // -2 still lies in column 0
  EXPECT_EQ(o->Pos, TPoint({-2, 600}));
}

TEST(StepToward, StopsAtWhatHisStateLooksFor) {
  TWorld w;
  w.Form().CreateObject(okTrainHouse, 12, 9, owPlayer1);
  w.Form().CreateObject(okLumberHouse, 12, 14, owPlayer1);
  w.Tree(12, 20);
  struct {
    uint8_t state;
    int row;  // of the cell he steps into, column 12
    bool entersHouse;
  } cases[] = {{msToTrainHouse, 10, true}, {msCarryLumber, 15, false}, {msToTree, 20, false}};
  for (const auto& c : cases) {
    TOneMan* m = WalkerAt(w, {478, c.row * 40}, {600, c.row * 40});
    m->State = c.state;
    m->FormHandle = w.Rec;
    EXPECT_FALSE(m->StepToward(w.Form().MapGrid));
    EXPECT_EQ(m->Pos, TPoint({478, c.row * 40}));
    EXPECT_EQ(m->Waypoint, TPoint({-1, -1}));
  }
  w.Handle();
  ASSERT_EQ(w.Rec->Count(WM_GAME_ENTER_TRAIN_HOUSE), 1);
  EXPECT_EQ(w.Rec->Got[0].WParam, 0u);  // the man
  EXPECT_EQ(w.Rec->Got[0].LParam, 0);   // the train house
}

TEST(StepToward, SoldierStrikesAnEnemyCellWorkerGoesAround) {
  struct {
    uint8_t kind, blockerOwner;
    bool strikes;
  } cases[] = {{okSwordSoldier, owPlayer1, true}, {okWorker, owPlayer1, false}, {okSwordSoldier, owPlayer0, false}};
  for (const auto& c : cases) {
    TWorld w;
    w.Form().CreateObject(okHut, 11, 9, c.blockerOwner);
    TOneMan* m = WalkerAt(w, {438, 400}, {600, 400}, c.kind);
    m->AttackMode = false;
    const bool walking = m->StepToward(w.Form().MapGrid);
    EXPECT_EQ(m->Pos, TPoint({438, 400}));
    if (c.strikes) {
      EXPECT_FALSE(walking);
      EXPECT_EQ(m->State, msAttacking);
      EXPECT_TRUE(m->AttackMode);
      EXPECT_EQ(m->AttackCell, TPoint({11, 10}));
    } else {
      EXPECT_TRUE(walking);
      EXPECT_EQ(m->State, msWalk);
      EXPECT_NE(m->Waypoint, TPoint({-1, -1}));
    }
  }
}

TEST(DirectionTo, SlopesTwoAndOneHalfAreDiagonal) {
  TWorld w;
  TOneMan* m = w.Man(okWorker, 5, 5, owPlayer0);  // at (200, 200)
  struct {
    TPoint goal;
    int32_t facing;
  } cases[] = {
      {{300, 200}, drEast},      {{100, 200}, drWest},      {{200, 300}, drSouth},
      {{200, 100}, drNorth},     {{210, 180}, drNorthEast}, {{210, 179}, drNorth},
      {{220, 190}, drNorthEast}, {{220, 191}, drEast},      {{190, 180}, drNorthWest},
      {{190, 179}, drNorth},     {{180, 190}, drNorthWest}, {{180, 191}, drWest},
      {{190, 220}, drSouthWest}, {{190, 221}, drSouth},     {{180, 210}, drSouthWest},
      {{180, 209}, drWest},      {{210, 220}, drSouthEast}, {{210, 221}, drSouth},
      {{220, 210}, drSouthEast}, {{220, 209}, drEast},
  };
  for (const auto& c : cases) EXPECT_EQ(m->DirectionTo(c.goal), c.facing) << c.goal;
  m->Row = 13;  // a strike row: its facing is 13 % 8
  EXPECT_EQ(m->DirectionTo({200, 200}), drNorthEast);
}

TEST(FindDetour, TakesTheSideItsFacingPrefers) {
  struct {
    const char* name;
    TPoint from, goal;
    std::vector<TPoint> trees;
    TPoint waypoint;
  } cases[] = {
      // East: the south side wins a tie.
      {"east", {438, 400}, {600, 400}, {{11, 10}}, {440, 440}},
      // East with the south closed: two rows up to the north; a northern
      // waypoint lies one cell further right.
      {"east, north scan", {438, 400}, {600, 400}, {{11, 10}, {10, 11}, {11, 9}}, {480, 320}},
      {"west", {400, 400}, {200, 400}, {{9, 10}}, {360, 360}},
      {"north", {410, 400}, {410, 200}, {{10, 9}}, {480, 360}},
      {"south", {410, 438}, {410, 600}, {{10, 11}}, {360, 440}},
      // North-east at the top edge: east blocked, north and north-west
      // outside the map, so south-east.
      {"north-east at the edge", {438, 30}, {478, 0}, {{11, 0}}, {440, 40}},
  };
  for (const auto& c : cases) {
    TWorld w;
    for (const TPoint& t : c.trees) w.Tree(t.x, t.y);
    TOneMan* m = WalkerAt(w, c.from, c.goal);
    EXPECT_TRUE(m->StepToward(w.Form().MapGrid)) << c.name;
    EXPECT_EQ(m->Pos, c.from) << c.name;
    EXPECT_EQ(m->Waypoint, c.waypoint) << c.name;
  }
}

TEST(FindDetour, FailsWhenBothSidesAreClosed) {
  TWorld w;
  TOneMan* m = w.Man(okWorker, 0, 0, owPlayer0);
  m->Row = drWest;
  m->Waypoint = {80, 80};
  int col = 0, row = 0;
  EXPECT_FALSE(m->FindDetour(col, row, w.Form().MapGrid));
  EXPECT_EQ(m->Waypoint, TPoint({-1, -1}));
  // Blocked ahead and on both sides: the walk stops where he stands.
  w.Tree(2, 5), w.Tree(1, 4), w.Tree(1, 6);
  TOneMan* n = WalkerAt(w, {78, 200}, {300, 200});
  EXPECT_FALSE(n->StepToward(w.Form().MapGrid));
  EXPECT_EQ(n->Pos, TPoint({78, 200}));
  EXPECT_EQ(n->Waypoint, TPoint({-1, -1}));
}

}  // namespace
