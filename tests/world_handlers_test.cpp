// The economy's handlers: trained men, construction at a site, delivery,
// chopping, men entering train houses, finished buildings.
#include <limits>
#include <vector>
#include "tests/kit/FullLists.h"
#include "tests/world_fixture.h"

namespace {

using world_test::TWorld;

// Each case starts from a fresh world with a hut at the tile `hut`, puts trees on the `taken`
// cells and posts the trained message at the hut's pixel corner (tile × 40). The cases pin the
// search order: the two rows under the hut's three-row footprint, left to right, then the column
// to its left, then the row above, then the column to its right. Cells off the map are skipped; at
// (10, 32) no row lies below, so (9, 32) is next.
TEST(TrainedMan, PlacedOnTheFirstFreeCellAroundTheBuilding) {
  struct {
    const char* name;
    TPoint hut;
    std::vector<TPoint> taken;
    TPoint placed;  // (-1, -1): no room
  } cases[] = {
      {"row below", {8, 3}, {}, {8, 6}},
      {"second row below", {8, 3}, {{8, 6}, {9, 6}, {10, 6}, {8, 7}}, {9, 7}},
      {"row above", {8, 3}, {{8, 6}, {9, 6}, {10, 6}, {8, 7}, {9, 7}, {10, 7}, {7, 3}, {7, 4}, {7, 5}}, {8, 2}},
      {"column right",
       {8, 3},
       {{8, 6}, {9, 6}, {10, 6}, {8, 7}, {9, 7}, {10, 7}, {7, 3}, {7, 4}, {7, 5}, {8, 2}, {9, 2}, {10, 2}},
       {11, 3}},
      {"no rows below the map", {10, 32}, {}, {9, 32}},
      {"left of the map: row above", {0, 32}, {}, {0, 31}},
      {"walled in",
       {0, 0},
       {{0, 3}, {1, 3}, {2, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 0}, {3, 1}, {3, 2}},
       {-1, -1}},
  };
  for (const auto& c : cases) {
    TWorld w(true);
    w.Form().CreateObject(okHut, c.hut.x, c.hut.y, owPlayer0);
    for (const TPoint& t : c.taken) w.Tree(t.x, t.y);
    // Starting with no food makes the refund visible: a placed man leaves it at 0, while no room
    // brings back the 20 his training took.
    w.Form().Food = 0;
    w.Post(WM_GAME_WORKER_TRAINED, c.hut.x * 40, c.hut.y * 40);
    if (c.placed.x < 0) {  // no man, and the food his training took comes back
      EXPECT_EQ(w.Form().Men->Count(), 0) << c.name;
      EXPECT_EQ(w.Form().Food, 20) << c.name;
      EXPECT_EQ(w.Form().StatusMessage.Text, Thai("ไม่มีที่ว่างรอบสิ่งก่อสร้าง")) << c.name;
      continue;
    }
    EXPECT_EQ(w.Form().Food, 0) << c.name;
    ASSERT_EQ(w.Form().Men->Count(), 1) << c.name;
    const TOneMan* man = w.Form().Men->Items(0);
    EXPECT_EQ(man->Tile, c.placed) << c.name;
    EXPECT_EQ(man->Kind, okWorker);
    EXPECT_EQ(man->Owner, owPlayer0);
    EXPECT_EQ(w.Form().StatusMessage.Text, Thai("สร้างคนงานได้แล้ว"));
    EXPECT_TRUE(w.Played(w.Form().KarPromLaewSound)) << c.name;
  }
}

// A train house at tile (20, 20) is posted as (800, 800), which is 20 × 40; the soldier lands at
// (20, 23), the first cell under the house's three rows, as for a hut.
TEST(TrainedMan, SoldierForTheStationsOwnPlayer) {
  TWorld w(true);
  w.Form().MyPlayer = owPlayer1;
  w.Form().CreateObject(okTrainHouse, 20, 20, owPlayer1);
  w.Post(WM_GAME_SOLDIER_TRAINED, 800, 800);
  ASSERT_EQ(w.Form().Men->Count(), 1);
  const TOneMan* man = w.Form().Men->Items(0);
  EXPECT_EQ(man->Kind, okSwordSoldier);
  EXPECT_EQ(man->Owner, owPlayer1);
  EXPECT_EQ(man->Tile, TPoint({20, 23}));
  EXPECT_TRUE(man->AttackMode);
  EXPECT_EQ(w.Form().StatusMessage.Text, Thai("สร้างทหารพลดาบได้แล้ว"));
  EXPECT_TRUE(w.Played(w.Form().SwordSoldierReplySound));
}

// A worker of player 0 sent to build `kind` at `site`, arrived there.
void ArriveToBuild(TWorld& w, uint8_t kind, TPoint site) {
  // The first man in the list is ordered to stand one cell left of the site, so site (10, 12)
  // gives the pixel point (360, 480); the post then names him by his list index.
  TOneMan* man = w.Form().Men->Items(0);
  man->OrderBuild(kind, site, {site.x * 40 - 40, site.y * 40});
  w.Post(WM_GAME_START_CONSTRUCTION, man->ListIndex, 0);
}

// The cases give the prices: 100 lumber for a hut or a lumber house, and 150 lumber plus 50 gold
// for a train house. Only lumber refuses: 149 lumber with 500 gold is turned down, while 20 gold
// still pays and drops to -30.
TEST(Construction, PaidAtTheSiteOrRefused) {
  struct {
    const char* name;
    uint8_t kind;
    int32_t lumber, gold;
    bool built;
    int32_t lumberAfter, goldAfter;
  } cases[] = {
      {"hut", okHut, 100, 0, true, 0, 0},
      {"hut, short", okHut, 99, 0, false, 99, 0},
      {"lumber house", okLumberHouse, 250, 10, true, 150, 10},
      {"train house, short", okTrainHouse, 149, 500, false, 149, 500},
      {"train house, gold below 0", okTrainHouse, 150, 20, true, 0, -30},
  };
  for (const auto& c : cases) {
    TWorld w(true);
    w.Man(okWorker, 1, 1, owPlayer0);
    w.Form().Lumber = c.lumber;
    w.Form().Gold = c.gold;
    ArriveToBuild(w, c.kind, {10, 12});
    EXPECT_EQ(w.Form().Lumber, c.lumberAfter) << c.name;
    EXPECT_EQ(w.Form().Gold, c.goldAfter) << c.name;
    // The site (10, 12) spans columns 10 to 12 and rows 12 to 14, so (12, 14) is its far corner;
    // it is filled only when the building was made.
    EXPECT_EQ(w.Cell(12, 14).Code, c.built ? c.kind : uint8_t(okEmpty)) << c.name;
    if (c.built) {
      EXPECT_EQ(w.Cell(10, 12).Owner, owPlayer0);
      uint8_t state = 0, building = 0;
      if (c.kind == okHut) state = w.Form().Huts->Items(0)->State, building = hsBuilding;
      if (c.kind == okLumberHouse) state = w.Form().LumberHouses->Items(0)->State, building = lsBuilding;
      if (c.kind == okTrainHouse) state = w.Form().TrainHouses->Items(0)->State, building = tsBuilding;
      EXPECT_EQ(state, building) << c.name;
    } else {
      EXPECT_EQ(w.Form().StatusMessage.Text, Thai("มีไม้ไม่พอต่อการสร้าง")) << c.name;
      EXPECT_TRUE(w.Played(w.Form().InfoSounds[2])) << c.name;
    }
  }
}

// The tree at (11, 13) lies inside the hut's footprint at (10, 12), so the site is taken by the
// time the worker arrives, and no lumber is spent.
TEST(Construction, SiteTakenOrListFilledMeanwhileCostsNothingAndSaysWhy) {
  TWorld w;
  w.Man(okWorker, 1, 1, owPlayer0);
  w.Form().Lumber = 500;
  w.Tree(11, 13);
  ArriveToBuild(w, okHut, {10, 12});
  EXPECT_EQ(w.Form().Lumber, 500);
  EXPECT_EQ(w.Form().Huts->Count(), 0);
  EXPECT_EQ(w.Form().StatusMessage.Text, Thai("ไม่สามารถสร้างสิ่งก่อสร้างตรงนี้ได้"));
  // So does a list filled meanwhile, and the status line says that instead.
  FillList(w.Form(), okHut, 20, 20);
  // The stand point (760, 800) is one cell left of site (20, 20); the post then names man 0.
  w.Form().Men->Items(0)->OrderBuild(okHut, {20, 20}, {760, 800});
  w.Post(WM_GAME_START_CONSTRUCTION, 0, 0);
  EXPECT_EQ(w.Form().Lumber, 500);
  EXPECT_EQ(w.Form().StatusMessage.Text, Thai("สร้างเพิ่มไม่ได้แล้ว"));
}

// Each post builds what that worker was ordered to build, not what the player is placing. Both
// buildings cost 100 lumber, so 1000 falls to 800; a second post for the same worker builds
// nothing more, and index 99 names no man.
TEST(Construction, BuildsWhatTheWorkerWasSentFor) {
  TWorld w;
  TOneMan* first = w.Man(okWorker, 1, 1, owPlayer0);
  TOneMan* second = w.Man(okWorker, 2, 1, owPlayer0);
  w.Form().Lumber = 1000;
  first->OrderBuild(okHut, {10, 12}, {360, 480});
  second->OrderBuild(okLumberHouse, {20, 5}, {760, 200});
  // The player is placing a train house while they walk.
  w.Form().PlacementMode = true;
  w.Form().PlacementType = okTrainHouse;
  w.Form().PlacementTile = {25, 25};
  w.Post(WM_GAME_START_CONSTRUCTION, second->ListIndex, 0);
  w.Post(WM_GAME_START_CONSTRUCTION, first->ListIndex, 0);
  w.Post(WM_GAME_START_CONSTRUCTION, first->ListIndex, 0);  // once only
  w.Post(WM_GAME_START_CONSTRUCTION, 99, 0);               // nobody
  EXPECT_EQ(w.Cell(20, 5).Code, okLumberHouse);
  EXPECT_EQ(w.Cell(10, 12).Code, okHut);
  EXPECT_EQ(w.Cell(25, 25).Code, okEmpty);
  EXPECT_EQ(w.Form().Huts->Count(), 1);
  EXPECT_EQ(w.Form().Lumber, 800);
  EXPECT_TRUE(w.Form().PlacementMode);  // the new placement goes on
}

TEST(Delivery, AddsSevenToTheHouseAndTheStock) {
  TWorld w;
  w.Form().CreateObject(okLumberHouse, 3, 3, owPlayer0);
  w.Form().CreateObject(okLumberHouse, 10, 3, owPlayer1);
  w.Form().Lumber = 100;
  // The house at (3, 3) covers cells 3 to 5, so (200, 160) is cell (5, 4) of its footprint; one
  // delivery adds 7 to both the house and the stock.
  w.Post(WM_GAME_STORE_LUMBER, 200, 160);  // cell (5, 4)
  EXPECT_EQ(w.Form().LumberHouses->Items(0)->StoredLumber, 7);
  EXPECT_EQ(w.Form().Lumber, 107);
  // Nothing for cells that hold no lumber house, or lie off the map.
  w.Form().MapGrid[3][11].Code = okEmpty;  // a destroyed house's cell
  // (440, 120) is the cleared cell (11, 3), (0, 0) is empty, column 35 lies past the map's last
  // column 34, and -40 lies left of it.
  for (TPoint at : std::vector<TPoint>{{440, 120}, {0, 0}, {1400, 160}, {-40, 160}}) {
    w.Post(WM_GAME_STORE_LUMBER, at.x, at.y);
    EXPECT_EQ(w.Form().Lumber, 107) << at;
  }
  // Cell (12, 3) still holds the lumber-house code, but its index names no house in the list, so
  // the post at (480, 120) adds nothing.
  w.Form().MapGrid[3][12].Index = 5;  // a cell naming no house
  w.Post(WM_GAME_STORE_LUMBER, 480, 120);
  EXPECT_EQ(w.Form().Lumber, 107);
}

// A worker's load reaches the house and the stock the way a delivery comes:
// his arrival posts it and the message loop hands it on. Near the top of the
// range both stop at the largest value instead of wrapping.
TEST(Delivery, ALoadNearTheTopOfTheRangeSaturates) {
  // Both counters add 7 but stop at the largest int32: kMax - 3 plus 7 ends at kMax, while a stock
  // of 100 goes to 107.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct {
    int32_t stored, lumber, storedAfter, lumberAfter;
  } const cases[] = {
      {kMax - 3, 100, kMax, 107},
      {0, kMax - 6, 7, kMax},
      {kMax - 7, kMax - 7, kMax, kMax},  // exactly to the top
      {kMax, kMax, kMax, kMax},
  };
  for (const auto& c : cases) {
    TWorld w;
    w.Form().CreateObject(okLumberHouse, 3, 3, owPlayer0);
    TLumberHouse* house = w.Form().LumberHouses->Items(0);
    house->StoredLumber = c.stored;
    w.Form().Lumber = c.lumber;
    TOneMan* man = w.Man(okWorker, 6, 4, owPlayer0);  // beside the house, carrying a load to it
    man->State = msCarryLumber;
    man->Load = 7;
    man->Target = {200, 160};  // the house's cell (5, 4)
    man->Moving = true;
    // Ticks stop as soon as his arrival posts something, ten at most; the assert then needs
    // exactly one pending message before it is handled.
    for (int tick = 0; tick < 10 && w.s.App().PendingPosted() == 0; ++tick) w.Tick(man);
    ASSERT_EQ(w.s.App().PendingPosted(), 1u);
    w.Handle();
    SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", lumber " << c.lumber);
    EXPECT_EQ(house->StoredLumber, c.storedAfter);
    EXPECT_EQ(w.Form().Lumber, c.lumberAfter);
  }
}

