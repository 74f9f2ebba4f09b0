// Two stations play one game over loopback: the handshake from the menus to
// the network game, the first messages of each side, a fight to the death
// and a hut built on one station and shown on the other.
#include "input/Orders.h"
#include "tests/LanGame.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

Bytes FirstOfKind(const std::vector<Bytes>& got, uint8_t kind) {
  for (const Bytes& b : got)
    if (!b.empty() && b[0] == kind) return b;
  return {};
}

// Kind, owner and place of every object in list order, and the grid.
std::string WorldOf(TFormMain& form) {
  std::string w;
  auto add = [&w](int a, int b, int c, int d) {
    w += std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
         std::to_string(d) + ";";
  };
  for (TOneMan* m : *form.Men) add(m->Kind, m->Owner, m->Pos.x, m->Pos.y);
  for (THut* h : *form.Huts) add(4, h->Owner, h->X, h->Y);
  for (TLumberHouse* h : *form.LumberHouses) add(2, h->Owner, h->X, h->Y);
  for (TTree* t : *form.Trees) add(3, 2, t->Pos.x, t->Pos.y);
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c)
      add(form.MapGrid[r][c].Code, form.MapGrid[r][c].Owner, form.MapGrid[r][c].Index, 0);
  return w;
}

class LanGame : public ::testing::Test, public TLanGame {};

TEST_F(LanGame, FromTheMenusIntoOneGameOnBothStations) {
  MeetInLobby();
  EXPECT_EQ(host.Form->NetRole, nrHost);
  EXPECT_EQ(joiner.Form->NetRole, nrJoiner);
  for (TGameStation* s : {&host, &joiner}) {
    ASSERT_EQ(s->Form->PlayerListBox->Items.Count(), 2);
    EXPECT_EQ(s->Form->PlayerListBox->Items[0], "Somchai");
    EXPECT_EQ(s->Form->PlayerListBox->Items[1], "Malee");
  }
  // Each side's men take their walk frames from its own random draws.
  for (int v : {0, 1, 2, 3, 4, 5, 6, 7}) host.Station->Random().Script(v);
  for (int v : {10, 11, 12, 13, 14, 15, 16, 17}) joiner.Station->Random().Script(v);
  Start();

  EXPECT_EQ(host.Form->MyPlayer, 0);
  EXPECT_EQ(joiner.Form->MyPlayer, 1);
  const TRect& hv = host.Form->ViewRect;
  const TRect& jv = joiner.Form->ViewRect;
  EXPECT_TRUE(hv.Left == 0 && hv.Top == 0 && hv.Right == 512 && hv.Bottom == 480);
  EXPECT_TRUE(jv.Left == 818 && jv.Top == 850 && jv.Right == 1330 && jv.Bottom == 1330);
  EXPECT_EQ(host.Form->Men->Count(), 8);
  EXPECT_EQ(WorldOf(*host.Form), WorldOf(*joiner.Form));
  EXPECT_FALSE(host.Form->PlayerListBox->Visible);
  EXPECT_FALSE(host.Host->CursorVisible);

  Frames(2, 0);
  ASSERT_TRUE(PumpUntil(
      [&] { return !FirstOfKind(joinerGot, 25).empty() && !FirstOfKind(hostGot, 25).empty(); }));
  // The host's four men: workers 0 and 1 at (6, 8) and (7, 8), soldiers 2 and 3 below.
  EXPECT_EQ(FirstOfKind(joinerGot, 24), (Bytes{24, 6, 8, 0, 0, 0, 0, 0, 0, 6, 9, 1, 0, 0, 0, 0, 2,
                                               7,  8, 0, 0, 0, 0, 0, 1, 7, 9, 1, 0, 0, 0, 0, 3}));
  EXPECT_EQ(FirstOfKind(joinerGot, 25),
            (Bytes{25, 0, 0, 0,    0xF0, 0, 0, 1, 0x40, 0, 0, 0, 0,    0,    0, 0, 0, 1,    0x18,
                   0,  0, 1, 0x40, 0,    1, 0, 0, 0,    1, 0, 0, 0,    0xF0, 0, 0, 1, 0x68, 0,
                   2,  0, 0, 0,    2,    0, 0, 1, 0x18, 0, 0, 1, 0x68, 0,    3, 0, 0, 0,    3}));
  // The joiner's: soldiers 6 and 7 at (23, 22) and (24, 22), workers 4 and 5 below.
  EXPECT_EQ(FirstOfKind(hostGot, 24),
            (Bytes{24, 23, 22, 1, 1, 0, 0, 0, 6,  23, 23, 0, 1, 0, 0, 0, 4,
                   24, 22, 1,  1, 0, 0, 0, 7, 24, 23, 0,  1, 0, 0, 0, 5}));
  EXPECT_EQ(FirstOfKind(hostGot, 25),
            (Bytes{25, 0, 0, 3,    0x98, 0,  0, 3, 0x98, 0, 14, 0, 0,    0,    4,  0, 0, 3,    0xC0,
                   0,  0, 3, 0x98, 0,    15, 0, 0, 0,    5, 0,  0, 3,    0x98, 0,  0, 3, 0x70, 0,
                   16, 0, 0, 0,    6,    0,  0, 3, 0xC0, 0, 0,  3, 0x70, 0,    17, 0, 0, 0,    7}));
}

