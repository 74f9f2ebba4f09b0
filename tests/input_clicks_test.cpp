// Mouse presses and releases: building orders, right-button orders, the
// mini-map and the rubber band.
#include "input/CommandGrid.h"
#include "tests/input_fixture.h"

namespace {

using namespace input_test;

struct SideCase {
  int ManCol, ManRow, SiteCol, SiteRow;
  int WantCol, WantRow;  // the tile he is sent to
};
void PrintTo(const SideCase& c, std::ostream* os) {
  *os << "man " << c.ManCol << "," << c.ManRow << " site " << c.SiteCol << "," << c.SiteRow;
}

class BuildSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(BuildSide, TheManGoesToTheSideHeComesFrom) {
  const SideCase c = GetParam();
  TInputGame g;
  g.Man(okWorker, 0, 0, owPlayer0, false);  // not selected: not sent
  TOneMan* man = g.Man(okWorker, c.ManCol, c.ManRow);
  g.Form().Lumber = 500;
  g.Form().ExecuteCommand("Create_Hut");
  g.Form().PlacementValid = true;
  g.Form().PlacementTile = TPoint{c.SiteCol, c.SiteRow};
  g.Down(100, 100);
  EXPECT_FALSE(g.Form().PlacementMode);
  EXPECT_TRUE(man->Moving);
  EXPECT_EQ(man->State, msToBuildSite);
  EXPECT_EQ(man->Target.x, c.WantCol * 40);
  EXPECT_EQ(man->Target.y, c.WantRow * 40);
  EXPECT_EQ(g.Form().Lumber, 500);  // paid when he arrives
}

INSTANTIATE_TEST_SUITE_P(Sides, BuildSide,
                         ::testing::Values(SideCase{20, 10, 10, 10, 13, 10},  // facing west: east side
                                           SideCase{10, 2, 10, 10, 10, 9},    // facing south: north side
                                           SideCase{2, 10, 10, 10, 9, 10},    // facing east: west side
                                           SideCase{10, 20, 10, 10, 10, 13},  // facing north: south side
                                           SideCase{20, 2, 10, 10, 13, 10},   // facing south-west: east side
                                           SideCase{2, 18, 10, 10, 9, 10},    // facing north-east: west side
                                           // He stands on the side tile already: he stays.
                                           SideCase{13, 10, 10, 10, 13, 10},
                                           // The east side of a site at the map's right edge lies
                                           // outside the grid: he takes the free cell beside the
                                           // site nearest to him.
                                           SideCase{34, 8, 32, 10, 34, 9}));

TEST(BuildOrder, AnInvalidSiteRefusesAndKeepsPlacing) {
  TInputGame g;
  TOneMan* man = g.Man(okWorker, 5, 5);
  g.Form().PlacementMode = true;
  g.Form().PlacementValid = false;
  g.Down(100, 100);
  EXPECT_TRUE(g.Form().PlacementMode);
  EXPECT_EQ(g.Status(), "ไม่สามารถสร้างสิ่งก่อสร้างตรงนี้ได้");
  EXPECT_FALSE(man->Moving);
  EXPECT_EQ(g.Effect(), 0);
}

TEST(BuildOrder, GoesToOwnMenOnlyAndWithoutOneThePlacementStays) {
  TInputGame g;
  TOneMan* enemy = g.Man(okWorker, 5, 5, owPlayer1);
  g.Form().PlacementMode = true;
  g.Form().PlacementValid = true;
  g.Form().PlacementTile = TPoint{10, 10};
  g.Down(100, 100);
  EXPECT_TRUE(g.Form().PlacementMode);
  EXPECT_FALSE(enemy->Moving);
  EXPECT_NE(enemy->State, msToBuildSite);
  // An own soldier is a man like any other for the site.
  TOneMan* soldier = g.Man(okSwordSoldier, 20, 10);
  g.Down(100, 100);
  EXPECT_FALSE(g.Form().PlacementMode);
  EXPECT_EQ(soldier->State, msToBuildSite);
  EXPECT_EQ(soldier->Target.x, 13 * 40);
}

// A building placed as the player places it, and the frames that follow:
// the builder goes to a free cell beside the site, and the building is made,
// paid and finished in a bounded number of frames.
struct PlayerBuilds : ::testing::Test {
  PlayerBuilds() {
    g.Form().Lumber = 1000;
    g.Form().Gold = 1000;
  }
  // The screen point in the middle of a map cell.
  TPoint OnScreen(int col, int row) {
    return TPoint{col * 40 + 20 - g.Form().ViewRect.Left, row * 40 + 20 - g.Form().ViewRect.Top};
  }
  // Picks the worker, presses the key in its slot of his panel and clicks
  // with the ghost over the site: the ghost stands one cell right of and
  // below the pointer's cell.
  void Place(TOneMan* worker, int slot, TPoint site) {
    const TPoint man = OnScreen(worker->Tile.x, worker->Tile.y);
    g.ClickAt(man.x, man.y);
    g.Frame();  // the panel offers his keys
    g.ClickAt(kCommandGridLeft + 15 + kCommandPitch * (slot % 3), kCommandGridTop + 15 + kCommandPitch * (slot / 3));
    const TPoint ghost = OnScreen(site.x - 1, site.y - 1);
    g.MoveTo(ghost.x, ghost.y);
    g.Frame();  // the ghost marks the site
    g.ClickAt(ghost.x, ghost.y);
  }
  // Frames until the status line says the building is finished, at most kFrames.
  bool BuiltWithinBound(const char* finished) {
    for (int n = 0; n < kFrames; ++n) {
      g.Frame();
      if (g.Status() == finished) return true;
    }
    return false;
  }
  // The list holds one building, standing on the site's top-left cell.
  template <class TList>
  static void ExpectOneOn(TList* list, TPoint site) {
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Items(0)->X, site.x * 40);
    EXPECT_EQ(list->Items(0)->Y, site.y * 40);
  }
  // The walk of a few cells and the 600 steps of a construction, one a frame.
  static constexpr int kFrames = 1000;
  static constexpr int kLumberHouseSlot = 2, kTrainHouseSlot = 6;
  TInputGame g;
};