// (245, 278) falls in cell (6, 6), the tree's cell, and one chop takes 7 from its lumber.
TEST(Chopping, OnlyATreeCellIsChopped) {
  TWorld w;
  w.Tree(6, 6);
  w.Post(WM_GAME_CHOP_TREE, 245, 278);
  EXPECT_EQ(w.Form().Trees->Items(0)->Lumber, 5993);
  w.Form().CreateObject(okHut, 10, 10, owPlayer0);
  w.Form().MapGrid[7][7] = GridCell{okTree, owNone, {}, 44, 0, {}};  // names no tree
  // (400, 400) is the hut's cell (10, 10), (280, 280) is cell (7, 7), which is marked as a tree
  // but whose index 44 names none, and the other two points are off the map; none of them changes
  // a tree or the hut's 600 hit points.
  for (TPoint at : std::vector<TPoint>{{400, 400}, {280, 280}, {1400, 0}, {0, -80}})
    w.Post(WM_GAME_CHOP_TREE, at.x, at.y);
  EXPECT_EQ(w.Form().Trees->Items(0)->Lumber, 5993);
  EXPECT_EQ(w.Form().Huts->Items(0)->HitPoints, 600);
}

// Each post names a man by his list index and house 0 in the second argument. A man who gets in
// stops being present; the fifth finds four waiting, stays outside, and the status line tells why.
TEST(TrainHouseEntry, FourWaitAndTheFifthIsRefused) {
  TWorld w;
  w.Form().CreateObject(okTrainHouse, 10, 10, owPlayer1);  // any owner's house takes men
  std::vector<TOneMan*> men;
  for (int i = 0; i < 5; ++i) men.push_back(w.Man(okWorker, i, 0, owPlayer0));
  for (TOneMan* m : men) w.Post(WM_GAME_ENTER_TRAIN_HOUSE, m->ListIndex, 0);
  TTrainHouse* house = w.Form().TrainHouses->Items(0);
  EXPECT_EQ(house->WaitingCount, 4);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(men[size_t(i)]->Present);
  EXPECT_TRUE(men[4]->Present);
  EXPECT_EQ(w.Form().StatusMessage.Text, Thai("จำนวนคนที่ฝึกเต็มแล้ว"));
}

