// The in-game messages of one station: the bytes each writer puts on the
// wire, each message applied to the world, and hostile messages that change
// nothing.
#include <array>
#include <cstring>
#include "display/FiresAndExplosions.h"
#include "net/LanLink.h"
#include "tests/LanFixture.h"
#include "tests/kit/DecodeByKind.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

// Everything of the world a message could touch, to compare before and after.
std::vector<uint8_t> WorldBytes(TFormMain& form) {
  std::vector<uint8_t> b(reinterpret_cast<const uint8_t*>(form.MapGrid),
                         reinterpret_cast<const uint8_t*>(form.MapGrid) + sizeof form.MapGrid);
  auto put = [&b](int32_t v) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + 4);
  };
  for (int32_t n : {form.Men->Count(), form.Huts->Count(), form.LumberHouses->Count(),
                    form.TrainHouses->Count(), form.Explosions->Count(), form.Gold, form.Lumber, form.Food})
    put(n);
  for (TOneMan* m : *form.Men)
    for (int32_t v : {m->Pos.x, m->Pos.y, m->Row, m->Frame, m->HitPoints, int32_t(m->Present),
                      int32_t(m->Moving), int32_t(m->Selected)})
      put(v);
  for (THut* h : *form.Huts)
    for (int32_t v : {h->HitPoints, int32_t(h->Exists), int32_t(h->State)}) put(v);
  for (TLumberHouse* h : *form.LumberHouses)
    for (int32_t v : {h->HitPoints, int32_t(h->Exists), int32_t(h->State)}) put(v);
  return b;
}

