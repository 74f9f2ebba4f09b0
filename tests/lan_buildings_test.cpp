// Buildings that both stations start in the same moment: each station starts
// its own before the other's start message has arrived (the two stream
// messages cross), so each appends the other's after its own. Both stations
// end with every building list the same, place by place (the host's order),
// and every blow and "finished" lands on the building it was meant for.
#include <algorithm>
#include <string>
#include <vector>
#include "platform/Text.h"
#include "tests/LanGame.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

bool Finished(const TTalvoObject& b) {
  switch (b.ObjectType) {
    case okHut: return static_cast<const THut&>(b).State != hsBuilding;
    case okLumberHouse: return static_cast<const TLumberHouse&>(b).State != lsBuilding;
    default: return static_cast<const TTrainHouse&>(b).State != tsBuilding;
  }
}

// Each building list place by place: owner, top-left cell, standing, finished.
template <class T>
std::string ListOf(const char* name, const TList<T>* list) {
  std::string text = name;
  for (const T* b : *list)
    text += " " + std::to_string(b->Owner) + "@" + std::to_string(b->Tile.x) + "," + std::to_string(b->Tile.y) +
            (b->Exists ? "" : " fallen") + (Finished(*b) ? "" : " unfinished") + ";";
  return text + "\n";
}

std::string Lists(const TFormMain& form) {
  return ListOf("huts", form.Huts) + ListOf("lumber houses", form.LumberHouses) +
         ListOf("train houses", form.TrainHouses);
}

// Whether a cell of the grid names the building at its place in its list.
bool NamesItself(TFormMain& form, const TTalvoObject& b) {
  const GridCell& cell = form.MapGrid[b.Tile.y + 1][b.Tile.x + 1];
  return b.Exists ? cell.Code == b.ObjectType && cell.Index == b.ListIndex : cell.Code == okEmpty;
}

// A fatal blow on a building, as message 26 carries it: 0 hit points left.
bool FellsABuilding(const Bytes& b) {
  return b.size() == 10 && b[0] == 26 && (b[1] == okHut || b[1] == okLumberHouse || b[1] == okTrainHouse) &&
         b[6] == 0 && b[7] == 0 && b[8] == 0 && b[9] == 0;
}

struct TSite {
  uint8_t Kind;
  TPoint At;  // the block's top-left cell
};

// Free blocks near each base, away from the start men and trees.
constexpr TPoint kHostSites[3] = {{1, 10}, {4, 10}, {12, 10}};
constexpr TPoint kJoinerSites[3] = {{20, 18}, {25, 18}, {28, 18}};
constexpr int kHostBuilders[3] = {0, 1, 2};    // the host's workers and a soldier
constexpr int kJoinerBuilders[3] = {4, 5, 6};  // the joiner's

class Buildings : public TLanGame {
 public:
  void SetUp() {
    MeetInLobby();
    Start();
    Boost(host);
    Boost(joiner);
    Round();
  }

  // The console's "stock boost", typed by the player.
  static void Boost(TGameStation& s) {
    s.Host->Key(VK_RETURN);
    for (char ch : std::string("stock boost")) s.Host->Key(WORD(ch == ' ' ? ' ' : ch - 'a' + 'A'));
    s.Host->Key(VK_RETURN);
    Pump(s);
  }

  // While held, what the other station sends over the stream waits on the
  // connection, as on a slow link; released, it arrives at the next poll.
  void HoldStreams(bool hold) {
    if (hold) {
      hostRead_ = host.Form->ServerSocket1->OnClientRead;
      joinerRead_ = joiner.Form->ClientSocket1->OnRead;
      host.Form->ServerSocket1->OnClientRead = nullptr;
      joiner.Form->ClientSocket1->OnRead = nullptr;
    } else {
      host.Form->ServerSocket1->OnClientRead = hostRead_;
      joiner.Form->ClientSocket1->OnRead = joinerRead_;
    }
  }

  // The man is sent to build where he stands: the construction starts in his
  // next behaviour step.
  static void Build(TGameStation& s, int man, TSite site) {
    TOneMan* m = s.Form->Men->Items(man);
    m->OrderBuild(site.Kind, site.At, m->Pos);
  }