TEST(TrainHouseEntry, OnlyPresentMenIntoExistingHouses) {
  TWorld w;
  w.Form().CreateObject(okTrainHouse, 10, 10, owPlayer0);
  w.Form().CreateObject(okTrainHouse, 20, 10, owPlayer0);
  TOneMan* man = w.Man(okWorker, 0, 0, owPlayer0);
  TTrainHouse* house = w.Form().TrainHouses->Items(0);
  // The second post finds man 0 no longer present, so the count stays at 1.
  w.Post(WM_GAME_ENTER_TRAIN_HOUSE, 0, 0);
  w.Post(WM_GAME_ENTER_TRAIN_HOUSE, 0, 0);  // met the house twice: counted once
  EXPECT_EQ(house->WaitingCount, 1);
  TOneMan* other = w.Man(okWorker, 1, 0, owPlayer0);
  w.Form().TrainHouses->Items(1)->Exists = false;
  // House 1 is marked as gone and house 2 was never made; both posts leave man 1 outside, and man
  // 7 names nobody.
  w.Post(WM_GAME_ENTER_TRAIN_HOUSE, 1, 1);  // a destroyed house
  w.Post(WM_GAME_ENTER_TRAIN_HOUSE, 1, 2);  // no such house
  w.Post(WM_GAME_ENTER_TRAIN_HOUSE, 7, 0);  // no such man
  EXPECT_TRUE(other->Present);
  EXPECT_FALSE(man->Present);
  EXPECT_EQ(house->WaitingCount, 1);
  EXPECT_EQ(w.Form().TrainHouses->Items(1)->WaitingCount, 0);
}