TEST_F(PlayerBuilds, ALumberHouseDirectlyBelowAHut) {
  g.Hut(8, 3);
  TOneMan* worker = g.Man(okWorker, 9, 0, owPlayer0, false);  // facing south: the hut's side
  Place(worker, kLumberHouseSlot, TPoint{8, 6});
  EXPECT_EQ(worker->State, msToBuildSite);
  ASSERT_TRUE(BuiltWithinBound("สร้าง 'โรงเก็บไม้' เสร็จแล้ว"));
  ASSERT_NO_FATAL_FAILURE(ExpectOneOn(g.Form().LumberHouses, TPoint{8, 6}));
  EXPECT_EQ(g.Form().Lumber, 900);
}

TEST_F(PlayerBuilds, ATrainHouseBesideAnotherBuilding) {
  g.LumberHouse(3, 3);
  TOneMan* worker = g.Man(okWorker, 0, 4, owPlayer0, false);  // facing east: the lumber house's side
  Place(worker, kTrainHouseSlot, TPoint{6, 3});
  ASSERT_TRUE(BuiltWithinBound("สร้าง 'โรงฝึกทหาร' เสร็จแล้ว"));
  ASSERT_NO_FATAL_FAILURE(ExpectOneOn(g.Form().TrainHouses, TPoint{6, 3}));
  EXPECT_EQ(g.Form().Lumber, 850);
  EXPECT_EQ(g.Form().Gold, 950);
}

TEST_F(PlayerBuilds, ASiteAtTheMapsEdge) {
  g.Form().ViewRect = Rect(888, 0, 1400, 480);
  g.Tree(31, 10);  // the west side, across from the side beyond the edge
  TOneMan* worker = g.Man(okWorker, 34, 8, owPlayer0, false);
  Place(worker, kLumberHouseSlot, TPoint{32, 10});
  ASSERT_TRUE(BuiltWithinBound("สร้าง 'โรงเก็บไม้' เสร็จแล้ว"));
  ASSERT_NO_FATAL_FAILURE(ExpectOneOn(g.Form().LumberHouses, TPoint{32, 10}));
  EXPECT_EQ(g.Form().Lumber, 900);
}

