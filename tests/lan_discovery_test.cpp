// Finding games: the probe sweep of the own /24, probes answered from the
// lobby after their delay, the games list filled from answers, the typed
// probe of the address dialog.
#include <poll.h>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include "net/Inputform.h"
#include "net/LanLink.h"
#include "net/UdpDispatch.h"
#include "platform/TextRenderer.h"
#include "tests/LanFixture.h"
#include "tests/LanGame.h"

namespace {

// A station in the lobby as a host: the ports and own record of an opened game.
void OpenGame(TGameStation& s, const std::string& name) {
  s.Form->NetRole = nrHost;
  s.Form->SetUdpPeer(11026, "", 11025);
  s.Form->Player.Name = name;
  s.Form->Player.HostIP = s.Station->LocalIP();
  s.Form->GameState = gsLobby;
}

// A host on 127.0.0.1 in its lobby whose datagrams are recorded as they
// arrive, and the probing ports that tests open around it.
struct TProbedHost {
  explicit TProbedHost(const std::string& name) {
    OpenGame(station, name);
    RecordDatagrams(station, got);
  }
  // A probing port on the seekers' port at the address.
  TRawPort* Open(const std::string& address) {
    ports.push_back(std::make_unique<TRawPort>(address, 11025));
    return ports.back().get();
  }
  TScratchDir dir;
  TGameStation station{false, "127.0.0.1"};
  std::vector<Bytes> got;
  std::vector<std::unique_ptr<TRawPort>> ports;
};

Bytes GameInfo(const std::string& hostIP, const std::string& name) {
  Bytes b{17};
  AddText(b, hostIP);
  AddText(b, name);
  AddText(b, "Basic Train");
  AddText(b, "?\?/?\?");
  return b;
}

// Strangers that announce games unasked, each from a host's port of its own
// address and naming it as the game's: 240 of the /24 of 127.0.0.1 and
// 127.0.0.2, and 360 beyond it, which announce first. More than a games list
// has rows.
class TAnnouncers {
 public:
  TAnnouncers() {
    for (int i = 0; i < 360; ++i) Open("127.0." + std::to_string(1 + i / 180) + "." + std::to_string(1 + i % 180));
    for (int i = 0; i < 240; ++i) OfTheSlash24.push_back(Open("127.0.0." + std::to_string(3 + i)));
  }
  // Each announces once to the station, whose record is `got`; false when
  // they did not all arrive.
  bool Announce(TGameStation& to, const std::vector<Bytes>& got) {
    for (TRawPort* p : all_)
      if (!p->SendTo(to.Station->LocalIP(), 11025, GameInfo(p->Udp.BindAddress, "Stranger"))) return false;
    return MarkInto(to, got, all_, 11025);
  }
  std::vector<std::string> OfTheSlash24;

