// Two stations of one network game stay in step: after every round both hold
// the same men at every list index and show them on the same cells, through
// crude play, F4, men of both sides stepping onto one cell and a fatal blow
// whose message is lost. Two stations that each make a man before hearing of
// the other's part, since the wire names men by their place in the list.
#include <algorithm>
#include <string>

#include "input/Orders.h"
#include "tests/LanGame.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

// A man as one station holds him: the cell is the grid's, -1 when no cell
// holds him, -2 when more than one does. Hit points below 0 travel as 0.
struct TManView {
  int owner, kind, present, hitPoints, col, row;
};

std::string Describe(const TManView& m) {
  return "owner " + std::to_string(m.owner) + " kind " + std::to_string(m.kind) +
         (m.present ? " present" : " gone") + " hp " + std::to_string(m.hitPoints) + " at " +
         std::to_string(m.col) + "," + std::to_string(m.row);
}

std::vector<TManView> MenOf(TFormMain& form) {
  std::vector<TManView> men;
  for (TOneMan* m : *form.Men)
    men.push_back({m->Owner, m->Kind, m->Present, std::max(m->HitPoints, 0), -1, -1});
  for (int col = 0; col < kMapCells; ++col)
    for (int row = 0; row < kMapCells; ++row) {
      const GridCell& cell = form.MapGrid[row][col];
      if (!IsManKind(cell.Code) || !form.Men->InRange(cell.Index)) continue;
      TManView& m = men[size_t(cell.Index)];
      m.col = m.col == -1 ? col : -2;
      m.row = m.col == -2 ? -2 : row;
    }
  return men;
}

std::string ShownOn(const GridCell& cell) {
  if (!IsManKind(cell.Code)) return "no man";
  return "man " + std::to_string(cell.Index) + " of owner " + std::to_string(cell.Owner);
}

// "" while both stations hold the same men at every index and show the same
// men on the same cells; otherwise the first difference.
std::string Parting(TFormMain& host, TFormMain& joiner) {
  const std::vector<TManView> a = MenOf(host), b = MenOf(joiner);
  if (a.size() != b.size())
    return "men: host " + std::to_string(a.size()) + ", joiner " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (Describe(a[i]) != Describe(b[i]))
      return "man " + std::to_string(i) + ": host " + Describe(a[i]) + "; joiner " + Describe(b[i]);
  for (int col = 0; col < kMapCells; ++col)
    for (int row = 0; row < kMapCells; ++row) {
      const std::string x = ShownOn(host.MapGrid[row][col]), y = ShownOn(joiner.MapGrid[row][col]);
      if (x != y)
        return "cell " + std::to_string(col) + "," + std::to_string(row) + ": host " + x +
               "; joiner " + y;
    }
  return "";
}

class InStep : public ::testing::Test, public TLanGame {
 protected:
  void SetUp() override {
    MeetInLobby();
    Start();
  }
  std::string Parted() { return Parting(*host.Form, *joiner.Form); }
};

TEST_F(InStep, F4AddsTheWorkerOnBothStationsAtOneIndexAndCell) {
  ASSERT_NO_FATAL_FAILURE(Round());
  int index = 8;
  for (TGameStation* s : {&host, &joiner}) {
    // A drawn cell that is taken here makes nothing: press again.
    for (int press = 0; press < 20 && s->Form->Men->Count() == index; ++press) {
      s->Host->Key(VK_F4);
      ASSERT_NO_FATAL_FAILURE(Round());
    }
    ASSERT_EQ(s->Form->Men->Count(), index + 1);
    const TOneMan* made = s->Form->Men->Items(index);
    EXPECT_EQ(made->Kind, okWorker);
    EXPECT_EQ(made->Owner, s->Form->MyPlayer);
    EXPECT_EQ(Parted(), "");
    ++index;
  }
}