TEST_F(PlayerBuilds, ACellBesideTheSiteTakenOnTheWayStillBuilds) {
  TOneMan* worker = g.Man(okWorker, 2, 10, owPlayer0, false);
  Place(worker, kLumberHouseSlot, TPoint{10, 10});
  ASSERT_EQ(worker->Target.x, 9 * 40);  // facing east: the west side
  g.Man(okWorker, 9, 10, owPlayer0, false);  // another man stops there meanwhile
  ASSERT_TRUE(BuiltWithinBound("สร้าง 'โรงเก็บไม้' เสร็จแล้ว"));
  EXPECT_EQ(g.Form().LumberHouses->Items(0)->X, 10 * 40);
  EXPECT_EQ(g.Form().Lumber, 900);
}

TEST_F(PlayerBuilds, ASiteWithNoFreeCellBesideItIsRefusedAtThePress) {
  for (TPoint t : {TPoint{3, 0}, TPoint{3, 1}, TPoint{3, 2}, TPoint{3, 3}, TPoint{0, 3}, TPoint{1, 3}, TPoint{2, 3}})
    g.Tree(t.x, t.y);
  TOneMan* worker = g.Man(okWorker, 8, 8, owPlayer0, false);
  g.Form().ViewRect = Rect(0, 0, 512, 480);
  const TPoint man = OnScreen(8, 8);
  g.ClickAt(man.x, man.y);
  g.Form().ExecuteCommand("Create_LumberHouse");
  g.Form().PlacementValid = true;  // the ghost's corner cannot reach the map's first cell
  g.Form().PlacementTile = TPoint{0, 0};
  g.Down(100, 100);
  EXPECT_EQ(g.Status(), "ไม่สามารถสร้างสิ่งก่อสร้างตรงนี้ได้");
  EXPECT_TRUE(g.Form().PlacementMode);
  EXPECT_FALSE(worker->Moving);
  EXPECT_NE(worker->State, msToBuildSite);
}

struct RightOrders : ::testing::Test {
  RightOrders() {
    worker = g.Man(okWorker, 1, 1);
    soldier = g.Man(okSwordSoldier, 2, 1);
    enemy = g.Man(okWorker, 3, 1, owPlayer1);
    soldier->State = msAttacking;
    soldier->AttackMode = true;
    for (TOneMan* m : {worker, soldier, enemy}) m->Waypoint = TPoint{99, 99};
  }
  TInputGame g;
  TOneMan *worker, *soldier, *enemy;
};

TEST_F(RightOrders, OnATreeWorkersChopAndSoldiersWalk) {
  g.Tree(8, 6);
  g.Down(8 * 40 + 5, 6 * 40 + 39, mbRight);
  EXPECT_EQ(worker->State, msToTree);
  EXPECT_EQ(worker->SavedTarget.x, 320);
  EXPECT_EQ(worker->SavedTarget.y, 240);
  EXPECT_EQ(soldier->State, msWalk);
  for (TOneMan* m : {worker, soldier}) {
    EXPECT_EQ(m->Target.x, 320);
    EXPECT_EQ(m->Target.y, 240);
    EXPECT_TRUE(m->Moving);
    EXPECT_FALSE(m->AttackMode);
    EXPECT_EQ(m->Waypoint.x, -1);
    EXPECT_EQ(g.Form().MapGrid[m->Pos.y / 40][m->Pos.x / 40].Moving, 1);
  }
  EXPECT_FALSE(enemy->Moving);  // only own men take right-button orders
  EXPECT_EQ(enemy->Waypoint.x, 99);
}

TEST_F(RightOrders, OnATrainHouseWorkersEnterAndSoldiersAreRefused) {
  g.TrainHouse(6, 6);
  g.Form().ViewRect = Rect(40, 80, 552, 560);
  g.Down(7 * 40 - 40 + 3, 8 * 40 - 80 + 3, mbRight);  // the house's cell (7, 8)
  EXPECT_EQ(worker->State, msToTrainHouse);
  EXPECT_EQ(soldier->State, msAttacking);  // his state stays
  EXPECT_EQ(soldier->Target.x, 280);       // but he walks there
  EXPECT_EQ(soldier->Target.y, 320);
  EXPECT_TRUE(soldier->Moving);
  EXPECT_EQ(g.Status(), "ไม่สามารถฝึกทหารกับคนนี้ได้");
}