 private:
  std::string Open(const std::string& address) {
    ports_.push_back(std::make_unique<TRawPort>(address, 11026));
    all_.push_back(ports_.back().get());
    return address;
  }
  std::vector<std::unique_ptr<TRawPort>> ports_;
  std::vector<TRawPort*> all_;
};

// The addresses the games list shows, one per row.
std::set<std::string> Listed(const TListView& games) {
  std::set<std::string> captions;
  for (int i = 0; i < games.ItemCount(); ++i) captions.insert(games.Item(i)->Caption);
  return captions;
}

// Whether the list shows its selected row whole.
bool SelectionInSight(const TListView& games) {
  return games.ItemIndex >= games.TopIndex && games.ItemIndex < games.TopIndex + games.VisibleRows();
}

TEST(Probe, AnsweredFromTheLobbyAfterASecondWithoutBlocking) {
  TScratchDir dir;
  TGameStation host(false, "127.0.0.1");
  OpenGame(host, "Player");
  ChoosePeer(*host.Form, "127.0.0.3");  // where its game datagrams go
  TRawPort seeker("127.0.0.2", 11025);

  ASSERT_TRUE(seeker.SendTo("127.0.0.1", 11026, {16}));
  ASSERT_TRUE(Within([&] { Pump(host); }, [&] { return host.Form->Lan->Answers.Pending() == 1; }));
  host.Host->Clock += 999;
  ASSERT_TRUE(AllSentArrived(host, {&seeker}));
  EXPECT_TRUE(seeker.Got.empty()) << "answered before a full second";

  host.Host->Clock += 1;
  ASSERT_TRUE(Within(
      [&] {
        Pump(host);
        seeker.Udp.Poll();
      },
      [&] { return !seeker.Got.empty(); }));
  ASSERT_TRUE(MarkThrough(*host.Form->NMUDP1, {&seeker}, [&] { Pump(host); }));
  ASSERT_EQ(seeker.Got.size(), 1u);
  const Bytes expected = GameInfo("127.0.0.1", "Player");
  ASSERT_EQ(expected.size(), 36u);
  EXPECT_EQ(seeker.Got[0].Data, expected);
  EXPECT_EQ(seeker.Got[0].FromPort, 11026);
  EXPECT_TRUE(host.Host->Sleeps.empty());                 // the loop never stood still
  EXPECT_EQ(host.Form->NMUDP1->RemoteHost, "127.0.0.3");  // the peer did not move
}

// Only a host waiting in its lobby answers, also when the answer falls due:
// a joiner in its lobby stays silent, and so does a host that has left it.
TEST(Probe, OnlyAHostInItsLobbyAnswers) {
  struct Case {
    uint8_t role, stateAtProbe, stateWhenDue;
  };
  const Case cases[] = {{nrHost, gsHostSetup, gsHostSetup},
                        {nrHost, gsLanGames, gsLanGames},
                        {nrHost, gsNetworkGame, gsNetworkGame},
                        {nrJoiner, gsLobby, gsLobby},
                        {nrHost, gsLobby, gsNetworkGame}};
  TProbedHost host("Player");
  TGameStation& station = host.station;
  std::vector<Bytes>& got = host.got;
  TRawPort& seeker = *host.Open("127.0.0.2");
  for (const Case& c : cases) {
    station.Form->NetRole = c.role;
    station.Form->GameState = c.stateAtProbe;
    ASSERT_TRUE(seeker.SendTo("127.0.0.1", 11026, {16}));
    ASSERT_TRUE(MarkInto(station, got, {&seeker}, 11026));
    station.Form->GameState = c.stateWhenDue;
    station.Host->Clock += 5000;
    ASSERT_TRUE(AllSentArrived(station, {&seeker}));
    EXPECT_TRUE(seeker.Got.empty()) << "role " << int(c.role) << ", state " << int(c.stateAtProbe);
  }
}

// Each address waits for one answer at a time, and the addresses beyond the
// own /24 have many places: forty probers there that repeat themselves leave
// twenty seekers there answered.
TEST(Probe, EachAddressWaitsForOneAnswerSoProbersCannotCrowdOutSeekers) {
  TProbedHost probed("P");
  TGameStation& host = probed.station;
  std::vector<Bytes>& got = probed.got;
  std::vector<TRawPort*> probers, seekers, all;
  auto open = [&](std::vector<TRawPort*>& into, int count, const std::string& network) {
    for (int i = 1; i <= count; ++i) {
      into.push_back(probed.Open(network + std::to_string(i)));
      all.push_back(into.back());
    }
  };
  open(probers, 40, "127.0.1.");
  open(seekers, 20, "127.0.2.");
  for (int round = 0; round < 10; ++round)
    for (TRawPort* p : probers) ASSERT_TRUE(p->SendTo("127.0.0.1", 11026, {16}));
  ASSERT_TRUE(MarkInto(host, got, probers, 11026));
  for (TRawPort* s : seekers) ASSERT_TRUE(s->SendTo("127.0.0.1", 11026, {16}));
  ASSERT_TRUE(MarkInto(host, got, seekers, 11026));
  host.Host->Clock += 1000;
  ASSERT_TRUE(AllSentArrived(host, all));
  for (TRawPort* p : probers) EXPECT_EQ(p->Got.size(), 1u) << p->Udp.BindAddress;
  for (TRawPort* s : seekers) EXPECT_EQ(s->Got.size(), 1u) << s->Udp.BindAddress;
}

// Probes from more addresses than there are places beyond the own /24 keep
// no seeker of the /24 waiting: each of its addresses has a place of its
// own. Beyond it, 128 addresses are answered and the rest wait no more.
TEST(Probe, ASeekerOfTheOwnSlash24IsAnsweredUnderProbesFromManyAddresses) {
  struct Case {
    int ofTheSlash24, beyond;  // probing addresses
    size_t answered;           // of them
  };
  const Case cases[] = {{240, 60, 300}, {0, 300, 128}};
  TProbedHost probed("P");
  TGameStation& host = probed.station;
  std::vector<Bytes>& got = probed.got;
  TRawPort& seeker = *probed.Open("127.0.0.250");
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<TRawPort>> ports;  // closed after each case
    std::vector<TRawPort*> probers;
    auto open = [&](const std::string& address) {
      ports.push_back(std::make_unique<TRawPort>(address, 11025));
      probers.push_back(ports.back().get());
    };
    for (int i = 0; i < c.ofTheSlash24; ++i) open("127.0.0." + std::to_string(2 + i));
    for (int i = 0; i < c.beyond; ++i) open("127.0." + std::to_string(1 + i / 200) + "." + std::to_string(1 + i % 200));
    for (int round = 0; round < 2; ++round)
      for (TRawPort* p : probers) ASSERT_TRUE(p->SendTo("127.0.0.1", 11026, {16}));
    ASSERT_TRUE(MarkInto(host, got, probers, 11026));
    ASSERT_TRUE(seeker.SendTo("127.0.0.1", 11026, {16}));
    ASSERT_TRUE(MarkInto(host, got, {&seeker}, 11026));
    host.Host->Clock += 1000;
    std::vector<TRawPort*> all = probers;
    all.push_back(&seeker);
    ASSERT_TRUE(AllSentArrived(host, all));
    EXPECT_EQ(seeker.Got.size(), 1u) << c.ofTheSlash24 << " of the /24, " << c.beyond << " beyond";
    EXPECT_EQ(size_t(std::count_if(probers.begin(), probers.end(), [](TRawPort* p) { return p->Got.size() == 1; })),
              c.answered);
    seeker.Got.clear();
  }
}