// A table case's name for the test's own name: letters and digits kept.
std::string CaseName(const char* what) {
  std::string name;
  for (const char* c = what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

// One station after the start map, as player `me` of a network game, its
// datagrams going to a bare port that records them.
class Sync : public ::testing::Test {
 protected:
  void Start(uint8_t me) {
    s.Form->SetupLanMap();
    s.Form->MyPlayer = me;
    s.Form->NetRole = me == 0 ? nrHost : nrJoiner;
    s.Form->GameState = gsNetworkGame;
    s.Form->SetUdpPeer(me == 0 ? 11026 : 11025, "127.0.0.2", 11030);
  }
  Bytes Sent() {
    EXPECT_TRUE(Within([&] { peer.Udp.Poll(); }, [&] { return !peer.Got.empty(); }));
    if (peer.Got.empty()) return {};
    Bytes b = peer.Got.front().Data;
    peer.Got.erase(peer.Got.begin());
    return b;
  }
  // A marker the station sends the peer after everything else has arrived:
  // so has every datagram it sent the peer before.
  bool AllSentArrived() { return MarkThrough(*s.Form->NMUDP1, {&peer}, [] {}); }
  void Apply(Bytes m) { DecodeByKind(*s.Form, m.data(), int32_t(m.size())); }
  TOneMan* Man(int i) { return s.Form->Men->Items(i); }
  const GridCell& Cell(int col, int row) { return s.Form->MapGrid[row][col]; }
  std::string LastLog() { return (*s.Form->Log)[s.Form->Log->Count() - 1]; }

  TScratchDir dir;
  TGameStation s{false, "127.0.0.1"};
  TRawPort peer{"127.0.0.2", 11030};
};

// --- the writers --------------------------------------------------------------

TEST_F(Sync, DamageIsTenBytesAndNegativeHitPointsGoAsZero) {
  Start(0);
  s.Form->SendDamage(4, 1, 597);
  EXPECT_EQ(Sent(), (Bytes{0x1A, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 0x55}));
  s.Form->SendDamage(0, 6, -2);
  EXPECT_EQ(Sent(), (Bytes{0x1A, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(Sync, CellsOfTheHostsFourMenColumnByColumn) {
  Start(0);
  s.Form->SendArrayPos();
  EXPECT_EQ(Sent(), (Bytes{24,  // men 0..3 at (6,8) (6,9) (7,8) (7,9)
                           6,  8, 0, 0, 0, 0, 0, 0, 6, 9, 1, 0, 0, 0, 0, 2,
                           7,  8, 0, 0, 0, 0, 0, 1, 7, 9, 1, 0, 0, 0, 0, 3}));
}

TEST_F(Sync, PositionsOfOwnPresentMenAndTheOtherMessages) {
  Start(1);
  Man(4)->Row = 19, Man(4)->Frame = 3;
  Man(5)->SetPresent(false);
  s.Form->SendPostOfMan();
  const Bytes expected{25,   0,
                       0,    3,
                       0x98, 0,
                       0,    3,
                       0x98, 19,
                       3,    0,
                       0,    0,
                       4,  // (920, 920)
                       0,    0,
                       3,    0x98,
                       0,    0,
                       3,    0x70,
                       0,    uint8_t(Man(6)->Frame),
                       0,    0,
                       0,    6,
                       0,    0,
                       3,    0xC0,
                       0,    0,
                       3,    0x70,
                       0,    uint8_t(Man(7)->Frame),
                       0,    0,
                       0,    7};
  EXPECT_EQ(Sent(), expected);
  s.Form->SendCreateObject(1, 12, 30, 1);
  EXPECT_EQ(Sent(), (Bytes{30, 1, 12, 30, 1}));
  s.Form->SendManVisible(300);
  EXPECT_EQ(Sent(), (Bytes{31, 0, 0, 1, 0x2C}));
}

TEST_F(Sync, NoMenOnTheMapStillSendsOneByteEachFrame) {
  Start(1);
  for (int i = 4; i < 8; ++i) {
    Man(i)->SetPresent(false);
    GridCell& c = s.Form->MapGrid[Man(i)->Pos.y / 40][Man(i)->Pos.x / 40];
    c.Code = okEmpty, c.Index = NoIndex;
  }
  s.Form->SendArrayPos();
  s.Form->SendPostOfMan();
  EXPECT_EQ(Sent(), Bytes{24});
  EXPECT_EQ(Sent(), Bytes{25});
}

TEST_F(Sync, ASinglePlayerStationSendsNothingAndF4ChangesNothing) {
  Start(0);
  s.Form->NetRole = nrNone;
  s.Form->GameState = gsSinglePlayerGame;
  const std::vector<uint8_t> before = WorldBytes(*s.Form);
  s.Form->SendArrayPos();
  s.Form->SendPostOfMan();
  s.Form->SendDamage(0, 0, 1);
  s.Form->SendCreateObject(0, 1, 1, 0);
  s.Form->SendManVisible(0);
  const uint64_t draws = s.Station->Random().Draws();
  s.Host->Key(VK_F4);
  Pump(s);
  EXPECT_EQ(s.Station->Random().Draws(), draws);
  EXPECT_EQ(WorldBytes(*s.Form), before);
  ASSERT_TRUE(AllSentArrived());
  EXPECT_TRUE(peer.Got.empty());
}

TEST_F(Sync, F4MakesOurWorkerHereThenAsksTheOtherStationForHim) {
  Start(1);
  s.Station->Random().Script(35 + 17);  // row 17
  s.Station->Random().Script(70 + 4);   // then column 4
  s.Form->RequestRandomWorker();
  EXPECT_EQ(Sent(), (Bytes{30, 0, 4, 17, 1}));
  ASSERT_EQ(s.Form->Men->Count(), 9);
  EXPECT_EQ(Man(8)->Kind, okWorker);
  EXPECT_EQ(Man(8)->Owner, 1);
  EXPECT_EQ(Cell(4, 17).Index, 8);

  // A cell taken here (the tree on (8, 14)) makes and asks for nothing, and
  // outside the game itself F4 does nothing.
  s.Station->Random().Script(14), s.Station->Random().Script(8);
  s.Form->RequestRandomWorker();
  s.Form->GameState = gsLobby;
  s.Form->RequestRandomWorker();
  EXPECT_EQ(s.Form->Men->Count(), 9);
  ASSERT_TRUE(AllSentArrived());
  EXPECT_TRUE(peer.Got.empty());
}

// --- the decoders --------------------------------------------------------------

TEST_F(Sync, CellsMoveTheOtherSidesMenAndAreLoggedWhenTheirFiguresChange) {
  Start(0);
  // Man 4 (worker of player 1) steps from (23, 23) to (22, 23); man 6 stands still.
  Apply({24, 22, 23, 0, 1, 0, 0, 0, 4, 23, 22, 1, 1, 0, 0, 0, 6});
  EXPECT_EQ(Cell(23, 23).Code, okEmpty);
  EXPECT_EQ(Cell(23, 23).Index, NoIndex);
  EXPECT_EQ(Cell(23, 23).Owner, 1);  // kept
  EXPECT_EQ(Cell(22, 23).Code, okWorker);
  EXPECT_EQ(Cell(22, 23).Index, 4);
  EXPECT_EQ(Cell(23, 22).Code, okSwordSoldier);
  EXPECT_EQ(LastLog(), "2 Receive = 2");
  const int lines = s.Form->Log->Count();
  const std::vector<uint8_t> once = WorldBytes(*s.Form);
  Apply({24, 22, 23, 0, 1, 0, 0, 0, 4, 23, 22, 1, 1, 0, 0, 0, 6});
  EXPECT_EQ(WorldBytes(*s.Form), once);
  EXPECT_EQ(s.Form->Log->Count(), lines);  // the same figures: no line
  Apply({24});
  EXPECT_EQ(LastLog(), "0 Receive = 0");
}

// The cell a man of the other side leaves is the one where this station put
// him last, not the first cell of the grid that names him.
TEST_F(Sync, AManLeavesTheCellWhereThisStationPutHim) {
  Start(0);
  GridCell& stale = s.Form->MapGrid[5][5];
  stale.Code = okWorker, stale.Owner = 1, stale.Index = 4;
  Apply({24, 22, 23, 0, 1, 0, 0, 0, 4});
  EXPECT_EQ(Cell(23, 23).Code, okEmpty);
  EXPECT_EQ(Cell(5, 5).Index, 4);
  EXPECT_EQ(LastLog(), "1 Receive = 1");
}

// A cell claimed by men of both sides: player 0's man keeps it, the other
// takes the first free cell around it, column by column, on either station.
TEST_F(Sync, ACellOfOursClaimedByTheJoinersManStaysOurs) {
  Start(0);
  Apply({24, 6, 8, 0, 1, 0, 0, 0, 4});  // their worker 4 on (6, 8), where our worker 0 is
  EXPECT_EQ(Cell(6, 8).Owner, 0);
  EXPECT_EQ(Cell(6, 8).Index, 0);
  EXPECT_EQ(Cell(23, 23).Code, okEmpty);
  EXPECT_EQ(Cell(5, 7).Code, okWorker);
  EXPECT_EQ(Cell(5, 7).Index, 4);
}

TEST_F(Sync, OurManGivesHisCellToTheHostsAndStaysOnHisNewCell) {
  Start(1);
  Apply({24, 23, 23, 0, 0, 0, 0, 0, 0});  // the host's worker 0 on (23, 23), where our worker 4 is
  EXPECT_EQ(Cell(23, 23).Owner, 0);
  EXPECT_EQ(Cell(23, 23).Index, 0);
  EXPECT_EQ(Cell(22, 22).Index, 4);
  EXPECT_EQ(Man(4)->Pos.x, 880);
  EXPECT_EQ(Man(4)->Pos.y, 880);
  s.Form->CountUnits();  // the census writes him where he now stands
  EXPECT_EQ(Cell(22, 22).Index, 4);
  EXPECT_EQ(Cell(23, 23).Index, 0);
}

TEST_F(Sync, PositionsRowAndFrameOfTheOtherSidesMen) {
  Start(0);
  Apply({25, 0, 0, 3, 0x98, 0, 0, 3, 0x90, 19, 6, 0, 0, 0, 5, 0xEE});  // and a partial entry
  EXPECT_EQ(Man(5)->Pos.x, 920);
  EXPECT_EQ(Man(5)->Pos.y, 912);
  EXPECT_EQ(Man(5)->Row, 19);
  EXPECT_EQ(Man(5)->Frame, 6);
}

TEST_F(Sync, AFatalHitKillsAManHere) {
  Start(1);
  const int explosions = s.Form->Explosions->Count();
  Apply({26, 0, 0, 0, 0, 4, 0, 0, 0, 35});
  EXPECT_EQ(Man(4)->HitPoints, 35);
  EXPECT_TRUE(Man(4)->Present);
  s.App().DiscardPosted(WM_GAME_RUN_LOOP);
  Apply({26, 0, 0, 0, 0, 4, 0, 0, 0, 0});
  EXPECT_FALSE(Man(4)->Present);
  EXPECT_EQ(s.Form->Explosions->Count(), explosions + 1);
  EXPECT_EQ(s.App().DiscardPosted(WM_GAME_MAN_DIED), 1u);
  EXPECT_EQ(s.Form->Explosions->Items(explosions)->Kind, bkMan);
  EXPECT_EQ(s.Form->Explosions->Items(explosions)->Pos.x, 920);
}

TEST_F(Sync, AFatalHitDestroysABuildingAndFreesItsCells) {
  Start(0);
  Apply({26, 2, 0, 0, 0, 0, 0, 0, 0, 0});  // lumber house 0 at (9, 3)
  EXPECT_FALSE(s.Form->LumberHouses->Items(0)->Exists);
  for (int r = 3; r < 6; ++r)
    for (int c = 9; c < 12; ++c) {
      EXPECT_EQ(Cell(c, r).Code, okEmpty);
      EXPECT_EQ(Cell(c, r).Index, 0);  // owner and index stay
    }
  ASSERT_GE(s.Form->Explosions->Count(), 1);
  EXPECT_EQ(s.Form->Explosions->Items(s.Form->Explosions->Count() - 1)->Kind, bkBuilding);
}

TEST_F(Sync, ConstructionStartedAndFinishedByTheOtherSide) {
  Start(0);
  Apply({27, 4, 0, 0, 0, 16, 0, 0, 0, 14, 1});
  ASSERT_EQ(s.Form->Huts->Count(), 3);
  THut* hut = s.Form->Huts->Items(2);
  EXPECT_EQ(hut->Owner, 1);
  EXPECT_EQ(hut->State, hsBuilding);
  EXPECT_EQ(Cell(18, 16).Code, okHut);
  Apply({27, 4, 0, 0, 0, 16, 0, 0, 0, 14, 1});  // the site is taken now
  EXPECT_EQ(s.Form->Huts->Count(), 3);
  Apply({29, 4, 0, 0, 0, 2});
  EXPECT_EQ(hut->State, hsIdle);

  Apply({29, 2, 0, 0, 0, 5});
  EXPECT_EQ(s.Form->StatusMessage.Text, "Error At DecodeWhenCreateObjComplete 5");
  EXPECT_EQ(LastLog(), "Error At DecodeWhenCreateObjComplete5");
  Apply({29, 4, 0, 0, 0, 0});  // our own hut: not theirs to finish
  EXPECT_EQ(LastLog(), "Error At DecodeWhenCreateObjComplete0");
}

TEST_F(Sync, MenTakenOffTheMapByTheOtherSide) {
  Start(0);
  Apply({31, 0, 0, 0, 4});
  EXPECT_FALSE(Man(4)->Present);
  Apply({31, 0, 0, 0, 9});
  EXPECT_EQ(LastLog(), "Error Decode Man Visible");
}

// A man the other station made is made here too, whatever stands on his
// cell here: that cell or, when what stands there keeps it, the first free
// cell around it, column by column.
struct TArrival {
  const char* what;
  uint8_t me;
  int fallen;  // a man of ours who fell on his cell just before, or -1
  Bytes message;
  TPoint at;         // where the new man 8 stands
  int ours;          // a man of ours there before, or -1
  TPoint oursAfter;  // and where he stands after
};

void PrintTo(const TArrival& a, std::ostream* os) { *os << a.what; }

class Arrivals : public Sync, public ::testing::WithParamInterface<TArrival> {};

TEST_P(Arrivals, MakeTheMan) {
  const TArrival& a = GetParam();
  Start(a.me);
  if (a.fallen >= 0) Man(a.fallen)->SetPresent(false), Man(a.fallen)->HitPoints = 0;
  Apply(a.message);
  ASSERT_EQ(s.Form->Men->Count(), 9);
  EXPECT_EQ(Man(8)->Kind, a.message[1]);
  EXPECT_EQ(Man(8)->Owner, a.message[4]);
  EXPECT_EQ(Man(8)->Pos.x, a.at.x * 40);
  EXPECT_EQ(Man(8)->Pos.y, a.at.y * 40);
  EXPECT_EQ(Cell(a.at.x, a.at.y).Index, 8);
  if (a.ours < 0) return;
  EXPECT_EQ(Cell(a.oursAfter.x, a.oursAfter.y).Index, a.ours);
  EXPECT_EQ(Man(a.ours)->Pos.x, a.oursAfter.x * 40);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Arrivals,
    ::testing::Values(
        TArrival{"on a free cell", 0, -1, {30, 1, 20, 20, 1}, {20, 20}, -1, {}},
        TArrival{"where their man was last heard of", 0, -1, {30, 0, 23, 23, 1}, {23, 23}, -1, {}},
        TArrival{"on our fallen man", 0, 0, {30, 0, 6, 8, 1}, {6, 8}, -1, {}},
        TArrival{"beside the host's man", 0, -1, {30, 0, 6, 8, 1}, {5, 7}, 0, {6, 8}},
        TArrival{"the host's, our man steps aside", 1, -1, {30, 0, 23, 23, 0}, {23, 23}, 4, {22, 22}},
        TArrival{"beside a tree", 0, -1, {30, 0, 8, 14, 1}, {7, 13}, -1, {}}),
    [](const ::testing::TestParamInfo<TArrival>& info) { return CaseName(info.param.what); });

TEST_F(Sync, ABuildingOfTheOtherSideIsMadeOverMenWhoLeaveItsCells) {
  Start(1);
  Apply({24, 25, 24, 0, 0, 0, 0, 0, 0});  // the host's worker 0, last heard of on (25, 24)
  // A hut of the host on (23, 22) to (25, 24): our men 6, 7, 4, 5 stand on it.
  Apply({27, 4, 0, 0, 0, 23, 0, 0, 0, 22, 0});
  ASSERT_EQ(s.Form->Huts->Count(), 3);
  EXPECT_EQ(s.Form->Huts->Items(2)->State, hsBuilding);
  EXPECT_EQ(Cell(25, 24).Code, okHut);
  // Ours step out to the first free cells around the hut, column by column.
  const int order[4] = {6, 7, 4, 5};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Cell(22, 21 + k).Index, order[k]) << k;
    EXPECT_EQ(Man(order[k])->Pos.y, (21 + k) * 40) << k;
  }
  // A site that holds a tree here makes nothing, and says so in the log.
  Apply({27, 2, 0, 0, 0, 7, 0, 0, 0, 11, 0});  // (7, 12) is a tree
  EXPECT_EQ(s.Form->LumberHouses->Count(), 2);
  EXPECT_EQ(LastLog(), "Error At DecodeForCreateNewObject");
}

TEST_F(Sync, AManWhoFellHereAndIsStillListedIsToldAgainAtMostOnceASecond) {
  Start(0);
  Man(4)->TakeDamage(Man(4)->HitPoints);  // our blow fells him
  ASSERT_FALSE(Man(4)->Present);
  const Bytes listed{24, 23, 23, 0, 1, 0, 0, 0, 4};
  const Bytes fell{26, 0, 0, 0, 0, 4, 0, 0, 0, 0};
  Apply(listed);
  EXPECT_EQ(Sent(), fell);
  s.Host->Clock += 999;
  Apply(listed);
  Apply({24, 24, 23, 0, 1, 0, 0, 0, 5});  // a living man: nothing to tell
  s.Host->Clock += 1;
  Apply(listed);
  EXPECT_EQ(Sent(), fell);
  ASSERT_TRUE(AllSentArrived());
  EXPECT_TRUE(peer.Got.empty());
}

// The joiner's frames, each with its cells and positions, applied as the
// host's frames apply the newest: worker 4 is left out of both, men 5, 6
// and 7 are named. He leaves the map here only after a full second and at
// least 30 such frames; a frame whose positions still name him, or whose
// cells are refused whole, is no evidence against him. Nor are positions
// that name him in every other host frame, cells alone in the frames
// between.
struct TUnnamed {
  const char* what;
  int frames;
  DWORD gap;  // ms between two frames
  bool positionsNameHim, cellsRefused;
  bool takenOff;
  bool apart = false;  // each host frame applies the cells or the positions, in turn
};

void PrintTo(const TUnnamed& u, std::ostream* os) { *os << u.what; }

class Unnamed : public Sync, public ::testing::WithParamInterface<TUnnamed> {};

TEST_P(Unnamed, TakesHimOffOnlyAfterASecondOfFrames) {
  const TUnnamed& u = GetParam();
  Start(0);
  Bytes cells{24, 23, 22, 1, 1, 0, 0, 0, 6, 24, 22, 1, 1, 0, 0, 0, 7, 24, 23, 0, 1, 0, 0, 0, 5};
  if (u.cellsRefused) cells.resize(1 + 8 * (35 * 35 + 1), 0);
  Bytes positions{25};
  for (int index : {5, 6, 7, 4}) {
    if (index == 4 && !u.positionsNameHim) break;
    const Bytes entry{0, 0, 3, 0x98, 0, 0, 3, 0x98, 0, 0, 0, 0, 0, uint8_t(index)};  // (920, 920)
    positions.insert(positions.end(), entry.begin(), entry.end());
  }
  for (int frame = 0; frame < u.frames; ++frame) {
    s.Host->Clock += u.gap;
    const Bytes& alone = frame % 2 == 0 ? cells : positions;
    for (const Bytes* m : u.apart ? std::vector<const Bytes*>{&alone} : std::vector<const Bytes*>{&cells, &positions})
      s.Form->Lan->Sync.Keep(m->data(), int(m->size()));
    s.Form->Lan->Sync.ApplyKept(*s.Form);
  }
  EXPECT_EQ(!Man(4)->Present, u.takenOff);
  for (int i : {5, 6, 7}) EXPECT_TRUE(Man(i)->Present);
  const bool logged = LastLog().rfind("Took a man of the other side off the map", 0) == 0;
  EXPECT_EQ(logged, u.takenOff);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Unnamed,
    ::testing::Values(TUnnamed{"a second of frames", 49, 21, false, false, true},
                      TUnnamed{"most of a second", 47, 21, false, false, false},
                      TUnnamed{"a second of too few frames", 29, 40, false, false, false},
                      TUnnamed{"a slow station over three seconds", 10, 300, false, false, false},
                      TUnnamed{"named by the positions", 60, 21, true, false, false},
                      TUnnamed{"cells refused whole", 60, 21, false, true, false},
                      TUnnamed{"named by positions a frame after the cells", 120, 21, true, false, false, true},
                      TUnnamed{"cells alone in every other frame", 98, 21, false, false, true, true}),
    [](const ::testing::TestParamInfo<TUnnamed>& info) { return CaseName(info.param.what); });

// Workers 4 and 5, left out of the cells for a second, are taken off the
// map; a later cells message that lists them puts 4 back on his cell
// there, but not 5, whose fall was told here in the meantime.
TEST_F(Sync, AManTakenOffForWantOfNamesComesBackWhenTheCellsListHimAgainUnlessHeFell) {
  Start(0);
  const Bytes without{24, 23, 22, 1, 1, 0, 0, 0, 6};
  for (int frame = 0; frame < 49; ++frame) {
    s.Host->Clock += 21;
    s.Form->Lan->Sync.Keep(without.data(), int(without.size()));
    s.Form->Lan->Sync.ApplyKept(*s.Form);
  }
  ASSERT_FALSE(Man(4)->Present);
  ASSERT_FALSE(Man(5)->Present);
  Apply({26, 0, 0, 0, 0, 5, 0, 0, 0, 0});
  const Bytes with{24, 23, 22, 1, 1, 0, 0, 0, 6, 20, 25, 0, 1, 0, 0, 0, 4, 21, 25, 0, 1, 0, 0, 0, 5};
  s.Host->Clock += 21;
  s.Form->Lan->Sync.Keep(with.data(), int(with.size()));
  s.Form->Lan->Sync.ApplyKept(*s.Form);
  EXPECT_TRUE(Man(4)->Present);
  EXPECT_EQ(Cell(20, 25).Index, 4);
  EXPECT_FALSE(Man(5)->Present);
}

// A fatal blow on a building goes out, then four times more, 250 ms apart;
// a blow that leaves hit points, and a man's fall, go out once.
TEST_F(Sync, ABuildingsFallIsToldFourTimesMoreWithinASecond) {
  Start(0);
  s.Form->SendDamage(2, 1, 3);
  s.Form->SendDamage(0, 4, 0);
  s.Form->SendDamage(2, 1, 0);
  const Bytes fall{26, 2, 0, 0, 0, 1, 0, 0, 0, 0};
  EXPECT_EQ(Sent(), (Bytes{26, 2, 0, 0, 0, 1, 0, 0, 0, 3}));
  EXPECT_EQ(Sent(), (Bytes{26, 0, 0, 0, 0, 4, 0, 0, 0, 0}));
  EXPECT_EQ(Sent(), fall);
  for (int telling = 0; telling < 4; ++telling) {
    s.Host->Clock += 249;
    Pump(s);
    ASSERT_TRUE(AllSentArrived());
    EXPECT_TRUE(peer.Got.empty()) << "told again within 249 ms, telling " << telling;
    s.Host->Clock += 1;
    Pump(s);
    EXPECT_EQ(Sent(), fall) << "telling " << telling;
  }
  s.Host->Clock += 5000;
  Pump(s);
  ASSERT_TRUE(AllSentArrived());
  EXPECT_TRUE(peer.Got.empty());
}

// A blow or a leave for a man who is already gone, and a blow for a fallen
// building, change nothing; a blow for an object this station lacks is logged.
TEST_F(Sync, MessagesForWhatIsGoneChangeNothing) {
  Start(1);
  Apply({26, 0, 0, 0, 0, 4, 0, 0, 0, 0});  // our worker 4 falls
  Apply({26, 2, 0, 0, 0, 1, 0, 0, 0, 0});  // our lumber house falls
  Apply({31, 0, 0, 0, 0});                 // the host's worker 0 goes into a train house
  s.App().DiscardPosted(WM_GAME_MAN_DIED);
  const std::vector<uint8_t> before = WorldBytes(*s.Form);
  for (const Bytes& m : {Bytes{26, 0, 0, 0, 0, 4, 0, 0, 0, 0}, Bytes{26, 0, 0, 0, 0, 4, 0, 0, 0, 30},
                         Bytes{31, 0, 0, 0, 0}, Bytes{26, 2, 0, 0, 0, 1, 0, 0, 0, 9}})
    Apply(m);
  EXPECT_EQ(WorldBytes(*s.Form), before);
  EXPECT_EQ(s.App().DiscardPosted(WM_GAME_MAN_DIED), 0u);
  Apply({26, 0, 0, 0, 0, 9, 0, 0, 0, 0});
  EXPECT_EQ(LastLog(), "Error At DecodeDamage");
}

// The lists stay bounded: once a list holds kListBound objects no create of
// its kind is made, from a message or here, and one log line says so.
TEST_F(Sync, CreatesPastTheListBoundChangeNothing) {
  Start(0);
  while (s.Form->Men->Count() < kListBound - 1) {
    ASSERT_TRUE(s.Form->CreateObject(okWorker, 20, 20, 1));
    GridCell& c = s.Form->MapGrid[20][20];
    s.Form->Men->Items(c.Index)->SetPresent(false);
    c.Code = okEmpty, c.Index = NoIndex;
  }
  const int lines = s.Form->Log->Count();
  Apply({30, 0, 20, 20, 1});
  ASSERT_EQ(s.Form->Men->Count(), kListBound);
  EXPECT_EQ(s.Form->Log->Count(), lines + 1);
  EXPECT_EQ(LastLog(), "List of men full at 9800: further creates refused");
  const std::vector<uint8_t> full = WorldBytes(*s.Form);
  Apply({30, 0, 21, 20, 1, 1, 22, 20, 1});
  Apply({30, 0, 35, 0, 1});
  EXPECT_FALSE(s.Form->CreateObject(okSwordSoldier, 24, 20, 0));
  EXPECT_EQ(WorldBytes(*s.Form), full);
  EXPECT_EQ(s.Form->Log->Count(), lines + 1);
}

// --- the order of the men's list ------------------------------------------------

// A cells message with entries of (column, row, kind, owner, index).
Bytes Cells(std::initializer_list<std::array<int, 5>> entries) {
  Bytes b{24};
  for (const auto& e : entries) {
    b.insert(b.end(), {uint8_t(e[0]), uint8_t(e[1]), uint8_t(e[2]), uint8_t(e[3])});
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(uint32_t(e[4]) >> shift));
  }
  return b;
}

// The men from place 8 on: owner, kind and the cell that names him.
std::vector<std::string> NewMen(TFormMain& form) {
  std::vector<std::string> men;
  for (int i = 8; i < form.Men->Count(); ++i) {
    const TOneMan& m = *form.Men->Items(i);
    std::string at = "nowhere";
    for (int col = 0; col < kMapCells; ++col)
      for (int row = 0; row < kMapCells; ++row) {
        const GridCell& c = form.MapGrid[row][col];
        if (IsManKind(c.Code) && c.Index == i)
          at = std::to_string(col) + "," + std::to_string(row) + (c.Owner == m.Owner ? "" : " of another");
      }
    men.push_back("owner " + std::to_string(m.Owner) + " kind " + std::to_string(m.Kind) + " at " + at);
  }
  return men;
}

struct TOrderCase {
  const char* what;
  uint8_t me;
  bool ownMan;  // this station made its worker 8 at (30, 30) first
  std::vector<Bytes> before;
  Bytes cells;
  std::vector<std::string> men;  // from place 8 on, after the cells
  std::string log;               // a line the cells write to the log besides their own, or ""
};

void PrintTo(const TOrderCase& c, std::ostream* os) { *os << c.what; }

class ListOrder : public Sync, public ::testing::WithParamInterface<TOrderCase> {};

// Our own worker, when we made one, is selected and on his way to build a
// hut: he stays so, wherever the list puts him. The same cells once more
// change nothing.
TEST_P(ListOrder, FollowsTheOtherStationsCells) {
  const TOrderCase& c = GetParam();
  Start(c.me);
  TOneMan* ours = nullptr;
  if (c.ownMan) {
    ASSERT_TRUE(s.Form->CreateObject(okWorker, 30, 30, c.me));
    ours = Man(8);
    ours->Selected = true;
    ours->OrderBuild(okHut, TPoint{27, 31}, TPoint{26 * 40, 31 * 40});
  }
  for (const Bytes& m : c.before) Apply(m);
  Apply(c.cells);
  EXPECT_EQ(NewMen(*s.Form), c.men);
  EXPECT_NE(LastLog().find(" Receive = "), std::string::npos) << LastLog();
  if (!c.log.empty()) {
    EXPECT_EQ((*s.Form->Log)[s.Form->Log->Count() - 2], c.log);
  }
  if (ours) {
    EXPECT_EQ(s.Form->Men->Items(ours->ListIndex), ours);
    EXPECT_TRUE(ours->Selected);
    EXPECT_TRUE(ours->Moving);
    EXPECT_EQ(ours->BuildKind, okHut);
    EXPECT_EQ(ours->Target.x, 26 * 40);
  }
  const std::vector<uint8_t> once = WorldBytes(*s.Form);
  Apply(c.cells);
  EXPECT_EQ(WorldBytes(*s.Form), once);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListOrder,
    ::testing::Values(
        TOrderCase{"crossing: the host's worker comes to his place, ours goes to his",
                   1, true, {{30, 0, 10, 10, 0}}, Cells({{11, 10, 0, 0, 8}}),
                   {"owner 0 kind 0 at 11,10", "owner 1 kind 0 at 30,30"}, ""},
        TOrderCase{"lost create: the host's worker is made at his place, ours goes to the end",
                   1, true, {}, Cells({{11, 10, 0, 0, 8}}),
                   {"owner 0 kind 0 at 11,10", "owner 1 kind 0 at 30,30"}, ""},
        TOrderCase{"lost create: a worker made on the cell of ours, who steps aside",
                   1, true, {}, Cells({{30, 30, 0, 0, 8}}),
                   {"owner 0 kind 0 at 30,30", "owner 1 kind 0 at 29,29"}, ""},
        TOrderCase{"lost create: the next place is made, one further is not",
                   1, false, {}, Cells({{11, 10, 0, 0, 8}, {12, 10, 0, 0, 10}}),
                   {"owner 0 kind 0 at 11,10"},
                   "Could not make the other side's man 10 from its cells: this station holds 9 men"},
        TOrderCase{"the host keeps its man's place, and makes the joiner's at the next",
                   0, true, {Cells({{20, 20, 0, 1, 8}})}, Cells({{20, 20, 0, 1, 9}}),
                   {"owner 0 kind 0 at 30,30", "owner 1 kind 0 at 20,20"}, ""},
        TOrderCase{"a soldier at the place of a worker whose create was lost",
                   1, false, {{30, 1, 12, 12, 0}}, Cells({{10, 10, 0, 0, 8}, {12, 13, 1, 0, 9}}),
                   {"owner 0 kind 0 at 10,10", "owner 0 kind 1 at 12,13"}, ""},
        TOrderCase{"two crossings: each of the host's men to his place",
                   1, true, {{30, 0, 10, 10, 0}, {30, 1, 12, 12, 0}},
                   Cells({{12, 12, 1, 0, 9}, {10, 11, 0, 0, 8}}),
                   {"owner 0 kind 0 at 10,11", "owner 0 kind 1 at 12,12", "owner 1 kind 0 at 30,30"}, ""}),
    [](const ::testing::TestParamInfo<TOrderCase>& info) { return CaseName(info.param.what); });

// A man made here from the other station's cells is not made again by his
// create message, which may come late; a create more than a second later
// is another man's.
TEST_F(Sync, AManMadeFromTheCellsIsNotMadeAgainByHisLateCreate) {
  Start(1);
  Apply(Cells({{11, 10, 0, 0, 8}}));
  ASSERT_EQ(s.Form->Men->Count(), 9);
  Apply({30, 0, 10, 10, 0});
  EXPECT_EQ(s.Form->Men->Count(), 9);
  Apply(Cells({{12, 10, 0, 0, 9}}));
  s.Host->Clock += 1001;
  Apply({30, 0, 12, 11, 0});
  EXPECT_EQ(s.Form->Men->Count(), 11);
}

// The work of a cells message is bounded by what the map holds: it lists
// one entry per cell of the sender's men, so one that lists more men than
// the map's 1225 cells, up to the largest datagram, is refused whole at the
// cost of its length, with one summarised line for them all; one of 1225
// entries counts each man once.
TEST_F(Sync, CellsListingMoreMenThanTheMapHasCellsAreRefusedWhole) {
  Start(0);
  const auto naming = [](int entries) {
    Bytes b{24};
    for (int k = 0; k < entries; ++k)
      b.insert(b.end(), {uint8_t(k % kMapCells), uint8_t(k / kMapCells % kMapCells), 0, 1, 0, 0, 0, 4});
    return b;
  };
  const std::vector<uint8_t> before = WorldBytes(*s.Form);
  const int lines = s.Form->Log->Count();
  Apply(naming(1226));
  Apply(naming((65507 - 1) / 8));
  EXPECT_EQ(WorldBytes(*s.Form), before);
  EXPECT_EQ(s.Form->Log->Count(), lines + 1);
  EXPECT_EQ(LastLog(), "Refused cells messages that list more men than the map has cells");
  Apply(naming(1225));
  EXPECT_EQ(Cell(0, 0).Index, 4);  // his first entry: every later one is another of his
  EXPECT_EQ(Cell(1, 0).Code, okEmpty);
  EXPECT_EQ(LastLog(), "1 Receive = 1225");
}

// The log lines that messages cause share one rate limit: a text is written
// at once, then at most once a second with the count it stands for, and each
// text keeps its own second.
TEST_F(Sync, LogLinesOfMessagesAreWrittenAtMostOnceASecondPerTextWithTheirCount) {
  Start(0);
  Bytes flood{30};
  for (int k = 0; k < 16376; ++k) flood.insert(flood.end(), {0, 200, 5, 1});  // column 200: no cell
  const int before = s.Form->Log->Count();
  Apply(flood);
  Apply(flood);
  Apply({31, 0, 0, 0, 99});  // no man 99
  ASSERT_EQ(s.Form->Log->Count(), before + 2);
  EXPECT_EQ((*s.Form->Log)[before], "Error At DecodeCreateObject");
  EXPECT_EQ((*s.Form->Log)[before + 1], "Error Decode Man Visible");
  s.Host->Clock += 999;
  Pump(s);
  EXPECT_EQ(s.Form->Log->Count(), before + 2);
  s.Host->Clock += 1;
  Pump(s);
  ASSERT_EQ(s.Form->Log->Count(), before + 3);
  EXPECT_EQ(LastLog(), "Error At DecodeCreateObject (x32751)");
}

struct THostile {
  const char* what;
  Bytes message;
};

void PrintTo(const THostile& h, std::ostream* os) { *os << h.what; }

class HostileMessages : public Sync, public ::testing::WithParamInterface<THostile> {};

TEST_P(HostileMessages, ChangeNothing) {
  Start(0);
  s.Form->Huts->Items(0)->State = hsBuilding;  // ours, under construction
  const std::vector<uint8_t> before = WorldBytes(*s.Form);
  Apply(GetParam().message);
  EXPECT_EQ(WorldBytes(*s.Form), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileMessages,
    ::testing::Values(
        THostile{"cells: column 200", {24, 200, 5, 0, 1, 0, 0, 0, 4}},
        THostile{"cells: index 1000", {24, 5, 5, 0, 1, 0, 0, 3, 0xE8}},
        THostile{"cells: index -1", {24, 5, 5, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}},
        THostile{"cells: our own man", {24, 5, 5, 0, 0, 0, 0, 0, 0}},
        THostile{"cells: kind 3", {24, 5, 5, 3, 1, 0, 0, 0, 4}},
        THostile{"cells: over our hut", {24, 4, 4, 0, 1, 0, 0, 0, 4}},
        THostile{"positions: index 1000", {25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0xE8}},
        THostile{"positions: our own man", {25, 0, 0, 0, 40, 0, 0, 0, 40, 0, 0, 0, 0, 0, 1}},
        THostile{"positions: off the map", {25, 0, 0, 5, 0x78, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
        THostile{"positions: row 24", {25, 0, 0, 0, 40, 0, 0, 0, 40, 24, 0, 0, 0, 0, 4}},
        THostile{"positions: frame 20", {25, 0, 0, 0, 40, 0, 0, 0, 40, 0, 20, 0, 0, 0, 4}},
        THostile{"damage: 3 bytes", {26, 0, 0}},
        THostile{"damage: index 1000", {26, 0, 0, 0, 3, 0xE8, 0, 0, 0, 0}},
        THostile{"damage: index -1", {26, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        THostile{"damage: a tree", {26, 3, 0, 0, 0, 0, 0, 0, 0, 0}},
        THostile{"damage: kind 10", {26, 10, 0, 0, 0, 0, 0, 0, 0, 0}},
        THostile{"damage: worker named as soldier", {26, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        THostile{"damage: healed past the most", {26, 0, 0, 0, 0, 0, 0, 0, 0, 51}},
        THostile{"damage: the sender's own hut", {26, 4, 0, 0, 0, 1, 0, 0, 0, 0}},
        THostile{"new building: 2 bytes", {27, 4}},
        THostile{"new building: column 200", {27, 4, 0, 0, 0, 200, 0, 0, 0, 14, 1}},
        THostile{"new building: column -1", {27, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 14, 1}},
        THostile{"new building: for us", {27, 4, 0, 0, 0, 16, 0, 0, 0, 14, 0}},
        THostile{"new building: a tree", {27, 3, 0, 0, 0, 16, 0, 0, 0, 14, 1}},
        THostile{"finished: our own hut", {29, 4, 0, 0, 0, 0}},
        THostile{"new man: column 200", {30, 0, 200, 5, 1}},
        THostile{"new man: for us", {30, 0, 20, 20, 0}},
        THostile{"new man: a hut", {30, 4, 20, 20, 1}},
        THostile{"left the map: our own man", {31, 0, 0, 0, 0}},
        THostile{"left the map: index -1", {31, 0xFF, 0xFF, 0xFF, 0xFF}},
        THostile{"left the map: 3 bytes", {31, 0, 0}}),
    [](const ::testing::TestParamInfo<THostile>& info) { return CaseName(info.param.what); });

// --- which datagrams reach the decoders ---------------------------------------------

// A joiner in a game whose host is 127.0.0.2; a stranger sends from 127.0.0.3.
class Dispatch : public Sync {
 protected:
  void SetUp() override {
    Start(1);
    s.Form->SetUdpPeer(11025, "127.0.0.2", 11026);
    RecordDatagrams(s, got);
  }
  // Sends the datagram, then a marker after it, and pumps the station until
  // it has taken in the marker, and so the datagram.
  void Deliver(TRawPort& from, const Bytes& m) {
    ASSERT_TRUE(from.SendTo("127.0.0.1", 11025, m));
    ASSERT_TRUE(MarkInto(s, got, {&from}, 11025));
  }
  TRawPort host{"127.0.0.2", 11026};
  TRawPort stranger{"127.0.0.3", 11026};
  std::vector<Bytes> got;  // every datagram the station took in, markers too
};

TEST_F(Dispatch, InGameDatagramsOnlyFromThePeerDuringAGame) {
  Deliver(stranger, {31, 0, 0, 0, 0});
  EXPECT_TRUE(Man(0)->Present);
  s.Form->GameState = gsLobby;
  Deliver(host, {31, 0, 0, 0, 0});
  EXPECT_TRUE(Man(0)->Present);
  s.Form->GameState = gsSinglePlayerGame;
  s.Form->NetRole = nrNone;
  Deliver(host, {31, 0, 0, 0, 0});
  EXPECT_TRUE(Man(0)->Present);

  s.Form->GameState = gsNetworkGame;
  s.Form->NetRole = nrJoiner;
  Deliver(host, {31, 0, 0, 0, 0});
  EXPECT_FALSE(Man(0)->Present);
}

// A flood of cells and positions costs one of each a frame: they are kept
// as they come, and the next frame applies the newest of each.
TEST_F(Dispatch, TheNextFrameAppliesTheNewestCellsAndPositions) {
  const int lines = s.Form->Log->Count();
  for (int col = 0; col < 30; ++col) ASSERT_TRUE(host.SendTo("127.0.0.1", 11025, Cells({{col, 12, 0, 0, 0}})));
  ASSERT_TRUE(host.SendTo("127.0.0.1", 11025, {25, 0, 0, 0, 40, 0, 0, 0, 40, 0, 0, 0, 0, 0, 1}));
  Deliver(host, {25, 0, 0, 0, 80, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Cell(6, 8).Index, 0);  // nothing applied before the frame
  EXPECT_EQ(s.Form->Log->Count(), lines);
  s.Form->DrawNetGameFrame();
  EXPECT_EQ(Cell(6, 8).Code, okEmpty);
  EXPECT_EQ(Cell(29, 12).Index, 0);
  for (int col = 0; col < 29; ++col) EXPECT_NE(Cell(col, 12).Index, 0) << col;
  EXPECT_EQ(s.Form->Log->Count(), lines + 1);
  EXPECT_EQ(LastLog(), "1 Receive = 1");
  EXPECT_EQ(Man(0)->Pos.x, 80);
  EXPECT_EQ(Man(1)->Pos.x, 280);  // the older positions are not applied
}

TEST_F(Dispatch, StreamAndLobbyKindsAreIgnoredOverUdp) {
  const std::vector<uint8_t> before = WorldBytes(*s.Form);
  const int logLines = s.Form->Log->Count();
  for (const Bytes& m : {Bytes{27, 4, 0, 0, 0, 16, 0, 0, 0, 14, 0}, Bytes{29, 2, 0, 0, 0, 0},
                         Bytes{28, 0, 0}, Bytes{22}, Bytes{21}, Bytes{19, 'x', 0}, Bytes{}})
    Deliver(host, m);
  EXPECT_EQ(WorldBytes(*s.Form), before);
  EXPECT_EQ(s.Form->Log->Count(), logLines);
}

}  // namespace