TEST_F(RightOrders, OnEmptyGroundEverybodyWalksAndTheMarkerShows) {
  g.Down(300, 200, mbRight);
  EXPECT_EQ(worker->State, msWalk);
  EXPECT_EQ(soldier->State, msWalk);
  EXPECT_EQ(worker->Target.x, 280);
  EXPECT_EQ(worker->Target.y, 200);
  EXPECT_TRUE(g.Form().ClickMarker->Active);
  EXPECT_EQ(g.Form().ClickMarker->Pos.x, 284);
  EXPECT_EQ(g.Form().ClickMarker->Pos.y, 184);
}

TEST_F(RightOrders, WhilePlacingOnlyTheBuildingIsCancelled) {
  g.Form().PlacementMode = true;
  g.Down(300, 200, mbRight);
  EXPECT_FALSE(g.Form().PlacementMode);
  EXPECT_FALSE(worker->Moving);
  EXPECT_FALSE(soldier->Moving);
  EXPECT_TRUE(g.Form().ClickMarker->Active);
}

TEST_F(RightOrders, OnTheMiniMapTheTargetStaysOnTheMap) {
  g.Form().PlacementMode = true;
  g.Down(609, 419, mbRight);
  EXPECT_EQ(worker->Target.x, 1358);
  EXPECT_EQ(worker->Target.y, 1358);
  EXPECT_TRUE(g.Form().PlacementMode);  // the mini-map leaves a placement on
  g.Tree(1, 5);
  g.Down(540 + 2, 350 + 10, mbRight);  // map (40, 200): the tree's cell decides
  EXPECT_EQ(worker->State, msToTree);
  EXPECT_EQ(worker->Target.x, 40);
  EXPECT_EQ(worker->Target.y, 200);
  EXPECT_EQ(soldier->State, msWalk);
  // Outside the 70 x 70 square nothing happens.
  worker->Moving = false;
  g.Down(610, 400, mbRight);
  g.Down(539, 400, mbRight);
  EXPECT_FALSE(worker->Moving);
}

struct JumpCase {
  int X, Y, Left, Top;
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.X << "," << c.Y; }

class MiniMapJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(MiniMapJump, CentresTheViewInsideTheMap) {
  const JumpCase c = GetParam();
  TInputGame g;
  g.Form().ViewRect = Rect(200, 200, 712, 680);
  g.Down(c.X, c.Y);
  const TRect v = g.Form().ViewRect;
  EXPECT_EQ(v.Left, c.Left);
  EXPECT_EQ(v.Top, c.Top);
  EXPECT_EQ(v.Right, c.Left + 512);
  EXPECT_EQ(v.Bottom, c.Top + 480);
}

INSTANTIATE_TEST_SUITE_P(Points, MiniMapJump,
                         ::testing::Values(JumpCase{540, 350, 0, 0}, JumpCase{609, 419, 888, 920},
                                           JumpCase{575, 385, 444, 460},    // (35, 35): 700 - 256, 700 - 240
                                           JumpCase{539, 385, 200, 200},    // left of it: no jump
                                           JumpCase{575, 420, 200, 200}));  // below it