TEST(Sweep, ReachesEveryOtherAddressOfTheSlash24OnceAndNever255) {
  TScratchDir dir;
  TGameStation seeker(false, "127.0.0.1");
  std::vector<std::unique_ptr<TRawPort>> listeners;
  for (int n = 0; n <= 255; ++n)
    listeners.push_back(std::make_unique<TRawPort>("127.0.0." + std::to_string(n), 11026));

  seeker.Form->ScanLanForGames();
  auto pollAll = [&] {
    for (auto& l : listeners) l->Udp.Poll();
  };
  auto reached = [&] {
    int n = 0;
    for (auto& l : listeners) n += !l->Got.empty();
    return n;
  };
  ASSERT_TRUE(Within(pollAll, [&] { return reached() == 254; }));
  std::vector<TRawPort*> all;
  for (auto& l : listeners) all.push_back(l.get());
  ASSERT_TRUE(MarkThrough(*seeker.Form->NMUDP1, all, [] {}));
  for (int n = 0; n <= 255; ++n) {
    const auto& got = listeners[size_t(n)]->Got;
    if (n == 1 || n == 255) {
      EXPECT_TRUE(got.empty()) << n;
      continue;
    }
    ASSERT_EQ(got.size(), 1u) << n;
    EXPECT_EQ(got[0].Data, Bytes{16});
    EXPECT_EQ(got[0].FromIP, "127.0.0.1");
    EXPECT_EQ(got[0].FromPort, 11025);
  }
  EXPECT_EQ(seeker.Form->NMUDP1->LocalPort, 11025);
  EXPECT_EQ(seeker.Form->NMUDP1->RemotePort, 11026);
}

// A loaded station on port 11025 of 127.0.0.1, its peer 127.0.0.2:11026:
// the station whose games list the answers fill.
class GamesList : public ::testing::Test {
 protected:
  void SetUp() override {
    seeker.Load();
    seeker.Form->SetUdpPeer(11025, "127.0.0.2", 11026);
  }

  TScratchDir dir;
  TGameStation seeker{false, "127.0.0.1"};
};