TEST_F(LanGame, AFightKillsAManOnOneStationAndRemovesHimOnTheOther) {
  MeetInLobby();
  Start();
  // The joiner walks its worker 4 next to the host's soldiers at (6, 9) and (7, 9).
  TOneMan* walker = joiner.Form->Men->Items(4);
  walker->Selected = true;
  walker->Target = TPoint{360, 400};
  walker->State = msWalk;
  walker->Moving = true;
  TOneMan* seen = host.Form->Men->Items(4);  // the same man on the host
  for (int i = 0; i < 3000 && (walker->Present || seen->Present); ++i) Frames(1);
  EXPECT_FALSE(seen->Present);    // the host's soldier struck him down
  EXPECT_FALSE(walker->Present);  // the damage reached his own station
  EXPECT_LE(walker->HitPoints, 0);
  Frames(3);
  for (TGameStation* s : {&host, &joiner})
    for (int r = 0; r < kMapCells; ++r)
      for (int c = 0; c < kMapCells; ++c) {
        const GridCell& cell = s->Form->MapGrid[r][c];
        EXPECT_FALSE(IsManKind(cell.Code) && cell.Index == 4)
            << "man 4 still on the grid at " << c << "," << r;
      }
}

// Whether soldier i is on the map, as each station sees him.
std::string Soldiers(TFormMain& form) {
  std::string alive;
  for (TOneMan* m : *form.Men)
    if (m->Kind == okSwordSoldier) alive += m->Present ? '1' : '0';
  return alive;
}

TEST_F(LanGame, SoldiersFightUntilOneSideHasNoneAndBothStationsAgree) {
  MeetInLobby();
  Start();
  // The joiner's two soldiers attack the host's base.
  for (int i : {6, 7}) joiner.Form->Men->Items(i)->Selected = true;
  OrderAttackMove(*joiner.Form, TPoint{300, 400});
  auto sideDown = [&](TFormMain& form, int owner) {
    for (TOneMan* m : *form.Men)
      if (m->Kind == okSwordSoldier && m->Owner == owner && m->Present) return false;
    return true;
  };
  for (int i = 0; i < 6000; ++i) {
    Frames(1);
    if (sideDown(*host.Form, 0) || sideDown(*host.Form, 1) || sideDown(*joiner.Form, 0) ||
        sideDown(*joiner.Form, 1))
      break;
  }
  Frames(5);
  ASSERT_TRUE(PumpUntil([&] { return Soldiers(*host.Form) == Soldiers(*joiner.Form); }));
  const std::string alive = Soldiers(*host.Form);
  EXPECT_TRUE(alive.substr(0, 2) == "00" || alive.substr(2, 2) == "00") << alive;
  EXPECT_NE(alive, "0000");
  for (int i : {2, 3, 6, 7})
    EXPECT_EQ(host.Form->Men->Items(i)->HitPoints > 0, joiner.Form->Men->Items(i)->HitPoints > 0)
        << i;
}

TEST_F(LanGame, AWorkerTrainedOnOneStationIsTheSameManOnTheOther) {
  MeetInLobby();
  Start();
  ASSERT_TRUE(joiner.Form->Huts->Items(1)->StartTraining());
  for (int i = 0; i < 200 && joiner.Form->Men->Count() == 8; ++i) Frames(1);
  ASSERT_EQ(joiner.Form->Men->Count(), 9);
  ASSERT_TRUE(PumpUntil([&] { return host.Form->Men->Count() == 9; }));
  const TOneMan* mine = joiner.Form->Men->Items(8);
  const TOneMan* copy = host.Form->Men->Items(8);
  EXPECT_EQ(copy->Kind, okWorker);
  EXPECT_EQ(copy->Owner, 1);
  EXPECT_EQ(copy->Pos.x, mine->Pos.x);
  EXPECT_EQ(copy->Pos.y, mine->Pos.y);
}

TEST_F(LanGame, AHutBuiltByTheJoinerAppearsAndFinishesOnTheHost) {
  MeetInLobby();
  Start();
  // The joiner's worker 5 builds a hut on (21, 17), standing below its site.
  joiner.Form->Men->Items(5)->OrderBuild(okHut, TPoint{21, 17}, TPoint{21 * 40, 20 * 40});
  // The host only takes messages meanwhile: its copy advances by them alone.
  for (int i = 0; i < 400 && host.Form->Huts->Count() < 3; ++i) {
    joiner.Host->Clock += 21;
    joiner.Pass();
    Pump(host);
  }
  ASSERT_EQ(host.Form->Huts->Count(), 3);
  THut* copy = host.Form->Huts->Items(2);
  EXPECT_EQ(copy->Owner, 1);
  EXPECT_EQ(copy->Tile.x, 21);
  EXPECT_EQ(copy->Tile.y, 17);
  EXPECT_EQ(copy->State, hsBuilding);
  EXPECT_EQ(host.Form->MapGrid[19][23].Code, okHut);
  THut* hut = joiner.Form->Huts->Items(2);
  for (int i = 0; i < 2000 && hut->State == hsBuilding; ++i) {
    joiner.Host->Clock += 2;
    joiner.Pass();
    Pump(host);
  }
  ASSERT_EQ(hut->State, hsIdle);
  // The joiner's word goes out once no start of the host's that the host
  // may hold before this hut can still be on its way.
  for (int i = 0; i < 100 && copy->State == hsBuilding; ++i) {
    joiner.Host->Clock += 21;
    joiner.Pass();
    Pump(host);
  }
  ASSERT_TRUE(PumpUntil([&] { return copy->State == hsIdle; }));
  EXPECT_LT(copy->Progress, 600);  // finished by the joiner's word, not its own timer
}

}  // namespace