TEST(AttackMove, OwnSelectedSoldiersOnlyAndTheMiniMapAimsAtTheCursorCentre) {
  TInputGame g;
  TOneMan* soldier = g.Man(okSwordSoldier, 1, 1);
  TOneMan* worker = g.Man(okWorker, 2, 1);
  TOneMan* enemy = g.Man(okSwordSoldier, 3, 1, owPlayer1);
  g.Form().ExecuteCommand("Attack_Someone");
  g.Down(524, 334);  // the attack cursor's centre is the mini-map's corner
  EXPECT_EQ(soldier->State, msAttackMove);
  EXPECT_EQ(soldier->Target.x, 0);
  EXPECT_EQ(soldier->Target.y, 0);
  EXPECT_TRUE(soldier->Moving && soldier->AttackMode);
  EXPECT_EQ(g.Form().MapGrid[1][1].Moving, 1);
  EXPECT_FALSE(worker->Moving);
  EXPECT_FALSE(enemy->Moving);
  EXPECT_EQ(g.Form().MouseCursor->Mode, cmNormal);
  // The far corner is kept on the map like every other order.
  g.Form().ExecuteCommand("Attack_Someone");
  g.Down(593, 403);
  EXPECT_EQ(soldier->Target.x, 1358);
  EXPECT_EQ(soldier->Target.y, 1358);
  // In the view the target is the pressed tile; the mode stays for the click.
  g.Form().ExecuteCommand("Attack_Someone");
  g.Form().ViewRect = Rect(100, 0, 612, 480);
  g.Down(250, 130);
  EXPECT_EQ(soldier->Target.x, 320);
  EXPECT_EQ(soldier->Target.y, 120);
  EXPECT_EQ(g.Form().MouseCursor->Mode, cmAttack);
  EXPECT_EQ(g.Form().ClickMarker->Pos.x, 250);
  EXPECT_EQ(g.Form().ClickMarker->Pos.y, 130);
}

struct Band : ::testing::Test {
  // A press at the last mouse point, a move to (x2, y2), a release.
  void Drag(int x1, int y1, int x2, int y2) {
    g.Form().CursorPos = TPoint{x1, y1};
    g.Down(x1, y1);
    g.Form().DragRect.Right = x2;
    g.Form().DragRect.Bottom = y2;
    g.Up(x2, y2);
  }
  TInputGame g;
};

TEST_F(Band, SelectsOnlyTheKindMetFirstColumnByColumn) {
  TOneMan* worker1 = g.Man(okWorker, 4, 1, owPlayer0, false);
  TOneMan* soldier1 = g.Man(okSwordSoldier, 3, 5, owPlayer0, false);
  TOneMan* soldier2 = g.Man(okSwordSoldier, 5, 0, owPlayer1, false);
  TOneMan* worker2 = g.Man(okWorker, 3, 6, owPlayer0, true);
  Drag(230, 20, 100, 250);  // corners in any order: columns 2..5, rows 0..6
  EXPECT_TRUE(soldier1->Selected);
  EXPECT_TRUE(soldier2->Selected);  // no owner is asked
  EXPECT_FALSE(worker1->Selected);
  EXPECT_FALSE(worker2->Selected);
  EXPECT_EQ(g.Form().SelectedMenCount, 2);
  EXPECT_FALSE(g.Form().Dragging);
  EXPECT_EQ(g.Form().DragRect.Right, 0);
}

TEST_F(Band, ABuildingMetFirstIsSelectedAlone) {
  THut* hut = g.Hut(1, 1);
  TOneMan* worker = g.Man(okWorker, 5, 1);
  g.Form().SelectedMenCount = 3;
  Drag(10, 10, 300, 300);
  EXPECT_TRUE(hut->Selected);
  EXPECT_FALSE(worker->Selected);
  EXPECT_EQ(g.Form().SelectedMenCount, 0);
}

TEST_F(Band, EmptyGroundKeepsTheSelection) {
  TOneMan* worker = g.Man(okWorker, 10, 10);
  Drag(10, 10, 100, 100);
  EXPECT_TRUE(worker->Selected);
  EXPECT_EQ(g.Form().DragRect.Left, 0);
  EXPECT_EQ(g.Form().DragRect.Bottom, 0);
}

TEST_F(Band, ACornerOnTheScreenEdgeStillSelects) {
  TOneMan* worker = g.Man(okWorker, 0, 0, owPlayer0, false);
  Drag(0, 0, 30, 30);
  EXPECT_TRUE(worker->Selected);
  EXPECT_EQ(g.Form().SelectedMenCount, 1);
}

TEST_F(Band, APlainClickIsAOnePointBand) {
  TOneMan* worker = g.Man(okWorker, 2, 2, owPlayer0, false);
  TTree* tree = g.Tree(6, 6);
  tree->Selected = true;
  Drag(85, 85, 85, 85);
  EXPECT_TRUE(worker->Selected);
  EXPECT_FALSE(tree->Selected);
}