TEST_F(GamesList, AnswersBecomeRowsAlsoTruncatedOnes) {
  TRawPort host("127.0.0.2", 11026);

  struct Case {
    Bytes datagram;
    std::vector<std::string> row;  // address, name, map, players
  };
  Bytes noEnd{17};
  for (char c : std::string("127.0.0.9")) noEnd.push_back(uint8_t(c));
  const Case cases[] = {
      {GameInfo("127.0.0.2", "Somchai"), {"127.0.0.2", "Somchai", "Basic Train", "?\?/?\?"}},
      {Bytes{17, 'a', 0, 'b', 0}, {"a", "b", "", ""}},
      {noEnd, {"127.0.0.9", "", "", ""}},
      {Bytes{17}, {"", "", "", ""}},
      {GameInfo("", "Joiner"), {"", "Joiner", "Basic Train", "?\?/?\?"}},
  };
  // Each answer writes the one row of its sender.
  TListView& games = *seeker.Form->GameListView;
  for (const Case& c : cases) {
    ASSERT_TRUE(host.SendTo("127.0.0.1", 11025, c.datagram));
    ASSERT_TRUE(Within([&] { Pump(seeker); },
                       [&] { return games.ItemCount() == 1 && games.Item(0)->Caption == c.row[0]; }));
    const TListItem* row = games.Item(0);
    ASSERT_EQ(row->SubItems.Count(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(row->SubItems[k], c.row[size_t(k) + 1]);
  }
  seeker.Form->ScanLanForGames();  // a rescan clears the list
  EXPECT_EQ(games.ItemCount(), 0);
}

// A stranger's announcement of 30,000-byte texts is listed with each text
// cut to 255 bytes, and drawing the list measures no more than those.
TEST_F(GamesList, LongTextsAreCutAndDrawnWithBoundedMeasuring) {
  seeker.Form->ShowGameList(true);
  TRawPort stranger("127.0.0.3", 11026);
  const std::string name = "N" + std::string(29999, 'x');
  TTextRenderer& text = seeker.Station->Text();
  const size_t before = text.MeasuredBytes();
  ASSERT_TRUE(stranger.SendTo("127.0.0.1", 11025, GameInfo(std::string(30000, '7'), name)));
  ASSERT_TRUE(Within([&] { Pump(seeker); }, [&] { return seeker.Form->GameListView->ItemCount() == 1; }));
  const TListItem* row = seeker.Form->GameListView->Item(0);
  EXPECT_EQ(row->Caption, std::string(255, '7'));
  EXPECT_EQ(row->SubItems[0], name.substr(0, 255));
  EXPECT_EQ(row->SubItems[1], "Basic Train");
  // The pass that listed the row drew the list: four header captions and
  // four cells, each measured a bounded number of times.
  EXPECT_GT(text.MeasuredBytes(), before);
  EXPECT_LE(text.MeasuredBytes() - before, 8u * 16u * 255u);
}

// Announcements that change their rows draw the list at most once a pass,
// however many of them the pass takes in, and the list then shows the newest
// of each row; drawn again with its texts unchanged, it measures none anew.
TEST_F(GamesList, ChangingAnnouncementsDrawTheListOncePerPass) {
  constexpr int kStrangers = 24, kRounds = 10;
  seeker.Form->ShowGameList(true);
  Pump(seeker);
  std::vector<std::unique_ptr<TRawPort>> strangers;
  for (int i = 0; i < kStrangers; ++i)
    strangers.push_back(std::make_unique<TRawPort>("127.0.0." + std::to_string(10 + i), 11026));
  std::vector<Bytes> got;
  RecordDatagrams(seeker, got);
  for (int round = 0; round < kRounds; ++round)
    for (auto& s : strangers)
      ASSERT_TRUE(s->SendTo("127.0.0.1", 11025, GameInfo(s->Udp.BindAddress, "S" + std::to_string(round))));
  TListView& games = *seeker.Form->GameListView;
  const std::string newest = "S" + std::to_string(kRounds - 1);
  const auto allNewest = [&] {
    bool all = games.ItemCount() == kStrangers;
    for (int i = 0; all && i < kStrangers; ++i) all = games.Item(i)->SubItems[0] == newest;
    return all;
  };
  const int paintsBefore = seeker.Form->ControlPaints();
  int passes = 0;
  ASSERT_TRUE(Within(
      [&] {
        Pump(seeker);
        ++passes;
      },
      allNewest));
  EXPECT_EQ(got.size(), size_t(kStrangers * kRounds));
  EXPECT_LE(seeker.Form->ControlPaints() - paintsBefore, passes);

  const std::vector<uint16_t> shown = seeker.Host->LastFrame;
  TTextRenderer& text = seeker.Station->Text();
  const size_t measured = text.Measurements();
  games.Invalidate();
  Pump(seeker);
  EXPECT_TRUE(seeker.Host->LastFrame == shown) << "the list did not show its newest rows";
  EXPECT_EQ(text.Measurements(), measured);
}

// One row per announcing address, whatever it repeats: two strangers that
// announce over and over keep the host's answer in sight.
TEST_F(GamesList, EachAddressHasOneRowThatItsNewAnnouncementsUpdate) {
  TRawPort first("127.0.0.3", 11026), second("127.0.0.4", 11026), host("127.0.0.2", 11026);
  std::vector<Bytes> got;
  RecordDatagrams(seeker, got);
  for (int i = 0; i < 100; ++i)
    for (TRawPort* stranger : {&first, &second})
      ASSERT_TRUE(stranger->SendTo("127.0.0.1", 11025, GameInfo("127.0.0.2", "S" + std::to_string(i))));
  ASSERT_TRUE(host.SendTo("127.0.0.1", 11025, GameInfo("127.0.0.2", "Host")));
  TListView& games = *seeker.Form->GameListView;
  ASSERT_TRUE(Within([&] { Pump(seeker); }, [&] { return games.ItemCount() == 3 && games.Item(0)->SubItems[0] == "S99"; }));
  ASSERT_TRUE(MarkInto(seeker, got, {&first, &second, &host}, 11025));
  EXPECT_EQ(games.ItemCount(), 3);
  EXPECT_EQ(games.Item(2)->SubItems[0], "Host");
  EXPECT_EQ(games.Item(1)->SubItems[0], "S99");
}

// The loop's wait for input in the lobby and on the games list watches the
// game's datagram port too: a datagram that arrives ends it, so a flood
// cannot outrun the loop while it waits.
TEST(Datagrams, ADatagramThatArrivesEndsTheLoopsWait) {
  TScratchDir dir;
  TGameStation host(false, "127.0.0.1");
  OpenGame(host, "Player");
  TRawPort stranger("127.0.0.3", 11025);
  Pump(host);
  ASSERT_TRUE(stranger.SendTo("127.0.0.1", 11026, {99}));
  host.App().Idle();
  std::vector<pollfd> watched;
  for (int socket : host.Host->WaitSockets) watched.push_back(pollfd{socket, POLLIN, 0});
  ASSERT_GT(poll(watched.data(), nfds_t(watched.size()), 5000), 0);
}

// Datagrams of the game from a station that is not in it leave at most one
// log line per kind and second, with their count.
TEST(Datagrams, AFloodFromAStrangerLeavesABoundedNumberOfLogLines) {
  TScratchDir dir;
  TGameStation s(false, "127.0.0.1");
  s.Load();
  s.Form->NetRole = nrJoiner;
  s.Form->SetUdpPeer(11025, "127.0.0.2", 11026);
  s.Form->SetupLanMap();
  s.Form->MyPlayer = 1;
  s.Form->GameState = gsNetworkGame;
  TRawPort stranger("127.0.0.3", 11026);
  std::vector<Bytes> got;
  RecordDatagrams(s, got);
  const int before = s.Form->Log->Count();
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 300; ++i) {
      const uint8_t kind = uint8_t(i % 2 ? 24 : 99);
      ASSERT_TRUE(stranger.SendTo("127.0.0.1", 11025, Bytes{kind, 1, 2, 0, 1, 0, 0, 0, 0}));
    }
    ASSERT_TRUE(MarkInto(s, got, {&stranger}, 11025));
    s.Host->Clock += 1000;
    Pump(s);
  }
  const int lines = s.Form->Log->Count() - before;
  EXPECT_GE(lines, 2);
  EXPECT_LE(lines, 2 * 4);  // two kinds, three seconds and the last count
  EXPECT_EQ(s.Form->Men->Count(), 8);
  const std::string last = (*s.Form->Log)[s.Form->Log->Count() - 1];
  EXPECT_NE(last.find(" (x"), std::string::npos) << last;
}