// Both stations press F4 before either has taken in the other's request: each
// appends its own worker first. The two workers hold each other's index on the
// two stations and everything else agrees; nothing on the wire could realign
// them.
TEST_F(InStep, MenMadeBeforeEitherStationHearsOfTheOtherSwapIndices) {
  ASSERT_NO_FATAL_FAILURE(Round());
  host.Station->Activate();
  host.Station->Random().Script(12), host.Station->Random().Script(16);  // row 12, column 16
  host.Form->RequestRandomWorker();
  joiner.Station->Activate();
  joiner.Station->Random().Script(20), joiner.Station->Random().Script(22);  // row 20, column 22
  joiner.Form->RequestRandomWorker();
  ASSERT_NO_FATAL_FAILURE(Round());

  const std::vector<TManView> a = MenOf(*host.Form), b = MenOf(*joiner.Form);
  ASSERT_EQ(a.size(), 10u);
  ASSERT_EQ(b.size(), 10u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Describe(a[i]), Describe(b[i])) << i;
  EXPECT_EQ(Describe(a[8]), "owner 0 kind 0 present hp 50 at 16,12");
  EXPECT_EQ(Describe(a[9]), "owner 1 kind 0 present hp 50 at 22,20");
  EXPECT_EQ(Describe(b[8]), Describe(a[9]));
  EXPECT_EQ(Describe(b[9]), Describe(a[8]));
  EXPECT_EQ(Parted(), "man 8: host " + Describe(a[8]) + "; joiner " + Describe(a[9]));
}

// Moves a man of the station's own side onto a cell, as a walk would have.
void Put(TFormMain& form, int index, TPoint pos) {
  TOneMan* m = form.Men->Items(index);
  GridCell& from = form.MapGrid[m->Pos.y / 40][m->Pos.x / 40];
  from.Code = okEmpty, from.Index = NoIndex;
  m->Pos = pos;
  GridCell& to = form.MapGrid[pos.y / 40][pos.x / 40];
  to.Code = m->Kind, to.Owner = m->Owner, to.Index = index;
}

void WalkTo(TOneMan* m, TPoint target) {
  m->Target = target;
  m->State = msWalk;
  m->Moving = true;
}

// The host's worker 1 and the joiner's worker 4 step onto (8, 8) in the same
// frame, from (7, 8) and (9, 8). Player 0's man keeps the cell on both
// stations; the other takes the first free cell around it, column by column:
// (7, 7), on both stations.
TEST_F(InStep, MenOfBothSidesSteppingOntoOneCellEndOnTheSameCellsOnBoth) {
  Put(*host.Form, 1, TPoint{318, 320});
  Put(*joiner.Form, 4, TPoint{360, 320});
  ASSERT_NO_FATAL_FAILURE(Round());
  ASSERT_EQ(Parted(), "");
  WalkTo(host.Form->Men->Items(1), TPoint{330, 320});
  WalkTo(joiner.Form->Men->Items(4), TPoint{330, 320});
  ASSERT_NO_FATAL_FAILURE(Round());
  for (TGameStation* s : {&host, &joiner}) {
    EXPECT_EQ(ShownOn(s->Form->MapGrid[8][8]), "man 1 of owner 0");
    EXPECT_EQ(ShownOn(s->Form->MapGrid[7][7]), "man 4 of owner 1");
  }
  EXPECT_EQ(joiner.Form->Men->Items(4)->Pos.x, 280);  // he stands on his new cell
  EXPECT_EQ(joiner.Form->Men->Items(4)->Pos.y, 280);
  for (int i = 0; i < 40; ++i) {
    ASSERT_NO_FATAL_FAILURE(Round());
    ASSERT_EQ(Parted(), "") << "round " << i;
  }
}