TEST(Finished, BuildingsSayItAndHutsRaiseTheCap) {
  struct {
    UINT message;
    const char* text;
  } cases[] = {{WM_GAME_HUT_BUILT, "สร้าง 'กระต๊อบ' เสร้จแล้ว"},
               {WM_GAME_LUMBER_HOUSE_BUILT, "สร้าง 'โรงเก็บไม้' เสร็จแล้ว"},
               {WM_GAME_TRAIN_HOUSE_BUILT, "สร้าง 'โรงฝึกทหาร' เสร็จแล้ว"}};
  for (const auto& c : cases) {
    TWorld w;
    for (int i = 0; i < 3; ++i) {
      // Hut 2 belongs to player 1, so the cap of 21 after the hut message matches seven for each
      // of the three huts, whoever owns them.
      w.Form().CreateObject(okHut, 4 * i, 0, i == 2 ? owPlayer1 : owPlayer0);
      w.Form().CreateObject(okLumberHouse, 4 * i, 4, owPlayer0);
      w.Form().CreateObject(okTrainHouse, 4 * i, 8, owPlayer0);
    }
    w.Form().PopulationCap = 5;
    w.Clock() = 4242;
    // The status message must start at the clock's value when the post was handled, here 4242, and
    // be shown; index 2 names the third building of the posted kind.
    w.Post(c.message, 2, 0);
    EXPECT_EQ(w.Form().StatusMessage.Text, Thai(c.text));
    EXPECT_TRUE(w.Form().StatusMessage.Visible);
    EXPECT_EQ(w.Form().StatusMessage.StartTick, 4242u);
    // Every hut in the list counts until the next census.
    EXPECT_EQ(w.Form().PopulationCap, c.message == WM_GAME_HUT_BUILT ? 21 : 5);
  }
}

}  // namespace
