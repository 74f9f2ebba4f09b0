// Two stations of one network game stay in step: after every round both hold
// the same men at every list index and show them on the same cells, through
// crude play, F4, men of both sides stepping onto one cell and a fatal blow
// whose message is lost. Two stations that each make a man before hearing of
// the other's, and a lost create, part them for a moment: the host's cells
// put them back in step.
#include <algorithm>
#include <functional>
#include <string>

#include "input/Orders.h"
#include "tests/LanGame.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

// A man as one station holds him: the cell is the grid's, -1 when no cell
// holds him, -2 when more than one does; a man who is not present stands
// nowhere (the cell a fallen man leaves is emptied by each station's next
// frame, whichever message told it of his fall). Hit points below 0 travel
// as 0.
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
      if (!m.present) continue;
      m.col = m.col == -1 ? col : -2;
      m.row = m.col == -2 ? -2 : row;
    }
  return men;
}

// The man a cell shows: a man who is not present shows nowhere.
std::string ShownOn(TFormMain& form, const GridCell& cell) {
  const TOneMan* man = IsManKind(cell.Code) ? form.Men->At(cell.Index) : nullptr;
  if (!man || !man->Present) return "no man";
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
      const std::string x = ShownOn(host, host.MapGrid[row][col]), y = ShownOn(joiner, joiner.MapGrid[row][col]);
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

// The middle of a cell on a station's screen.
TPoint Middle(TFormMain& form, TPoint cell) {
  return TPoint{cell.x * 40 + 20 - form.ViewRect.Left, cell.y * 40 + 20 - form.ViewRect.Top};
}

void Click(TGameStation& s, TPoint at, TMouseButton button = mbLeft) {
  s.Host->Move(at.x, at.y);
  s.Host->Click(at.x, at.y, button);
}

constexpr int kRoundsInASecond = 1000 / 21 + 1;

// Both stations press F4 in one frame: each makes its worker (the host's at
// (10, 10), the joiner's at (30, 30)) before it hears of the other's, and
// appends the other's one place after its own. While the host's messages
// are still on their way, the joiner's player selects his new worker and
// sends him to build a hut. Within a second of their arrival the joiner
// holds the two new workers in the host's order; its worker is still
// selected and builds his hut, and both new workers, walked away after,
// stand on the same cells on both stations.
TEST_F(InStep, MenMadeInOneFrameOnBothStationsTakeTheHostsOrderWithinASecond) {
  ASSERT_NO_FATAL_FAILURE(Round());
  // Each station's frame draws for its ambient sound first, then F4 draws the row and column.
  for (int draw : {0, 10, 10}) host.Station->Random().Script(draw);
  for (int draw : {0, 30, 30}) joiner.Station->Random().Script(draw);
  heldByHost.On = heldByJoiner.On = true;
  host.Host->Key(VK_F4);
  joiner.Host->Key(VK_F4);
  ASSERT_NO_FATAL_FAILURE(Round());
  Release(host, heldByHost);
  ASSERT_EQ(host.Form->Men->Count(), 10);
  ASSERT_EQ(joiner.Form->Men->Count(), 9);
  TOneMan* hostsMan = host.Form->Men->Items(8);
  TOneMan* joinersMan = joiner.Form->Men->Items(8);
  ASSERT_EQ(joinersMan->Owner, owPlayer1);
  EXPECT_EQ(host.Form->Men->Items(9)->Owner, owPlayer1);

  Click(joiner, Middle(*joiner.Form, {30, 30}));
  ASSERT_NO_FATAL_FAILURE(Round());
  ASSERT_TRUE(joinersMan->Selected);
  Click(joiner, TPoint{577, 67});  // "Create_Hut", the worker's second command
  ASSERT_NO_FATAL_FAILURE(Round());
  joiner.Host->Move(250, 330);  // the ghost's block from (27, 30)
  ASSERT_NO_FATAL_FAILURE(Round());
  Click(joiner, TPoint{250, 330});
  ASSERT_NO_FATAL_FAILURE(Round());
  ASSERT_EQ(joinersMan->BuildKind, okHut);
  ASSERT_TRUE(joinersMan->Moving);

  Release(joiner, heldByJoiner);
  int rounds = 0;
  for (; rounds < kRoundsInASecond && Parted() != ""; ++rounds) ASSERT_NO_FATAL_FAILURE(Round());
  EXPECT_EQ(Parted(), "") << "after " << rounds << " rounds";
  EXPECT_EQ(joiner.Form->Men->Items(9), joinersMan);
  EXPECT_EQ(joinersMan->ListIndex, 9);
  EXPECT_EQ(joiner.Form->Men->Items(8)->Owner, owPlayer0);
  EXPECT_TRUE(joinersMan->Selected);

  const auto hutAt = [](TFormMain& form, TPoint tile) {
    return form.Huts->FirstThat([tile](const THut* h) {
      return h->Tile.x == tile.x && h->Tile.y == tile.y && h->Owner == owPlayer1;
    }) != nullptr;
  };
  for (int i = 0; i < 1000 && !hutAt(*host.Form, {27, 30}); ++i) ASSERT_NO_FATAL_FAILURE(Round());
  EXPECT_TRUE(hutAt(*joiner.Form, {27, 30}));
  EXPECT_TRUE(hutAt(*host.Form, {27, 30}));

  Click(host, Middle(*host.Form, {10, 10}));
  ASSERT_NO_FATAL_FAILURE(Round());
  ASSERT_TRUE(hostsMan->Selected);
  Click(host, Middle(*host.Form, {4, 12}), mbRight);
  Click(joiner, Middle(*joiner.Form, {32, 25}), mbRight);
  ASSERT_NO_FATAL_FAILURE(Round());
  for (int i = 0; i < 1000 && (hostsMan->Moving || joinersMan->Moving); ++i) {
    ASSERT_NO_FATAL_FAILURE(Round());
    ASSERT_EQ(Parted(), "") << "round " << i;
  }
  const std::vector<TManView> a = MenOf(*host.Form);
  EXPECT_EQ(Describe(a[8]), "owner 0 kind 0 present hp 50 at 4,12");
  EXPECT_EQ(Describe(a[9]), "owner 1 kind 0 present hp 50 at 32,25");
}

// The host's F4 worker; its create message never reaches the joiner, which
// makes him from the host's cells, at his place. A second worker of the host
// right after is not made twice.
TEST_F(InStep, AManWhoseCreateIsLostIsMadeFromTheCellsWithinASecond) {
  ASSERT_NO_FATAL_FAILURE(Round());
  for (int worker = 0; worker < 2; ++worker) {
    heldByJoiner.On = true;
    for (int press = 0; press < 20 && host.Form->Men->Count() == 8 + worker; ++press) {
      host.Host->Key(VK_F4);
      ASSERT_NO_FATAL_FAILURE(Round());
    }
    ASSERT_EQ(host.Form->Men->Count(), 9 + worker);
    auto& held = heldByJoiner.Datagrams;
    if (worker == 0)  // the first create is lost
      held.erase(std::remove_if(held.begin(), held.end(), [](const auto& d) { return d.first[0] == 30; }),
                 held.end());
    Release(joiner, heldByJoiner);
    int rounds = 0;
    for (; rounds < kRoundsInASecond && Parted() != ""; ++rounds) ASSERT_NO_FATAL_FAILURE(Round());
    EXPECT_EQ(Parted(), "") << "worker " << worker << " after " << rounds << " rounds";
  }
  EXPECT_EQ(joiner.Form->Men->Count(), 10);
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
    EXPECT_EQ(ShownOn(*s->Form, s->Form->MapGrid[8][8]), "man 1 of owner 0");
    EXPECT_EQ(ShownOn(*s->Form, s->Form->MapGrid[7][7]), "man 4 of owner 1");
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
// stations press it every three seconds, every other time in the same
// frame, each before it hears of the other's worker. The stations hold the
// same men at every place after every round, but for the second after such
// a press, within which they are in step again, and for a round that ends
// between two claims of one cell (the datagrams of a round may reach a
// station in more than one sweep of its loop, as a busy machine delivers
// them): such a parting is gone after the next round.
TEST_P(CrudePlay, ThreeMinutesInStep) {
  const bool f4 = GetParam();
  int deaths = 0, partings = 0, lastCrossing = -kRoundsInASecond;
  std::string parted;  // after the last round, outside the second after a crossing
  for (int round = 1; round <= kRounds; ++round) {
    TrainWhenIdle(*host.Form);
    TrainWhenIdle(*joiner.Form);
    if (round % 240 == 0) Wander(*host.Form, round), Wander(*joiner.Form, round + 1);
    if (round % 1000 == 500) SendSoldiers(*host.Form, TPoint{24 * 40, 25 * 40});
    if (round % 1000 == 0) SendSoldiers(*joiner.Form, TPoint{6 * 40, 7 * 40});
    const int turn = round % (2 * kF4Every);
    const bool crossing = f4 && turn == 0;
    heldByHost.On = heldByJoiner.On = crossing;
    if (crossing) {
      // Away from the fighting, on cells free of trees: a blow in the frame
      // before the host's cells realign the two new men may land on the
      // other one. Each frame draws for its ambient sound first.
      const int k = round / (2 * kF4Every) % 20;
      for (int draw : {0, kMapCells - 1, k}) host.Station->Random().Script(draw);      // row, column
      for (int draw : {0, k, kMapCells - 1}) joiner.Station->Random().Script(draw);  // row, column
    }
    if (f4 && round % kF4Every == 0) host.Host->Key(VK_F4);
    if (crossing || (f4 && turn == kF4Every + 5)) joiner.Host->Key(VK_F4);
    ASSERT_NO_FATAL_FAILURE(Round(kFrameMs));
    if (crossing) {
      Release(host, heldByHost);
      Release(joiner, heldByJoiner);
      lastCrossing = round;
      partings += Parted() != "";
    } else if (round - lastCrossing > kRoundsInASecond) {
      const std::string now = Parted();
      ASSERT_TRUE(now.empty() || parted.empty()) << "after rounds " << round - 1 << " and " << round << ": "
                                                 << parted << " | " << now;
      parted = now;
    }
    hostGot.clear();
    joinerGot.clear();
  }
  if (!parted.empty()) {
    ASSERT_NO_FATAL_FAILURE(Round(kFrameMs));
  }
  EXPECT_EQ(Parted(), "");
  for (TOneMan* m : *host.Form->Men) deaths += !m->Present;
  // The play did make and lose men, and parted the stations.
  EXPECT_GT(host.Form->Men->Count(), 30);
  EXPECT_GT(deaths, 0);
  if (f4) {
    EXPECT_GT(partings, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(F4, CrudePlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithF4" : "WithoutF4";
                         });

// --- a message lost for good --------------------------------------------------------

// The datagram is a message of this kind.
bool OfKind(const Bytes& b, uint8_t kind) { return !b.empty() && b[0] == kind; }

// The 4-byte field of a message at `at`, most significant byte first.
int32_t FieldAt(const Bytes& b, size_t at) {
  return int32_t(uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3]);
}

// Whether a cell of the station's grid names the man at this place.
bool OnAnyCell(TFormMain& form, int index) {
  for (const auto& row : form.MapGrid)
    for (const GridCell& cell : row)
      if (IsManKind(cell.Code) && cell.Index == index) return true;
  return false;
}

constexpr DWORD kTwoSeconds = 2000;
constexpr int kJoinersWorker = 4;  // the joiner's first worker, at (23, 23)

class LostForGood : public InStep {
 protected:
  // Rounds while `until` does not hold, for at most `ms` of the host's time.
  void RoundsFor(DWORD ms, const std::function<bool()>& until = [] { return false; }) {
    const DWORD from = host.Host->Clock;
    while (!until() && host.Host->Clock - from < ms) ASSERT_NO_FATAL_FAILURE(Round());
  }
  // The joiner's player builds a train house on the block from (30, 30) with
  // his first worker, as the panel and the ghost let him; both stations hold
  // it finished.
  void JoinerBuildsATrainHouse() {
    joiner.Form->Lumber = joiner.Form->Gold = 1000;
    Click(joiner, Middle(*joiner.Form, {23, 23}));
    ASSERT_NO_FATAL_FAILURE(Round());
    Click(joiner, TPoint{546, 129});  // "Create_TrainHouse", the worker's seventh command
    ASSERT_NO_FATAL_FAILURE(Round());
    const TPoint ghost = Middle(*joiner.Form, {29, 29});  // the ghost hangs a cell below and right
    joiner.Host->Move(ghost.x, ghost.y);
    ASSERT_NO_FATAL_FAILURE(Round());
    Click(joiner, ghost);
    const auto built = [](TFormMain& form) {
      return form.TrainHouses->Count() == 1 && form.TrainHouses->Items(0)->State == tsIdle;
    };
    ASSERT_NO_FATAL_FAILURE(RoundsFor(60000, [&] { return built(*host.Form) && built(*joiner.Form); }));
    ASSERT_TRUE(built(*host.Form) && built(*joiner.Form));
  }
};

// The joiner's worker goes into its train house; the message that says so
// (31) never reaches the host. Within two seconds the host shows him no more
// and his cell is free, as the message would have left them.
TEST_F(LostForGood, AManWhoWentIntoATrainHouseLeavesTheOtherMapWithinTwoSeconds) {
  ASSERT_NO_FATAL_FAILURE(JoinerBuildsATrainHouse());
  int lost = 0;
  heldByHost.OnTheWay = [&](Bytes& b) { return OfKind(b, 31) ? (++lost, false) : true; };
  TOneMan* onJoiner = joiner.Form->Men->Items(kJoinersWorker);
  TOneMan* onHost = host.Form->Men->Items(kJoinersWorker);
  Click(joiner, Middle(*joiner.Form, TPoint{onJoiner->Tile.x, onJoiner->Tile.y}));
  ASSERT_NO_FATAL_FAILURE(Round());
  ASSERT_TRUE(onJoiner->Selected);
  Click(joiner, Middle(*joiner.Form, {31, 31}), mbRight);  // into the train house
  ASSERT_NO_FATAL_FAILURE(RoundsFor(30000, [&] { return !onJoiner->Present; }));
  ASSERT_FALSE(onJoiner->Present);
  ASSERT_EQ(lost, 1);
  EXPECT_TRUE(onHost->Present);  // the host still had him, as the last cells left him
  ASSERT_NO_FATAL_FAILURE(RoundsFor(kTwoSeconds));
  EXPECT_FALSE(onHost->Present);
  EXPECT_FALSE(OnAnyCell(*host.Form, kJoinersWorker));
  EXPECT_EQ(Parted(), "");
}

// The host's soldiers fell the joiner's lumber house; the fatal blow's
// message never reaches the joiner. Within two seconds the house is down on
// both stations.
TEST_F(LostForGood, ABuildingWhoseFatalBlowIsLostFallsOnItsOwnersStationWithinTwoSeconds) {
  // The joiner's soldiers stand far off, and keep out of the fight.
  WalkTo(joiner.Form->Men->Items(6), TPoint{34 * 40, 3 * 40});
  WalkTo(joiner.Form->Men->Items(7), TPoint{33 * 40, 3 * 40});
  ASSERT_NO_FATAL_FAILURE(RoundsFor(30000, [&] { return !joiner.Form->Men->Items(6)->Moving; }));
  int lost = 0;
  heldByJoiner.OnTheWay = [&](Bytes& b) {
    const bool fall = OfKind(b, 26) && b.size() == 10 && b[1] == okLumberHouse && FieldAt(b, 6) == 0;
    return fall ? (++lost, false) : true;
  };
  TLumberHouse* onHost = host.Form->LumberHouses->Items(1);  // the joiner's, at (20, 26)
  TLumberHouse* onJoiner = joiner.Form->LumberHouses->Items(1);
  ASSERT_EQ(onHost->Owner, owPlayer1);
  SendSoldiers(*host.Form, TPoint{21 * 40, 27 * 40});
  ASSERT_NO_FATAL_FAILURE(RoundsFor(600000, [&] { return !onHost->Exists; }));
  ASSERT_FALSE(onHost->Exists);
  ASSERT_GE(lost, 1);
  EXPECT_TRUE(onJoiner->Exists);  // the fall's message was lost
  heldByJoiner.OnTheWay = nullptr;
  ASSERT_NO_FATAL_FAILURE(RoundsFor(kTwoSeconds, [&] { return !onJoiner->Exists; }));
  EXPECT_FALSE(onJoiner->Exists);
  EXPECT_EQ(joiner.Form->MapGrid[27][21].Code, okEmpty);
}

// Removes from a cells (24) or positions (25) message every entry that names
// the man at this place.
void LeaveOut(Bytes& b, int index) {
  const size_t size = OfKind(b, 24) ? 8 : OfKind(b, 25) ? 14 : 0;
  if (size == 0) return;
  Bytes kept{b[0]};
  for (size_t at = 1; at + size <= b.size(); at += size)
    if (FieldAt(b, at + size - 4) != index) kept.insert(kept.end(), b.begin() + long(at), b.begin() + long(at + size));
  b = kept;
}

// For most of a second the joiner's messages leave out its worker, who
// stands where he stood (a message of his is late, or the joiner's frames
// stalled): the host keeps him where he is.
TEST_F(LostForGood, AManLeftOutOfTheMessagesForLessThanASecondStays) {
  heldByHost.OnTheWay = [](Bytes& b) {
    LeaveOut(b, kJoinersWorker);
    return true;
  };
  ASSERT_NO_FATAL_FAILURE(RoundsFor(900));
  heldByHost.OnTheWay = nullptr;
  ASSERT_NO_FATAL_FAILURE(Round());
  EXPECT_TRUE(host.Form->Men->Items(kJoinersWorker)->Present);
  EXPECT_EQ(Parted(), "");
}

}  // namespace