// --- the address dialog --------------------------------------------------------

class AddressDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    seeker.Load();
    seeker.App().CreateForm(dialog);
    seeker.Form->FormInput = dialog;
  }
  // Opens the dialog; the queued input runs inside its modal loop.
  void OpenWithInput() { seeker.Form->ShowAddressDialog(); }
  // The probes the target received: all the seeker sent it by now.
  size_t Probes() {
    EXPECT_TRUE(AllSentArrived(seeker, {&target}));
    return target.Got.size();
  }
  static constexpr int kLeft = (640 - 231) / 2, kTop = (480 - 63) / 2;
  TScratchDir dir;
  TGameStation seeker{false, "127.0.0.1"};
  TFormInput* dialog = nullptr;
  TRawPort target{"127.0.0.2", 11026};
};

// The columns and rows of a rectangle of the screen whose pixels are ink.
struct TInk {
  int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

TInk InkIn(const std::vector<uint16_t>& screen, const TRect& r, bool (*ink)(COLORREF)) {
  TInk found;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      if (!ink(UnpackRGB565(screen[size_t(y) * 640 + size_t(x)]))) continue;
      found.Left = std::min(found.Left, x), found.Right = std::max(found.Right, x);
      found.Top = std::min(found.Top, y), found.Bottom = std::max(found.Bottom, y);
    }
  return found;
}

// The edit's orange text on the olive panel; the labels' dark blue.
bool Orange(COLORREF c) { return GetRValue(c) > 192 && GetBValue(c) < 128; }
bool DarkBlue(COLORREF c) { return GetBValue(c) >= 64 && GetRValue(c) < 64; }