// Clicks given as the player gives them: the press, the click and the release
// with its one-point band, each with the Shift state of the press.
struct PlayerClicks : ::testing::Test {
  void ClickCell(int col, int row, TShiftState shift = 0) { g.ClickAt(col * 40 + 20, row * 40 + 20, shift); }
  int SelectedMen() {
    int n = 0;
    for (TOneMan* man : *g.Form().Men) n += man->Selected;
    return n;
  }
  TInputGame g;
  TOneMan* worker1 = g.Man(okWorker, 2, 2, owPlayer0, false);
  TOneMan* worker2 = g.Man(okWorker, 5, 2, owPlayer0, false);
  TOneMan* soldier = g.Man(okSwordSoldier, 8, 2, owPlayer0, false);
  THut* hut = g.Hut(2, 6);
};

TEST_F(PlayerClicks, ShiftAddsAManAndAPlainClickTakesHimAlone) {
  ClickCell(2, 2);
  EXPECT_TRUE(worker1->Selected);
  EXPECT_EQ(SelectedMen(), 1);
  ClickCell(5, 2, ssShift);
  ClickCell(8, 2, ssShift);  // a man of the other kind joins too
  EXPECT_TRUE(worker1->Selected && worker2->Selected && soldier->Selected);
  EXPECT_EQ(g.Form().SelectedMenCount, 3);
  ClickCell(12, 12, ssShift);  // empty ground keeps the selection
  EXPECT_EQ(SelectedMen(), 3);
  ClickCell(5, 2);
  EXPECT_TRUE(worker2->Selected);
  EXPECT_EQ(SelectedMen(), 1);
  EXPECT_EQ(g.Form().SelectedMenCount, 1);
}

TEST_F(PlayerClicks, ShiftOnABuildingOrATreeStillTakesItAlone) {
  TTree* tree = g.Tree(12, 2);
  ClickCell(2, 2);
  ClickCell(3, 7, ssShift);
  EXPECT_TRUE(hut->Selected);
  EXPECT_EQ(SelectedMen(), 0);
  EXPECT_EQ(g.Form().SelectedMenCount, 0);
  ClickCell(5, 2, ssShift);  // a man after a building: the building goes
  EXPECT_FALSE(hut->Selected);
  ClickCell(12, 2, ssShift);
  EXPECT_TRUE(tree->Selected);
  EXPECT_EQ(SelectedMen(), 0);
}

TEST_F(PlayerClicks, AShiftDragSelectsWhatItsBandCoversAlone) {
  ClickCell(2, 2);
  g.DragFrom(4 * 40 + 5, 40 + 5, 6 * 40 + 5, 3 * 40 + 5, ssShift);  // around worker 2 only
  EXPECT_FALSE(worker1->Selected);
  EXPECT_TRUE(worker2->Selected);
  EXPECT_EQ(g.Form().SelectedMenCount, 1);
}

TEST_F(Band, CellsWhoseIndexNamesNoObjectSelectNothing) {
  // Cells written by the other station may name objects this one lacks.
  g.Form().MapGrid[2][2] = GridCell{okSwordSoldier, owPlayer1, {0, 0}, 40, 0, {0, 0, 0}};
  g.Form().MapGrid[3][2] = GridCell{okHut, owPlayer1, {0, 0}, -1, 0, {0, 0, 0}};
  TTree* tree = g.Tree(2, 4);
  Drag(0, 0, 200, 200);
  EXPECT_EQ(g.Form().SelectedMenCount, 0);
  g.Form().MapGrid[2][2].Code = okEmpty;
  Drag(0, 0, 200, 200);  // the hut's cell comes first: only huts are looked up
  EXPECT_FALSE(tree->Selected);
  EXPECT_EQ(g.Form().Huts->Count(), 0);
}

TEST_F(Band, ADragOntoThePanelAtTheRightLimitStaysInTheGrid) {
  TOneMan* worker = g.Man(okWorker, 34, 2, owPlayer0, false);
  g.Form().ViewRect = Rect(888, 0, 1400, 480);
  Drag(480, 60, 512, 100);  // reaches map x 1400, one column past the grid
  EXPECT_TRUE(worker->Selected);
}

}  // namespace