  // Each station starts its sites in one round, before it hears of the
  // other's: the stream messages of both cross.
  void CrossStarts(const std::vector<uint8_t>& hostKinds, const std::vector<uint8_t>& joinerKinds) {
    HoldStreams(true);
    for (size_t i = 0; i < hostKinds.size(); ++i) Build(host, kHostBuilders[i], {hostKinds[i], kHostSites[i]});
    for (size_t i = 0; i < joinerKinds.size(); ++i)
      Build(joiner, kJoinerBuilders[i], {joinerKinds[i], kJoinerSites[i]});
    Round();
    Round();
    HoldStreams(false);
    Round();  // each takes in the other's starts
  }

  // Rounds until both stations hold the same lists and every standing
  // building is finished on both, at most `most`.
  int RoundsUntilAgreed(int most) {
    int rounds = 0;
    for (; rounds < most && !(Agree() && AllFinished()); ++rounds) Round();
    return rounds;
  }
  bool Agree() { return Lists(*host.Form) == Lists(*joiner.Form); }
  bool AllFinished() {
    const auto standingUnfinished = [](const std::string& lists) {
      for (size_t at = lists.find(" unfinished"); at != std::string::npos; at = lists.find(" unfinished", at + 1))
        if (lists.compare(at < 7 ? 0 : at - 7, 7, " fallen") != 0) return true;
      return false;
    };
    return !standingUnfinished(Lists(*host.Form)) && !standingUnfinished(Lists(*joiner.Form));
  }
  static bool Logged(TGameStation& s, const std::string& text) {
    for (int i = 0; i < s.Form->Log->Count(); ++i)
      if ((*s.Form->Log)[i].find(text) != std::string::npos) return true;
    return false;
  }
  TTalvoObject* Newest(TGameStation& s, uint8_t kind, uint8_t owner) {
    TTalvoObject* found = nullptr;
    for (int i = 0;; ++i) {
      TTalvoObject* b = BuildingOf(*s.Form, kind, i);
      if (!b) return found;
      if (b->Owner == owner) found = b;
    }
  }
  // A soldier's blow of the station on the building, as his strike posts it.
  static void Strike(TGameStation& s, const TTalvoObject& b) {
    PostMessageA(s.Form->Handle(), WM_GAME_ATTACK_HIT, WPARAM(b.Tile.x), LPARAM(b.Tile.y));
  }

 protected:
  TServerSocket::TSocketEvent hostRead_;
  TClientSocket::TSocketEvent joinerRead_;
};

struct TCrossing {
  const char* Name;
  std::vector<uint8_t> Host, Joiner;  // kinds each starts, in order
};

class CrossingStarts : public Buildings, public ::testing::TestWithParam<TCrossing> {
  void SetUp() override { Buildings::SetUp(); }
};