// The whole address shows in the edit, and "OK" and "Cancel", which have one
// font, are drawn at one size, each inside its own label.
TEST_F(AddressDialog, ShowsTheWholeAddressAndBothLabelsAtOneSize) {
  std::vector<uint16_t> seen;
  seeker.Host->OnWait = [&] {
    if (!seen.empty()) return;
    seen = seeker.Host->LastFrame;
    seeker.Host->Click(kLeft + 20, kTop + 45);  // "Cancel"
  };
  OpenWithInput();
  ASSERT_EQ(seen.size(), size_t(640 * 480));
  const TEdit& edit = *dialog->IPEdit;
  const TRect inside{edit.Left + 1, edit.Top + 1, edit.Left + edit.Width - 1, edit.Top + edit.Height - 1};
  const TInk text = InkIn(seen, inside, Orange);
  const int measured =
      seeker.Station->Text().Measure("255.255.255.255", TTextStyle{edit.FontHeight, false}).cx;
  EXPECT_LE(measured, edit.TextRoom());
  EXPECT_GT(text.Left, inside.Left) << "the text is cut at the edit's left";
  EXPECT_GE(text.Width(), measured - 3) << "less than the whole text shows";

  const TInk ok = InkIn(seen, TRect{kLeft + 150, kTop + 26, kLeft + 231, kTop + 63}, DarkBlue);
  const TInk cancel = InkIn(seen, TRect{kLeft, kTop + 26, kLeft + 150, kTop + 63}, DarkBlue);
  EXPECT_NEAR(ok.Height(), cancel.Height(), 2) << "OK and Cancel are drawn at different sizes";
  for (const auto& [ink, label] : {std::pair{ok, &dialog->Label2}, std::pair{cancel, &dialog->Label3}}) {
    EXPECT_GE(ink.Left, label->Bounds.Left) << label->Caption;
    EXPECT_LT(ink.Right, label->Bounds.Right) << label->Caption;
  }
}

TEST_F(AddressDialog, StartsWithTheBroadcastTextWhichIsNeverSent) {
  EXPECT_EQ(dialog->IPEdit->Text, "255.255.255.255");
  seeker.Host->Key(VK_RETURN);
  OpenWithInput();
  EXPECT_EQ(Probes(), 0u);
  EXPECT_EQ(seeker.Form->NMUDP1->RemoteHost, "255.255.255.255");
}

TEST_F(AddressDialog, OkAndEnterProbeTheTypedAddressCancelDoesNot) {
  dialog->IPEdit->Text.clear();
  for (char c : std::string("127.0.0.2")) seeker.Host->Type(c);
  seeker.Host->Click(kLeft + 200, kTop + 45);  // "OK"
  OpenWithInput();
  ASSERT_EQ(Probes(), 1u);
  EXPECT_EQ(target.Got[0].Data, Bytes{16});
  EXPECT_EQ(target.Got[0].FromPort, 11025);
  EXPECT_EQ(dialog->IPEdit->Text, "127.0.0.2");  // kept for the next opening

  seeker.Host->Key(VK_RETURN);
  OpenWithInput();
  EXPECT_EQ(Probes(), 2u);

  seeker.Host->Click(kLeft + 20, kTop + 45);  // "Cancel"
  OpenWithInput();
  EXPECT_EQ(Probes(), 2u);
}

// The answer to the typed address is selected and scrolled into sight, below
// the rows of more strangers than the list shows; once only, so that a later
// announcement leaves the player's own choice alone.
TEST_F(AddressDialog, TheAnswerToTheTypedAddressIsSelectedOnce) {
  seeker.Form->ShowGameList(true);
  dialog->IPEdit->Text.clear();
  for (char c : std::string("127.0.0.2")) seeker.Host->Type(c);
  seeker.Host->Key(VK_RETURN);
  OpenWithInput();
  ASSERT_EQ(Probes(), 1u);
  TListView& games = *seeker.Form->GameListView;
  const int strangers = games.VisibleRows() + 5;
  std::vector<std::unique_ptr<TRawPort>> ports;
  for (int i = 1; i <= strangers; ++i) {
    ports.push_back(std::make_unique<TRawPort>("127.0.3." + std::to_string(i), 11026));
    ASSERT_TRUE(ports.back()->SendTo("127.0.0.1", 11025, GameInfo("127.0.0.2", "S")));
  }
  ASSERT_TRUE(Within([&] { Pump(seeker); }, [&] { return games.ItemCount() == strangers; }));
  ASSERT_TRUE(target.SendTo("127.0.0.1", 11025, GameInfo("127.0.0.2", "Host")));
  ASSERT_TRUE(Within([&] { Pump(seeker); }, [&] { return games.ItemCount() == strangers + 1; }));
  EXPECT_EQ(games.ItemIndex, strangers);
  EXPECT_EQ(games.TopIndex, strangers + 1 - games.VisibleRows());

  seeker.Host->Click(kLeft + 20, 100);  // into the list
  seeker.Host->Key(VK_HOME);
  Pump(seeker);
  ASSERT_EQ(games.ItemIndex, 0);
  ASSERT_TRUE(target.SendTo("127.0.0.1", 11025, GameInfo("127.0.0.2", "Host again")));
  ASSERT_TRUE(Within([&] { Pump(seeker); }, [&] { return games.Item(strangers)->SubItems[0] == "Host again"; }));
  EXPECT_EQ(games.ItemIndex, 0);
  EXPECT_EQ(games.TopIndex, 0);
}