// The joiner's worker 4 walks up to the host's soldiers and falls; the
// datagrams of the round with his fatal blow never reach the joiner. The
// joiner's next cells still list him, and the host, which holds him dead,
// tells again.
TEST_F(InStep, ALostFatalBlowReachesTheFallenMansStationWithinASecond) {
  bool dropping = true, dropped = false;
  auto dispatch = joiner.Form->NMUDP1->OnDataReceived;
  joiner.Form->NMUDP1->OnDataReceived = [&, dispatch](TNMUDP* u, int count, const std::string& ip,
                                                      int port) {
    Bytes b(size_t(std::max(count, 0)));
    u->ReadBuffer(b.data(), count);
    if (dropping && b == Bytes{26, 0, 0, 0, 0, 4, 0, 0, 0, 0}) {
      dropped = true;
      return;
    }
    dispatch(u, count, ip, port);
  };
  WalkTo(joiner.Form->Men->Items(4), TPoint{360, 400});
  TOneMan* onHost = host.Form->Men->Items(4);
  TOneMan* onJoiner = joiner.Form->Men->Items(4);
  for (int i = 0; i < 3000 && onHost->Present; ++i) ASSERT_NO_FATAL_FAILURE(Round());
  ASSERT_FALSE(onHost->Present);
  ASSERT_TRUE(dropped);
  dropping = false;
  EXPECT_TRUE(onJoiner->Present);
  const DWORD fell = host.Host->Clock;
  while (onJoiner->Present && host.Host->Clock - fell <= 1000) ASSERT_NO_FATAL_FAILURE(Round());
  EXPECT_FALSE(onJoiner->Present);
  EXPECT_EQ(onJoiner->HitPoints, 0);
  EXPECT_EQ(Parted(), "");
}

// --- crude play -----------------------------------------------------------------

constexpr DWORD kFrameMs = 21;
constexpr int kRounds = 180000 / kFrameMs;  // three minutes of game time
constexpr int kF4Every = 3000 / kFrameMs;

void TrainWhenIdle(TFormMain& form) {
  for (THut* hut : *form.Huts)
    if (hut->Owner == form.MyPlayer && hut->Exists && hut->State == hsIdle) hut->StartTraining();
}

void SendSoldiers(TFormMain& form, TPoint target) {
  for (TOneMan* m : *form.Men)
    m->Selected = m->Present && m->Owner == form.MyPlayer && m->Kind == okSwordSoldier;
  OrderAttackMove(form, target);
}

// Idle workers of the station's own side walk off to cells spread over the map.
void Wander(TFormMain& form, int turn) {
  int k = 0;
  for (TOneMan* m : *form.Men) {
    if (!m->Present || m->Owner != form.MyPlayer || m->Kind != okWorker || m->Moving) continue;
    ++k;
    WalkTo(m,
           TPoint{((turn * 7 + k * 11) % kMapCells) * 40, ((turn * 5 + k * 3) % kMapCells) * 40});
  }
}

class CrudePlay : public InStep, public ::testing::WithParamInterface<bool> {};

// Both sides train workers whenever their hut is idle; now and then idle
// workers wander and the soldiers go for the other base; with F4, both
// stations press it every three seconds, every other time in the same round.
TEST_P(CrudePlay, ThreeMinutesInStep) {
  const bool f4 = GetParam();
  int deaths = 0;
  for (int round = 1; round <= kRounds; ++round) {
    TrainWhenIdle(*host.Form);
    TrainWhenIdle(*joiner.Form);
    if (round % 240 == 0) Wander(*host.Form, round), Wander(*joiner.Form, round + 1);
    if (round % 1000 == 500) SendSoldiers(*host.Form, TPoint{24 * 40, 25 * 40});
    if (round % 1000 == 0) SendSoldiers(*joiner.Form, TPoint{6 * 40, 7 * 40});
    if (f4 && round % kF4Every == 0) host.Host->Key(VK_F4);
    const int turn = round % (2 * kF4Every);
    if (f4 && (turn == 0 || turn == kF4Every + 5)) joiner.Host->Key(VK_F4);
    ASSERT_NO_FATAL_FAILURE(Round(kFrameMs));
    ASSERT_EQ(Parted(), "") << "after round " << round;
    hostGot.clear();
    joinerGot.clear();
  }
  for (TOneMan* m : *host.Form->Men) deaths += !m->Present;
  // The play did make and lose men.
  EXPECT_GT(host.Form->Men->Count(), 30);
  EXPECT_GT(deaths, 0);
}

INSTANTIATE_TEST_SUITE_P(F4, CrudePlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithF4" : "WithoutF4";
                         });

}  // namespace