// Once every construction has ended, both stations hold every list alike,
// in the host's order: its own new buildings before the joiner's, which it
// heard of after starting them; every "finished" found its building.
TEST_P(CrossingStarts, EndInTheHostsOrderOnBothStations) {
  const TCrossing& c = GetParam();
  CrossStarts(c.Host, c.Joiner);
  const int rounds = RoundsUntilAgreed(1000);
  EXPECT_TRUE(Agree()) << "host:\n" << Lists(*host.Form) << "joiner:\n" << Lists(*joiner.Form);
  EXPECT_TRUE(AllFinished()) << "after " << rounds << " rounds\n" << Lists(*host.Form) << Lists(*joiner.Form);
  for (uint8_t kind : {okHut, okLumberHouse, okTrainHouse}) {
    std::vector<uint8_t> owners;
    for (int i = 0; TTalvoObject* b = BuildingOf(*host.Form, kind, i); ++i) owners.push_back(b->Owner);
    const auto firstJoiners = std::find(owners.begin() + (kind == okTrainHouse ? 0 : 2), owners.end(), owPlayer1);
    EXPECT_TRUE(std::all_of(firstJoiners, owners.end(), [](uint8_t o) { return o == owPlayer1; }))
        << "kind " << int(kind) << ": the host's new buildings come first";
    for (TGameStation* s : {&host, &joiner})
      for (int i = 0; TTalvoObject* b = BuildingOf(*s->Form, kind, i); ++i) EXPECT_TRUE(NamesItself(*s->Form, *b));
  }
  for (TGameStation* s : {&host, &joiner}) EXPECT_FALSE(Logged(*s, "Error At DecodeWhenCreateObjComplete"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CrossingStarts,
    ::testing::Values(TCrossing{"hut", {okHut}, {okHut}}, TCrossing{"lumber_house", {okLumberHouse}, {okLumberHouse}},
                      TCrossing{"train_house", {okTrainHouse}, {okTrainHouse}},
                      TCrossing{"two_huts_each", {okHut, okHut}, {okHut, okHut}},
                      TCrossing{"three_huts_each", {okHut, okHut, okHut}, {okHut, okHut, okHut}},
                      TCrossing{"one_against_three", {okLumberHouse}, {okLumberHouse, okLumberHouse, okLumberHouse}},
                      TCrossing{"three_kinds_each", {okHut, okLumberHouse, okTrainHouse},
                                {okTrainHouse, okHut, okLumberHouse}}),
    [](const ::testing::TestParamInfo<TCrossing>& info) { return std::string(info.param.Name); });

}  // namespace

namespace {

class Crossed : public ::testing::Test, public Buildings {
 public:
  void SetUp() override { Buildings::SetUp(); }

  // Strikes the building on its striker's station, one blow a round, until it falls there.
  void Fell(TGameStation& striker, TTalvoObject* b) {
    for (int i = 0; i < 400 && b->Exists; ++i) {
      Strike(striker, *b);
      Round();
    }
    ASSERT_FALSE(b->Exists);
  }
  // Both stations' copies of each side's newest hut.
  struct THuts {
    TTalvoObject *HostsOnHost, *HostsOnJoiner, *JoinersOnHost, *JoinersOnJoiner;
  };
  THuts NewHuts() {
    return THuts{Newest(host, okHut, owPlayer0), Newest(joiner, okHut, owPlayer0), Newest(host, okHut, owPlayer1),
                 Newest(joiner, okHut, owPlayer1)};
  }
};

// The host's soldier fells the joiner's new hut right after the two starts
// crossed: its blows name the hut's place in the host's list, which holds
// the host's new hut on the joiner until the joiner learns the host's order
// from them. The joiner's hut falls on the joiner, and the host's stands.
TEST_F(Crossed, TheHostsBlowsFellTheJoinersHutNotItsOwn) {
  CrossStarts({okHut}, {okHut});
  THuts h = NewHuts();
  Fell(host, h.JoinersOnHost);
  for (int i = 0; i < 10; ++i) Round();
  EXPECT_FALSE(h.JoinersOnJoiner->Exists);
  EXPECT_TRUE(h.HostsOnJoiner->Exists);
  RoundsUntilAgreed(1000);
  EXPECT_TRUE(Agree()) << Lists(*host.Form) << Lists(*joiner.Form);
  EXPECT_NE(Lists(*joiner.Form).find("1@20,18 fallen"), std::string::npos) << Lists(*joiner.Form);
}

// Two starts of each side cross; the host fells the first of the joiner's.
// Which of the joiner's two new huts stands at that place on the host cannot
// be told until more of the host's messages arrive (its "finished"s): the
// blows wait for them, then fell that hut, and the other stands.
TEST_F(Crossed, ABlowThatCannotBeToldYetWaitsForTheHostsOrder) {
  CrossStarts({okHut, okHut}, {okHut, okHut});
  TTalvoObject* first = joiner.Form->Huts->Items(2);  // the joiner's first new hut, here
  TTalvoObject* second = joiner.Form->Huts->Items(3);
  ASSERT_EQ(first->Owner, owPlayer1);
  ASSERT_EQ(second->Owner, owPlayer1);
  Fell(host, host.Form->Huts->Items(4));  // the same hut, on the host
  Round();
  EXPECT_TRUE(first->Exists);  // not yet told
  RoundsUntilAgreed(1000);
  EXPECT_TRUE(Agree()) << Lists(*host.Form) << Lists(*joiner.Form);
  EXPECT_FALSE(first->Exists);
  EXPECT_TRUE(second->Exists);
}

// The joiner's soldier fells the host's new hut as soon as it arrives: the
// joiner cannot yet tell its place on the host, so its blows wait; the host's
// "finished" tells it, and the fall reaches the host.
TEST_F(Crossed, TheJoinersBlowsWaitForTheHostsPlaceAndFellTheRightHut) {
  CrossStarts({okHut}, {okHut});
  THuts h = NewHuts();
  Fell(joiner, h.HostsOnJoiner);
  EXPECT_TRUE(h.HostsOnHost->Exists);
  EXPECT_TRUE(h.JoinersOnHost->Exists);
  RoundsUntilAgreed(1000);
  EXPECT_TRUE(Agree()) << Lists(*host.Form) << Lists(*joiner.Form);
  EXPECT_FALSE(h.HostsOnHost->Exists);
  EXPECT_TRUE(h.JoinersOnHost->Exists);
}

// The host fells the joiner's new hut before the host's start message has
// reached the joiner, and the first two tellings of the fall are lost on the
// way: the blows name a place the joiner does not hold yet. A later telling
// fells the joiner's hut, and the host's stands.
TEST_F(Crossed, ARetoldFallFellsTheRightHutAfterTheStartArrives) {
  HoldStreams(true);
  Build(host, kHostBuilders[0], {okHut, kHostSites[0]});
  Build(joiner, kJoinerBuilders[0], {okHut, kJoinerSites[0]});
  Round();
  Round();
  host.Form->ServerSocket1->OnClientRead = hostRead_;  // only the joiner's start arrives
  Round();
  THuts h = NewHuts();
  ASSERT_EQ(joiner.Form->Huts->Count(), 3);  // the start map's and its own
  int fatal = 0;
  heldByJoiner.OnTheWay = [&](Bytes& b) { return !(FellsABuilding(b) && fatal++ < 2); };
  Fell(host, h.JoinersOnHost);
  HoldStreams(false);
  for (int i = 0; i < 60; ++i) Round();
  h = NewHuts();
  EXPECT_EQ(fatal, 5);  // told once and four times more
  EXPECT_FALSE(h.JoinersOnJoiner->Exists);
  EXPECT_TRUE(h.HostsOnJoiner->Exists);
  RoundsUntilAgreed(1000);
  EXPECT_TRUE(Agree()) << Lists(*host.Form) << Lists(*joiner.Form);
}

// Both stations start a hut on blocks that share cells, each before it hears
// of the other's: neither station can make the other's. The host's stands:
// the joiner takes its own back, gets its price back and makes the host's,
// and its player reads that the hut cannot be built there.
TEST_F(Crossed, OnOneBlockTheHostsBuildingStands) {
  const int lumber = joiner.Form->Lumber;
  HoldStreams(true);
  Build(host, kHostBuilders[0], {okHut, {12, 10}});
  Build(joiner, kJoinerBuilders[0], {okHut, {13, 11}});
  Round();
  Round();
  ASSERT_EQ(joiner.Form->Lumber, lumber - 100);
  HoldStreams(false);
  // the host's start waits for a fall of the joiner's hut that may be on its way
  for (DWORD waited = 0; waited <= TBuildingOrder::kFallOnItsWay + 21; waited += 21) Round();
  EXPECT_EQ(joiner.Form->Lumber, lumber);
  EXPECT_EQ(joiner.Form->StatusMessage.Text, Thai("ไม่สามารถสร้างสิ่งก่อสร้างตรงนี้ได้"));
  RoundsUntilAgreed(1000);
  EXPECT_TRUE(Agree()) << Lists(*host.Form) << Lists(*joiner.Form);
  EXPECT_NE(Lists(*joiner.Form).find("0@12,10;"), std::string::npos) << Lists(*joiner.Form);
  EXPECT_EQ(joiner.Form->Huts->Count(), 3);
  for (int r = 11; r < 14; ++r) EXPECT_EQ(joiner.Form->MapGrid[r][15].Code, okEmpty) << r;
}

}  // namespace

namespace {

struct TFellThenBuild {
  const char* Name;
  bool HostStrikes;  // the host fells a hut of the joiner's, else the joiner one of the host's
  bool Young;        // the hut was started a moment before, else it is the start map's
  int Lost;          // the fall's first tellings lost (of five), else (0) every datagram arrives after the start
};

class FellThenBuild : public Crossed, public ::testing::WithParamInterface<TFellThenBuild> {};

// A station fells a hut of the other side's, and its worker starts a hut on
// the freed block at once: the start reaches the hut's own station over the
// stream before the fall does. That station waits for the fall before it
// gives up the block: the hut falls there too (a young one is not taken back
// as if the two starts had crossed), the new hut stands on both stations at
// one place, its "finished" finds it, and a blow that fells it there fells
// it on its own station. A hut that the other side's blows were seen to
// strike falls even when every telling of its fall is lost.
TEST_P(FellThenBuild, TheHutFallsOnBothAndTheNewOneStandsAtOnePlace) {
  const TFellThenBuild& c = GetParam();
  TGameStation& striker = c.HostStrikes ? host : joiner;
  TGameStation& struck = c.HostStrikes ? joiner : host;
  THeld& toStruck = c.HostStrikes ? heldByJoiner : heldByHost;
  const uint8_t strikers = c.HostStrikes ? owPlayer0 : owPlayer1, victims = c.HostStrikes ? owPlayer1 : owPlayer0;
  if (c.Young) {
    Build(struck, c.HostStrikes ? kJoinerBuilders[0] : kHostBuilders[0],
          {okHut, c.HostStrikes ? kJoinerSites[0] : kHostSites[0]});
    Round();
    Round();  // its start reached the striker
  }
  TTalvoObject* hut = Newest(striker, okHut, victims);
  ASSERT_TRUE(hut && hut->Exists);
  const bool everyTellingLost = c.Lost > TFallRetells::kRetells;
  const TPoint block = hut->Tile;
  int fatal = 0, blows = 0;
  toStruck.OnTheWay = [&](Bytes& b) {
    const bool fell = FellsABuilding(b);
    blows += b.size() == 10 && b[0] == 26 && !fell;
    return !(c.Lost && fell && fatal++ < c.Lost);
  };
  toStruck.On = !c.Lost;
  if (everyTellingLost) {  // a blow that leaves it standing, then many soldiers' blows in one frame
    for (int i = 0; i < 10 && hut->HitPoints <= kBlowDamage; ++i) Round();
    Strike(striker, *hut);
    Round();
    ASSERT_EQ(blows, 1);
    for (int i = 0; i * kBlowDamage <= hut->HitPoints + kBlowDamage; ++i) Strike(striker, *hut);
    Round();
  }
  Fell(striker, hut);
  Build(striker, c.HostStrikes ? kHostBuilders[0] : kJoinerBuilders[0], {okHut, block});
  const auto newOn = [&](TGameStation& s) {
    TTalvoObject* b = Newest(s, okHut, strikers);
    return b && b->Tile.x == block.x && b->Tile.y == block.y ? b : nullptr;
  };
  const std::string standing = std::to_string(victims) + "@" + std::to_string(block.x) + "," +
                               std::to_string(block.y) + (c.Young ? " unfinished;" : ";");
  ASSERT_NE(Lists(*struck.Form).find(standing), std::string::npos) << "the fall arrived\n" << Lists(*struck.Form);
  for (int i = 0; i < 3 && !newOn(striker); ++i) Round();  // the start goes out, and arrives
  ASSERT_TRUE(newOn(striker));
  if (!c.Lost) Release(struck, toStruck);
  RoundsUntilAgreed(1000);
  EXPECT_TRUE(Agree()) << "host:\n" << Lists(*host.Form) << "joiner:\n" << Lists(*joiner.Form);
  EXPECT_TRUE(AllFinished()) << Lists(*host.Form) << Lists(*joiner.Form);
  const std::string fallen = std::to_string(victims) + "@" + std::to_string(block.x) + "," + std::to_string(block.y) +
                             " fallen";
  EXPECT_NE(Lists(*struck.Form).find(fallen), std::string::npos) << Lists(*struck.Form);
  for (TGameStation* s : {&host, &joiner}) {
    EXPECT_FALSE(Logged(*s, "Error At DecodeWhenCreateObjComplete"));
    EXPECT_FALSE(Logged(*s, "Error At DecodeForCreateNewObject"));
  }
  TTalvoObject* onStriker = newOn(striker);
  ASSERT_TRUE(newOn(struck));
  Fell(struck, newOn(struck));
  for (int i = 0; i < 10; ++i) Round();
  EXPECT_FALSE(onStriker->Exists);
  EXPECT_TRUE(Agree()) << "host:\n" << Lists(*host.Form) << "joiner:\n" << Lists(*joiner.Form);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FellThenBuild,
    ::testing::Values(TFellThenBuild{"joiners_young_hut_first_telling_lost", true, true, 1},
                      TFellThenBuild{"joiners_young_hut_fall_after_the_start", true, true, 0},
                      TFellThenBuild{"joiners_young_struck_hut_every_telling_lost", true, true, TFallRetells::kRetells + 1},
                      TFellThenBuild{"joiners_hut_first_telling_lost", true, false, 1},
                      TFellThenBuild{"hosts_young_hut_fall_after_the_start", false, true, 0},
                      TFellThenBuild{"hosts_hut_first_telling_lost", false, false, 1}),
    [](const ::testing::TestParamInfo<TFellThenBuild>& info) { return std::string(info.param.Name); });

class StartNearTheBound : public Crossed, public ::testing::WithParamInterface<int> {};

// Both stations start a hut on blocks that share cells, each before the
// other's start arrives, and the host's start reaches the joiner `age` ms
// after the joiner's hut was started: within the second in which two starts
// are taken as crossed, whichever of the joiner's frames comes next. The
// host's hut stands on both, the joiner's is taken back.
TEST_P(StartNearTheBound, TheHostsHutStandsOnBoth) {
  const DWORD age = DWORD(GetParam());
  HoldStreams(true);
  Build(host, kHostBuilders[0], {okHut, {12, 10}});
  Build(joiner, kJoinerBuilders[0], {okHut, {13, 11}});
  const int huts = joiner.Form->Huts->Count();
  Round();
  ASSERT_EQ(joiner.Form->Huts->Count(), huts + 1) << "the joiner's hut started in this round";
  const DWORD started = joiner.Host->Clock;
  while (joiner.Host->Clock + 21 < started + age) Round();
  HoldStreams(false);
  Frames(1, started + age - joiner.Host->Clock);  // each a frame, then its messages: the host's start arrives
  RoundsUntilAgreed(1000);
  EXPECT_TRUE(Agree()) << "host:\n" << Lists(*host.Form) << "joiner:\n" << Lists(*joiner.Form);
  EXPECT_NE(Lists(*joiner.Form).find("0@12,10;"), std::string::npos) << Lists(*joiner.Form);
  EXPECT_FALSE(Logged(joiner, "Error At DecodeForCreateNewObject"));
}

INSTANTIATE_TEST_SUITE_P(Ages, StartNearTheBound, ::testing::Values(900, 985, 995, 1000));

// A host that sends more stream messages behind a start that must wait than
// the joiner keeps: the rest are dropped, and the log says so.
TEST_F(Crossed, MessagesDroppedBehindAWaitingStartAreLogged) {
  HoldStreams(true);
  Build(host, kHostBuilders[0], {okHut, {12, 10}});
  Build(joiner, kJoinerBuilders[0], {okHut, {13, 11}});
  Round();
  Round();
  host.Station->Activate();
  for (size_t i = 0; i < TBuildingOrder::kMostHeld + 50; ++i)
    host.Form->SendSignalTellAnotherPlayerWhenCreateObjComplete(okHut, 0);
  HoldStreams(false);
  Round();
  joiner.Form->Lan->FlushLog();
  EXPECT_TRUE(Logged(joiner, "Dropped a message of the other side that waited behind a start: too many waited"));
}

}  // namespace