// Strangers fill the games list before the host answers the typed address:
// every address of the own /24 keeps its row, and the answer takes one too,
// beyond the /24 the row of the stranger listed longest. It is selected and
// scrolled into sight, and stays the typed host's when the strangers
// announce again.
TEST_F(AddressDialog, TheAnswerToTheTypedAddressTakesARowInAFullList) {
  TRawPort beyond("127.0.5.1", 11026);
  struct Case {
    TRawPort* host;
    WORD scroll;  // the key that moves the list away from where the answer's row comes
  };
  const Case cases[] = {{&target, VK_HOME}, {&beyond, VK_END}};
  seeker.Form->ShowGameList(true);
  TListView& games = *seeker.Form->GameListView;
  std::vector<Bytes> got;
  RecordDatagrams(seeker, got);
  TAnnouncers strangers;
  for (const Case& c : cases) {
    const std::string address = c.host->Udp.BindAddress;
    seeker.Form->ScanLanForGames();
    ASSERT_TRUE(strangers.Announce(seeker, got));
    seeker.Host->Click(kLeft + 20, 100);  // into the list
    seeker.Host->Key(c.scroll);
    Pump(seeker);
    dialog->IPEdit->Text.clear();
    for (char ch : address) seeker.Host->Type(ch);
    seeker.Host->Key(VK_RETURN);
    OpenWithInput();
    ASSERT_TRUE(AllSentArrived(seeker, {c.host}));  // the probe went out
    ASSERT_TRUE(c.host->SendTo("127.0.0.1", 11025, GameInfo(address, "Host")));
    const auto selected = [&] { return games.Item(games.ItemIndex); };
    ASSERT_TRUE(Within([&] { Pump(seeker); }, [&] { return selected() && selected()->Caption == address; }))
        << address << " is not selected";
    EXPECT_EQ(selected()->SubItems[0], "Host");
    EXPECT_TRUE(SelectionInSight(games)) << address;

    ASSERT_TRUE(strangers.Announce(seeker, got));
    EXPECT_EQ(selected()->Caption, address);
    EXPECT_EQ(selected()->SubItems[0], "Host") << "a stranger took the typed host's row";
    const std::set<std::string> listed = Listed(games);
    EXPECT_EQ(int(listed.size()), games.ItemCount()) << "an address holds two rows";
    for (const std::string& a : strangers.OfTheSlash24) EXPECT_EQ(listed.count(a), 1u) << a << " has no row";
  }
}

// Rows that reach the games list while the dialog is open are drawn behind
// it: the dialog looks the same before and after they came; once it closes,
// the list shows them where the dialog stood.
TEST_F(AddressDialog, StaysOverTheGamesListThatGrowsBehindIt) {
  seeker.Form->ShowGameList(true);
  seeker.Form->ScanLanForGames();  // as the list's screen does: the station listens from now on
  TListView& games = *seeker.Form->GameListView;
  const int rows = games.VisibleRows();
  std::vector<std::unique_ptr<TRawPort>> ports;
  for (int i = 1; i <= rows; ++i) ports.push_back(std::make_unique<TRawPort>("127.0.3." + std::to_string(i), 11026));
  std::vector<uint16_t> opened, grown;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  seeker.Host->OnWait = [&] {
    if (std::chrono::steady_clock::now() > deadline) {
      seeker.Host->Click(kLeft + 20, kTop + 45);  // gives up: "Cancel"
    } else if (opened.empty()) {
      opened = seeker.Host->LastFrame;
      for (auto& port : ports) port->SendTo("127.0.0.1", 11025, GameInfo("127.0.0.2", "Stranger"));
    } else if (grown.empty() && games.ItemCount() == rows) {
      grown = seeker.Host->LastFrame;
      seeker.Host->Click(kLeft + 20, kTop + 45);  // "Cancel"
    }
  };
  OpenWithInput();
  ASSERT_EQ(grown.size(), size_t(640 * 480)) << "the rows did not arrive while the dialog was open";
  const auto dialogArea = [](const std::vector<uint16_t>& frame) {
    std::vector<uint16_t> area;
    for (int y = kTop; y < kTop + 63; ++y)
      for (int x = kLeft; x < kLeft + 231; ++x) area.push_back(frame[size_t(y) * 640 + size_t(x)]);
    return area;
  };
  EXPECT_TRUE(dialogArea(grown) == dialogArea(opened)) << "the list was drawn over the dialog";

  Pump(seeker);
  const std::vector<uint16_t> closed = seeker.Host->LastFrame;
  games.Invalidate();
  Pump(seeker);
  EXPECT_TRUE(dialogArea(closed) == dialogArea(seeker.Host->LastFrame)) << "the list shows the rows it held before";
  EXPECT_FALSE(dialogArea(closed) == dialogArea(opened));
}

