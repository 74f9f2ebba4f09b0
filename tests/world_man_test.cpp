// Men: making, the behaviour tick, strikes, the harvest loop, the computer's
// raids and drawing.
#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include "platform/DDraw.h"
#include "tests/world_fixture.h"

namespace {

using world_test::TWorld;

TEST(Man, StartsIdleWithHisKindsKeys) {
  TWorld w;
  w.Clock() = 5000;
  TOneMan* worker = w.Man(okWorker, 4, 7, owPlayer0, 45);
  EXPECT_EQ(worker->Frame, 5);  // 45 % 20
  EXPECT_EQ(worker->Row, 0);
  EXPECT_EQ(worker->State, msWalk);
  EXPECT_FALSE(worker->ChopDone);
  EXPECT_EQ(worker->ChopTicks, 0);
  EXPECT_EQ(worker->SavedTarget, TPoint({160, 280}));
  EXPECT_EQ(worker->Target, TPoint({160, 280}));
  EXPECT_EQ(worker->AttackCell, TPoint({4, 7}));
  EXPECT_EQ(worker->Waypoint, TPoint({-1, -1}));
  EXPECT_EQ(worker->Now, 5000u);
  EXPECT_EQ(worker->LastTick, 5000u);
  EXPECT_EQ(worker->HitPoints, 50);
  EXPECT_EQ(worker->MaxHitPoints, 50);
  EXPECT_EQ(worker->Attack, 3);
  EXPECT_EQ(worker->AiChance, 1200);
  EXPECT_EQ(worker->FrameWidth, 40);
  EXPECT_EQ(worker->FramesPerRow, 20);
  EXPECT_TRUE(worker->Present);
  EXPECT_FALSE(worker->Moving);
  EXPECT_EQ(worker->GreenPen->Color, RGB(0, 255, 0));
  EXPECT_EQ(worker->RedPen->Color, RGB(255, 0, 0));
  ASSERT_EQ(worker->Commands->Count(), 9);
  EXPECT_EQ((*worker->Commands)[0], "Stop_Walk");
  EXPECT_EQ((*worker->Commands)[6], "Create_TrainHouse");
  EXPECT_EQ((*worker->Commands)[8], "Create_FoodHouse");
  TOneMan* soldier = w.Man(okSwordSoldier, 5, 7, owPlayer0);
  ASSERT_EQ(soldier->Commands->Count(), 2);
  EXPECT_EQ((*soldier->Commands)[1], "Attack_Someone");

  worker->Moving = worker->Selected = true;
  worker->SetPresent(false);
  EXPECT_FALSE(worker->Present || worker->Moving || worker->Selected);
}

TEST(Man, TicksOnlyWhenMoreThanTwentyMillisecondsPassed) {
  TWorld w;
  w.Clock() = 0xFFFFFFF0u;  // the tick count wraps during this test
  TOneMan* m = w.Man(okWorker, 5, 5, owPlayer0);
  m->Target = {300, 200};
  m->Moving = true;
  w.Tick(m, nullptr, 20);
  EXPECT_EQ(m->Pos.x, 200);
  w.Tick(m, nullptr, 1);  // 21 ms after the last tick, across the wrap
  EXPECT_EQ(m->Pos.x, 202);
  EXPECT_EQ(m->Frame, 1);
  w.Tick(m, nullptr, 0);  // met again in the same frame: no second tick
  EXPECT_EQ(m->Pos.x, 202);
  m->SetPresent(false);
  w.Tick(m);
  EXPECT_EQ(m->Pos.x, 202);
}

TEST(Man, OnlyTheGamesActorsAct) {
  struct {
    uint8_t state, owner;
    bool acts;
  } cases[] = {{gsSinglePlayerGame, owPlayer0, true}, {gsSinglePlayerGame, owPlayer1, true},
               {gsNetworkGame, owPlayer0, true},      {gsNetworkGame, owPlayer1, false},
               {gsSinglePlayerMenu, owPlayer0, false}};
  for (const auto& c : cases) {
    TWorld w;
    w.Form().GameState = c.state;
    TOneMan* m = w.Man(okWorker, 5, 5, c.owner);
    m->Target = {300, 200};
    m->Moving = true;
    w.Tick(m);
    EXPECT_EQ(m->Pos.x, c.acts ? 202 : 200) << int(c.state) << " owner " << int(c.owner);
  }
}

TEST(Man, StrikesLandOnEveryFifthTickFromTheThird) {
  TWorld w;
  w.Man(okWorker, 6, 5, owPlayer1);  // the enemy at (240, 200)
  TOneMan* s = w.Man(okSwordSoldier, 5, 5, owPlayer0);
  s->Pos = {232, 200};  // within 10 px of the enemy's cell
  s->State = msAttacking;
  s->Target = {240, 200};
  s->AttackCell = {6, 5};
  s->FormHandle = w.Rec;
  std::vector<int> hits;
  for (int tick = 1; tick <= 15; ++tick) {
    w.Tick(s);
    w.Handle();
    if (w.Rec->Count(WM_GAME_ATTACK_HIT) > int(hits.size())) hits.push_back(tick);
  }
  EXPECT_EQ(hits, (std::vector<int>{3, 8, 13}));
  EXPECT_EQ(w.Rec->Got[0].WParam, 6u);
  EXPECT_EQ(w.Rec->Got[0].LParam, 5);
  EXPECT_EQ(s->Row, drEast + 8);
  EXPECT_EQ(s->State, msAttacking);
}

TEST(Man, HuntsTheNearestEnemyWithinFiveCells) {
  TWorld w;
  TOneMan* s = w.Man(okSwordSoldier, 10, 10, owPlayer0);
  w.Man(okWorker, 16, 10, owPlayer1);  // six cells away: out of reach
  w.Tree(11, 10);                      // trees are nobody's enemy
  w.Form().CreateObject(okHut, 12, 12, owPlayer1);  // nearest cell (12, 12)
  w.Man(okWorker, 8, 12, owPlayer1);             // as near, but found first
  w.Tick(s);
  EXPECT_EQ(s->Target, TPoint({320, 480}));
  EXPECT_TRUE(s->Moving);
  EXPECT_EQ(s->State, msWalk);
  EXPECT_EQ(w.Cell(10, 10).Moving, 1);
}

// The cells the enemy search takes, in order, by its stated rule: the window
// of five cells around his cell, column by column, a candidate taken when its
// distance (the square root as a 32-bit float) is strictly below the best.
std::vector<TPoint> EnemyCellsTakenByRule(const TOneMan& man, TOneMan::TGrid grid) {
  const int c = man.Pos.x / 40, r = man.Pos.y / 40;
  const std::set<uint8_t> huntable{okWorker, okSwordSoldier, okLumberHouse, okHut, okTrainHouse};
  std::vector<TPoint> taken;
  float best = 99999.0f;
  for (int col = std::max(c - 5, 0); col <= std::min(c + 5, 34); ++col)
    for (int row = std::max(r - 5, 0); row <= std::min(r + 5, 34); ++row) {
      const GridCell& cell = grid[row][col];
      if (cell.Owner == man.Owner || !huntable.count(cell.Code)) continue;
      const float d = float(std::sqrt(double((row - r) * (row - r) + (col - c) * (col - c))));
      if (d < best) best = d, taken.push_back(TPoint{col, row});
    }
  return taken;
}

TEST(Man, EnemySearchTakesTheCellsTheFloatDistancesTakeOnRandomWorlds) {
  TWorld w;
  TOneMan* s = w.Man(okSwordSoldier, 0, 0, owPlayer0);
  std::mt19937 dice(16);
  auto below = [&dice](int n) { return int(dice() % unsigned(n)); };
  const uint8_t codes[] = {okWorker, okSwordSoldier, okLumberHouse, okTree, okHut, 5, 9, okEmpty};
  for (int world = 0; world < 3000; ++world) {
    const int density = 1 + below(30);  // percent of the cells that hold something
    for (auto& row : w.Form().MapGrid)
      for (GridCell& cell : row) {
        cell.Code = below(100) < density ? codes[below(8)] : uint8_t(okEmpty);
        cell.Owner = uint8_t(below(3));
        cell.Moving = uint8_t(below(2));
      }
    // Anywhere on the map (a little past its edges too), or near a cell's corner.
    s->Pos = below(2) ? TPoint{below(1500) - 40, below(1500) - 40}
                      : TPoint{40 * below(35) + below(25) - 12, 40 * below(35) + below(25) - 12};
    s->Owner = uint8_t(below(2));
    s->Target = TPoint{-7, -7};
    s->AttackCell = TPoint{-8, -8};
    s->Moving = below(2);
    s->AttackMode = false;
    s->State = msAttacking;
    const bool wasMoving = s->Moving;
    const int c = s->Pos.x / 40, r = s->Pos.y / 40;
    GridCell* own = c >= 0 && c < 35 && r >= 0 && r < 35 ? &w.Form().MapGrid[r][c] : nullptr;
    const uint8_t ownWasMoving = own ? own->Moving : 0;
    const std::vector<TPoint> taken = EnemyCellsTakenByRule(*s, w.Form().MapGrid);
    s->FindNearestEnemy(w.Form().MapGrid);

    TPoint target{-7, -7}, attackCell{-8, -8};
    bool strikes = false;
    for (TPoint cell : taken) {
      target = TPoint{cell.x * 40, cell.y * 40};
      strikes = std::abs(s->Pos.x - target.x) <= 10 && std::abs(s->Pos.y - target.y) <= 10;
      if (strikes) attackCell = cell;
    }
    SCOPED_TRACE(testing::Message() << "world " << world << " at " << s->Pos);
    EXPECT_EQ(s->Target, target);
    EXPECT_EQ(s->AttackCell, attackCell);
    EXPECT_EQ(s->State, strikes ? msAttacking : msWalk);
    EXPECT_EQ(s->Moving, taken.empty() ? wasMoving : !strikes);
    EXPECT_EQ(s->AttackMode, !taken.empty());
    if (own) {
      EXPECT_EQ(own->Moving, taken.empty() ? ownWasMoving : uint8_t(!strikes));
    }
    if (HasFailure()) break;  // one world is enough to show a difference
  }
}

// A worker beside a tree at (11, 10), told to chop it: his own lumber houses
// at (2, 9) and (14, 9), the other side's nearer one at (6, 13).
struct THarvest {
  TWorld w;
  TOneMan* man = nullptr;
  TLumberHouse* nearer = nullptr;
  explicit THarvest(bool withHouses = true, int treeLumber = 6000, int frame = 0) {
    w.Tree(11, 10);
    w.Form().Trees->Items(0)->Lumber = treeLumber;
    if (withHouses) {
      w.Form().CreateObject(okLumberHouse, 2, 9, owPlayer0);
      w.Form().CreateObject(okLumberHouse, 14, 9, owPlayer0);
      w.Form().CreateObject(okLumberHouse, 6, 13, owPlayer1);
      nearer = w.Form().LumberHouses->Items(1);
    }
    man = w.Man(okWorker, 10, 10, owPlayer0, frame);
    man->Pos = {438, 400};
    man->State = msToTree;
    man->Target = man->SavedTarget = {440, 400};
    man->Moving = true;
    w.Form().Lumber = 1000;
  }
  // Ticks until the man posts something; the tick count.
  int TicksToPost(int most) {
    for (int tick = 1; tick <= most; ++tick) {
      w.Tick(man);
      if (w.s.App().PendingPosted() > 0) return tick;
    }
    return 0;
  }
};

TEST(Harvest, FiveChopCyclesMakeALoadForTheNearestOwnLumberHouse) {
  THarvest h;
  // The first tick ends the walk at the tree and chops once; the walk left
  // frame 1, so the first cycle ends at tick 6, the fifth at tick 34.
  EXPECT_EQ(h.TicksToPost(100), 34);
  EXPECT_EQ(h.man->Row, drEast + 16);
  EXPECT_EQ(h.man->State, msCarryLumber);
  EXPECT_TRUE(h.man->Moving);
  EXPECT_EQ(h.man->Target, TPoint({560, 400}));  // cell (14, 10) of the nearer house
  h.w.Handle();                                   // the tree gives its 7
  EXPECT_EQ(h.w.Form().Trees->Items(0)->Lumber, 5993);

  // He walks round the tree, stops at the house and turns back to the tree.
  const int walk = h.TicksToPost(200);
  ASSERT_GT(walk, 0);
  EXPECT_EQ(h.man->State, msToTree);
  EXPECT_EQ(h.man->Target, TPoint({440, 400}));
  EXPECT_EQ(h.man->Pos.x / 40, 13);
  h.w.Handle();  // the delivery
  EXPECT_EQ(h.nearer->StoredLumber, 7);
  EXPECT_EQ(h.w.Form().Lumber, 1007);
}

TEST(Harvest, ChopCyclesWrapWhateverFrameTheWalkLeft) {
  struct {
    int frame, ticks;
  } cases[] = {
      {0, 34},   // walk to 1, chop from 2: the first cycle ends at tick 6
      {15, 29},  // walk to 16, chop to 17: past the chop frames, a cycle at once
      {19, 35},  // the walk frame wraps from 20 to 0, the chop goes on from 1
      {5, 29},   // walk to 6, chop to 7: the first cycle ends at once
  };
  for (const auto& c : cases) {
    THarvest h(true, 6000, c.frame);
    EXPECT_EQ(h.TicksToPost(100), c.ticks) << "frame " << c.frame;
  }
}

TEST(Harvest, TwoHousesAsNearGoToTheLowerColumnThenRow) {
  THarvest h(false);
  h.w.Form().CreateObject(okLumberHouse, 10, 13, owPlayer0);  // cell (10, 13): three rows down
  h.w.Form().CreateObject(okLumberHouse, 5, 9, owPlayer0);    // cell (7, 10): three columns left
  h.TicksToPost(100);
  EXPECT_EQ(h.man->Target, TPoint({280, 400}));
}

TEST(Harvest, LoadWithoutLumberHouseIsDropped) {
  THarvest h(false);
  EXPECT_EQ(h.TicksToPost(100), 34);
  EXPECT_EQ(h.man->State, msWalk);
  EXPECT_FALSE(h.man->Moving);
  h.w.Handle();
  EXPECT_EQ(h.w.Form().Trees->Items(0)->Lumber, 5993);  // the tree gave it up all the same
  EXPECT_EQ(h.w.Form().Lumber, 1000);
}

TEST(Harvest, UsedUpTreeYieldsNoMoreLumber) {
  THarvest h(true, 3);
  h.TicksToPost(100);
  h.w.Handle();
  EXPECT_EQ(h.w.Form().Trees->Items(0)->Lumber, 0);
  for (int tick = 0; tick < 200 && h.man->State != msToTree; ++tick) h.w.Tick(h.man);
  EXPECT_EQ(h.man->State, msToTree);
  EXPECT_EQ(h.w.s.App().PendingPosted(), 0u);  // nothing to deliver
  EXPECT_EQ(h.nearer->StoredLumber, 0);
  EXPECT_EQ(h.w.Form().Lumber, 1000);
}

TEST(Harvest, CarrierWhoseWalkFailsStillDelivers) {
  THarvest h;
  h.man->FormHandle = h.w.Rec;
  h.man->State = msCarryLumber;
  h.man->Load = 7;
  h.man->Target = {40, 400};
  h.w.Tree(9, 10);  // walled in: a tree ahead, north and south
  h.w.Tree(10, 9), h.w.Tree(10, 11);
  h.man->Pos = {400, 400};
  h.w.Tick(h.man);
  h.w.Handle();
  ASSERT_EQ(h.w.Rec->Count(WM_GAME_STORE_LUMBER), 1);
  EXPECT_EQ(h.w.Rec->Got[0].WParam, 40u);
  EXPECT_EQ(h.man->State, msToTree);
  EXPECT_EQ(h.man->Target, TPoint({440, 400}));
}

TEST(Raid, ComputerMenRaidOnlyInSinglePlayerBelowTheLimit) {
  struct {
    const char* name;
    uint8_t state, owner;
    int32_t limit, count, die;
    bool drawn, raids;
  } cases[] = {
      {"raid", gsSinglePlayerGame, owPlayer1, 1, 0, 0, true, true},
      {"dice say no", gsSinglePlayerGame, owPlayer1, 1, 0, 1, true, false},
      {"network game", gsNetworkGame, owPlayer1, 1, 0, 0, false, false},
      {"no raids allowed", gsSinglePlayerGame, owPlayer1, 0, 0, 0, false, false},
      {"limit reached", gsSinglePlayerGame, owPlayer1, 2, 2, 0, false, false},
      {"own man", gsSinglePlayerGame, owPlayer0, 1, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    TWorld w;
    w.Form().GameState = c.state;
    w.Form().ViewRect = TRect{200, 300, 712, 780};
    w.Form().RaidLimit = c.limit;
    w.Form().RaidCount = c.count;
    TOneMan* m = w.Man(okSwordSoldier, 30, 30, c.owner);
    w.Dice().Script(c.die);
    w.Tick(m);
    EXPECT_EQ(w.Dice().Scripted(), c.drawn ? 0u : 1u) << c.name;
    EXPECT_EQ(w.Form().RaidCount, c.count + (c.raids ? 1 : 0)) << c.name;
    EXPECT_EQ(m->AiChance, c.raids ? 1199 : 1200) << c.name;
    if (c.raids) {
      EXPECT_EQ(m->Target, TPoint({210, 310})) << c.name;
    }
  }
}

TEST(Raid, ChanceStopsAtEightHundred) {
  TWorld w;
  w.Form().RaidLimit = 10;
  TOneMan* m = w.Man(okSwordSoldier, 30, 30, owPlayer1);
  m->AiChance = 801;
  for (int i = 0; i < 3; ++i) {
    w.Dice().Script(0);
    w.Tick(m);
  }
  EXPECT_EQ(w.Form().RaidCount, 3);
  EXPECT_EQ(m->AiChance, 800);
}

// A sheet of 24 rows of 20 frames whose every pixel tells where it came from.
struct TSheet {
  explicit TSheet(TWorld& w, int width = 800, int height = 960) {
    DDSURFACEDESC d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    d.dwWidth = DWORD(width), d.dwHeight = DWORD(height);
    w.Form().DirectDraw->CreateSurface(&d, &Surface, nullptr);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) Surface->Pixels()[y * width + x] = uint16_t(1 + (x * 7 + y * 13) % 60000);
    DDCOLORKEY black;
    Surface->SetColorKey(DDCKEY_SRCBLT, &black);
  }
  ~TSheet() { Surface->Release(); }
  // Makes a 40 x 40 cell see-through (the colour key), so what lies below shows.
  void Clear(int left, int top) {
    for (int y = top; y < top + 40; ++y)
      for (int x = left; x < left + 40; ++x) Surface->Pixels()[y * Surface->Width() + x] = 0;
  }
  uint16_t At(int x, int y) const { return Surface->Pixel(x, y); }
  IDirectDrawSurface* Surface = nullptr;
};

TEST(ManDrawing, FrameFromHisRowAndColumnWhenWhollyInView) {
  TWorld w;
  TSheet sheet(w);
  w.Form().ViewRect = TRect{100, 200, 612, 680};
  TOneMan* m = w.Man(okWorker, 5, 7, owPlayer0, 3);  // at (200, 280): screen (100, 80)
  m->Row = 2;
  IDirectDrawSurface* back = w.Form().BackSurface;
  w.Tick(m, sheet.Surface);
  EXPECT_EQ(back->Pixel(100, 80), sheet.At(120, 80));
  EXPECT_EQ(back->Pixel(139, 119), sheet.At(159, 119));

  struct {
    TPoint screen;
    bool drawn;
  } edges[] = {{{472, 440}, true}, {{473, 100}, false}, {{100, 441}, false}, {{-1, 100}, false}, {{0, 0}, true}};
  for (const auto& e : edges) {
    Fill(back, 0);
    m->Pos = {e.screen.x + 100, e.screen.y + 200};
    w.Tick(m, sheet.Surface, 0);
    const int x = std::max(e.screen.x, 0), y = std::max(e.screen.y, 0);
    EXPECT_EQ(back->Pixel(x, y) != 0, e.drawn) << e.screen;
  }
}

TEST(ManDrawing, SelectionMarkUnderTheFrame) {
  struct {
    uint8_t kind, owner;
    TPoint mark;
  } cases[] = {{okWorker, owPlayer0, {283, 642}},
               {okWorker, owPlayer1, {323, 642}},
               {okSwordSoldier, owPlayer0, {203, 322}},
               {okSwordSoldier, owPlayer1, {243, 322}}};
  for (const auto& c : cases) {
    TWorld w;
    w.Form().GameState = gsSinglePlayerMenu;  // drawn only
    TSheet sheet(w);
    sheet.Clear(0, 0);  // frame 0 of row 0 is see-through
    TOneMan* m = w.Man(c.kind, 2, 2, c.owner, 0);
    m->Selected = true;
    w.Tick(m, sheet.Surface);
    EXPECT_EQ(w.Form().BackSurface->Pixel(80, 80), sheet.At(c.mark.x, c.mark.y)) << int(c.kind);
    EXPECT_EQ(w.Form().BackSurface->Pixel(119, 119), sheet.At(c.mark.x + 39, c.mark.y + 39));
  }
}

TEST(ManDrawing, FailedBlitEndsHisDrawing) {
  TWorld w;
  IDirectDrawSurface* back = w.Form().BackSurface;
  TOneMan* m = w.Man(okWorker, 2, 2, owPlayer0, 0);
  // Still drawing: repeated until it goes through.
  TSheet sheet(w);
  back->SetStillDrawing(3);
  w.Tick(m, sheet.Surface);
  EXPECT_EQ(back->Pixel(80, 80), sheet.At(0, 0));
  // A mark outside a narrow sheet fails: the frame is not drawn either.
  TSheet narrow(w, 200, 960);
  Fill(back, 0);
  m->Selected = true;
  w.Tick(m, narrow.Surface);
  EXPECT_EQ(back->Pixel(80, 80), 0);
  // A lost back buffer: nothing drawn, no restore.
  m->Selected = false;
  back->SetLost(true);
  w.Tick(m, sheet.Surface);
  back->SetLost(false);
  EXPECT_EQ(back->Pixel(80, 80), 0);
}

}  // namespace