TEST_F(AddressDialog, HoverColoursTheLabelsAndThePanelResetsThem) {
  seeker.Host->Move(kLeft + 200, kTop + 45);  // onto "OK"
  seeker.Host->Key(VK_ESCAPE);                // does nothing in the dialog
  seeker.Host->Move(kLeft + 20, kTop + 45);   // on to "Cancel"
  seeker.Host->Click(kLeft + 20, kTop + 45);
  OpenWithInput();
  EXPECT_EQ(dialog->Label3.FontColor, 0xFFFF00u);
  EXPECT_EQ(dialog->Label2.FontColor, 0xFFFF00u);
  seeker.Host->Move(kLeft + 150, kTop + 50);  // the bare panel
  seeker.Host->Click(kLeft + 20, kTop + 45);
  seeker.Host->Move(kLeft + 150, kTop + 50);
  OpenWithInput();
  EXPECT_EQ(dialog->Label2.FontColor, 0x804000u);
  EXPECT_EQ(dialog->Label3.FontColor, 0x804000u);
}

// --- a game found by its address -------------------------------------------------

// A game opened beyond the joiner's /24 after strangers filled its games
// list: the player types its address, the game is selected, and the join
// seats the joiner in its lobby.
TEST(TypedAddress, FindsAndJoinsAGameOpenedAfterStrangersFilledTheList) {
  const std::string hostIP = "127.0.5.1";
  TLanGame lan(hostIP, "127.0.0.2");
  TGameStation& joiner = lan.joiner;
  TFormInput* dialog = nullptr;
  joiner.App().CreateForm(dialog);
  joiner.Form->FormInput = dialog;
  TLanGame::TypeName(lan.host, "Somchai");
  TLanGame::TypeName(joiner, "Malee");
  TLanGame::Button(joiner, 1), TLanGame::Button(joiner, 1);  // multiplayer, LAN games
  TAnnouncers strangers;
  ASSERT_TRUE(strangers.Announce(joiner, lan.joinerGot));
  TLanGame::Button(lan.host, 1), TLanGame::Button(lan.host, 1);  // multiplayer, LAN games
  TLanGame::Button(lan.host, 0), TLanGame::Button(lan.host, 0);  // open a game, open it as host

  joiner.Host->OnWait = [&] {  // in the address dialog
    for (size_t i = 0; i < dialog->IPEdit->Text.size(); ++i) joiner.Host->Key(VK_BACK);
    for (char c : hostIP) joiner.Host->Type(c);
    joiner.Host->Key(VK_RETURN);
    joiner.Host->OnWait = nullptr;
  };
  TLanGame::Button(joiner, 2);  // type an address
  ASSERT_TRUE(lan.PumpUntil([&] { return lan.host.Form->Lan->Answers.Pending() == 1; })) << "the typed probe";
  lan.host.Host->Clock += 1000;  // the answer waits a second
  const TListView& games = *joiner.Form->GameListView;
  ASSERT_TRUE(lan.PumpUntil([&] {
    const TListItem* row = games.Item(games.ItemIndex);
    return row && row->Caption == hostIP;
  })) << "the typed host's game is not selected";
  EXPECT_TRUE(SelectionInSight(games));
  TLanGame::Button(joiner, 1);  // join
  ASSERT_TRUE(lan.PumpUntil([&] {
    return joiner.Form->GameState == gsLobby && lan.host.Form->PlayerListBox->Items.Count() == 2;
  }));
  EXPECT_EQ(lan.host.Form->PlayerListBox->Items[1], "Malee");
}

}  // namespace
