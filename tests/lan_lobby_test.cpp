// The lobby over TCP against a bare peer: messages cut from the stream by
// their lengths (two in one read, half of one), names that cannot spill,
// one joiner per game, seated only by its name, and lobby messages taken
// only where they belong. Connections that are silent, send junk or close
// free their place; a game that loses its connection says so.
#include "net/LanLink.h"
#include "net/LanProtocol.h"
#include "net/Lobby.h"
#include "platform/TextRenderer.h"
#include "shell/MenuClicks.h"
#include "tests/LanFixture.h"
#include "world/Man.h"

namespace {

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A station that opened a game on 127.0.0.1 and waits in the lobby, and a
// bare joiner connecting from 127.0.0.2.
class HostLobby : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Load();
    host.Form->NetRole = nrHost;
    host.Form->SetUdpPeer(11026, "", 11025);
    host.Form->Player.Name = "Host";
    host.Form->ShowPlayerList(true);
    host.Form->ServerSocket1->SetActive(true);
    host.Form->GameState = gsLobby;
    joiner.OnRead = [this](TClientSocket*, TCustomWinSocket* s) { TakeInto(got, *s); };
    Connect(joiner);
    ASSERT_TRUE(Until([&] { return got == Bytes{20}; }));
  }
  void Connect(TClientSocket& c, const std::string& from = "127.0.0.2") { Dial(c, from, "127.0.0.1", 11024); }
  // Pumps the host and takes what the joiner receives, also the bytes just
  // before a close, until done() holds.
  bool Until(const std::function<bool()>& done) {
    return Within(
        [&] {
          Pump(host);
          joiner.Poll();
        },
        done);
  }
  void Send(const Bytes& b) { joiner.Socket.SendBuf(b.data(), int(b.size())); }
  // Until the host has taken every byte the joiner sent, and the joiner every
  // byte the host sent back.
  void Drain() {
    ASSERT_TRUE(Until([&] {
      for (int i = 0; i < host.Form->ServerSocket1->Socket.ActiveConnections(); ++i)
        if (host.Form->ServerSocket1->Socket.Connections(i)->InTransit() != 0) return false;
      return joiner.Socket.InTransit() == 0;
    })) << "bytes still under way";
  }
  // Whether the host holds a connection from the address open.
  bool Holds(const std::string& address) {
    for (int i = 0; i < host.Form->ServerSocket1->Socket.ActiveConnections(); ++i)
      if (host.Form->ServerSocket1->Socket.Connections(i)->RemoteAddress() == address) return true;
    return false;
  }
  // Until the host welcomed or closed every connection of the storm.
  bool Answered(const std::vector<std::unique_ptr<TClientSocket>>& storm) {
    return Until([&] {
      bool all = true;
      for (auto& c : storm) {
        c->Poll();
        all = all && (c->Socket.ReceiveLength() > 0 || !c->Active());
      }
      return all;
    });
  }
  // The joiner names itself and gets the player list.
  void Seat() {
    got.clear();
    Send({18, 1, 'J'});
    ASSERT_TRUE(Until([&] { return got == (Bytes{19, 'H', 'o', 's', 't', 0, 'J', 0}); }));
    got.clear();
  }
  bool Logged(const std::string& line) {
    for (int i = 0; i < host.Form->Log->Count(); ++i)
      if ((*host.Form->Log)[i] == line) return true;
    return false;
  }
  std::vector<std::string> Players() {
    std::vector<std::string> names;
    for (int i = 0; i < host.Form->PlayerListBox->Items.Count(); ++i)
      names.push_back(host.Form->PlayerListBox->Items[i]);
    return names;
  }

  TScratchDir dir;
  TGameStation host{false, "127.0.0.1"};
  TClientSocket joiner;
  Bytes got;
};

TEST_F(HostLobby, ANameInTwoHalvesIsListedOnceWhole) {
  got.clear();
  Send({18, 5, 'M', 'a'});
  Drain();
  EXPECT_EQ(Players().size(), 1u);
  Send({'l', 'e', 'e'});
  ASSERT_TRUE(Until([&] { return !got.empty(); }));
  EXPECT_EQ(Players(), (std::vector<std::string>{"Host", "Malee"}));
  EXPECT_EQ(got, (Bytes{19, 'H', 'o', 's', 't', 0, 'M', 'a', 'l', 'e', 'e', 0}));
}

TEST_F(HostLobby, ASecondNameIsIgnoredAndBytesBeyondANamesLengthCloseTheConnection) {
  got.clear();
  Send(Cat({{18, 3, 'A', 'B', 'C'}, {18, 2, 'X', 'Y'}}));
  ASSERT_TRUE(Until([&] { return got.size() == 10; }));
  Drain();
  EXPECT_EQ(Players(), (std::vector<std::string>{"Host", "ABC"}));
  EXPECT_EQ(got, (Bytes{19, 'H', 'o', 's', 't', 0, 'A', 'B', 'C', 0}));
  Send({'D', 'E'});  // no message begins with 'D'
  ASSERT_TRUE(Until([&] { return Players().size() == 1; }));
  EXPECT_TRUE(Logged("Closed the joiner's connection: it sent kind 68"));
}

TEST_F(HostLobby, OneJoinerPerGameFurtherConnectionsAreClosed) {
  Seat();
  TClientSocket second;
  Connect(second);
  ASSERT_TRUE(Until([&] {
    second.Poll();
    return !second.Active();
  }));
  EXPECT_EQ(host.Form->ClientSockets->Count(), 1);
  EXPECT_EQ(host.Form->NMUDP1->RemoteHost, "127.0.0.2");  // game datagrams go to the joiner
}

TEST_F(HostLobby, ReadyBeginsTheGameOnlyAfterTheStartAndOnlyOnce) {
  Seat();
  Send({23});  // ready before any start
  Drain();
  EXPECT_EQ(host.Form->GameState, gsLobby);
  host.Form->SetupLanMap();
  host.Form->SendStartToClients();
  ASSERT_TRUE(Until([&] { return got == Bytes{22}; }));
  Send(Cat({{23}, {23}}));  // two readies in one read
  ASSERT_TRUE(Until([&] { return got.size() >= 2; }));
  Drain();
  EXPECT_EQ(got, (Bytes{22, 21}));
  EXPECT_EQ(host.Form->GameState, gsNetworkGame);
  EXPECT_EQ(host.Form->Men->Count(), 8);
  // A construction message of the game, split over two reads.
  Send({27, 9, 0, 0, 0, 16});
  Drain();
  EXPECT_EQ(host.Form->TrainHouses->Count(), 0);
  Send({0, 0, 0, 14, 1});
  ASSERT_TRUE(Until([&] { return host.Form->TrainHouses->Count() == 1; }));
  EXPECT_EQ(host.Form->TrainHouses->Items(0)->State, tsBuilding);
}

TEST_F(HostLobby, ConnectionsHoldNoPlaceUntilTheirNameAndSilentOrJunkOnesAreClosed) {
  TClientSocket closing, silent, junk;
  Connect(closing, "127.0.0.3");
  Connect(silent, "127.0.0.3");
  Connect(junk, "127.0.0.4");
  ASSERT_TRUE(Until([&] {
    for (TClientSocket* c : {&closing, &silent, &junk}) c->Poll();
    return closing.Socket.ReceiveLength() && silent.Socket.ReceiveLength() && junk.Socket.ReceiveLength();
  }));
  closing.Close();
  // Junk closes its connection at once, whatever valid bytes follow it.
  junk.Socket.SendBuf(Bytes{99, 18, 1, 'X'}.data(), 4);
  ASSERT_TRUE(Until([&] {
    junk.Poll();
    return !junk.Active();
  }));
  EXPECT_TRUE(Logged("Closed a lobby connection that sent kind 99 before a name"));
  EXPECT_EQ(Players(), (std::vector<std::string>{"Host"}));

  Seat();  // the first connection, welcomed at set-up, names the joiner
  EXPECT_EQ(host.Form->ClientSockets->Count(), 1);
  EXPECT_EQ(host.Form->NMUDP1->RemoteHost, "127.0.0.2");
  // The silent one was closed when the joiner took the place.
  ASSERT_TRUE(Until([&] {
    silent.Poll();
    return !silent.Active();
  }));
}

TEST_F(HostLobby, ASilentConnectionIsClosedAfterItsTimeOnTheClock) {
  Drain();
  host.Host->Clock += CallerTimeout - 1;
  Drain();
  EXPECT_TRUE(Holds("127.0.0.2"));
  EXPECT_TRUE(joiner.Active());
  host.Host->Clock += 1;
  ASSERT_TRUE(Until([&] { return !joiner.Active(); }));
  EXPECT_TRUE(Logged("Closed a lobby connection that sent no name in time"));
  // A connection made afterwards is welcomed and seated.
  Connect(joiner);
  ASSERT_TRUE(Until([&] { return got == Bytes{20, 20}; }));
  Seat();
}

TEST_F(HostLobby, AConnectionStormFromOneAddressNeverKeepsTheJoinerOut) {
  std::vector<std::unique_ptr<TClientSocket>> storm;
  for (int i = 0; i < 20; ++i) {
    storm.push_back(std::make_unique<TClientSocket>());
    Connect(*storm.back(), "127.0.0.3");
    Until([&] { return true; });
  }
  ASSERT_TRUE(Answered(storm));
  Drain();
  Seat();
  EXPECT_EQ(Players(), (std::vector<std::string>{"Host", "J"}));
}

// A storm of silent connections from many addresses cannot push out a joiner
// that names itself within its grace: past the places there are, new
// connections are refused. Once the grace is over the oldest waiting
// connection gives way to a new one, and that one can name the joiner.
TEST_F(HostLobby, AStormFromManyAddressesPushesOutNoJoinerWithinItsGrace) {
  std::vector<std::unique_ptr<TClientSocket>> storm;
  auto welcomed = [](TClientSocket& c) { return c.Socket.ReceiveLength() > 0; };
  auto connectStorm = [&](size_t count) {
    for (size_t i = 0; i < count; ++i) {
      storm.push_back(std::make_unique<TClientSocket>());
      Connect(*storm.back(), "127.0.4." + std::to_string(storm.size() / MaxCallersPerAddress + 1));
    }
    ASSERT_TRUE(Answered(storm));
  };
  connectStorm(MaxCallers + 20);  // the joiner waits already: all but 21 find a place
  size_t refused = 0;
  for (auto& c : storm) refused += !c->Active();
  EXPECT_EQ(refused, 21u);
  Drain();
  EXPECT_TRUE(Holds("127.0.0.2"));
  EXPECT_TRUE(joiner.Active());

  host.Host->Clock += CallerGrace;
  connectStorm(1);
  EXPECT_TRUE(welcomed(*storm.back()));
  ASSERT_TRUE(Until([&] { return !joiner.Active(); }));  // the oldest gave way
  EXPECT_TRUE(storm[0]->Active());
  storm.back()->Socket.SendBuf(Bytes{18, 1, 'S'}.data(), 3);
  ASSERT_TRUE(Until([&] { return Players().size() == 2; }));
  EXPECT_EQ(Players(), (std::vector<std::string>{"Host", "S"}));
}

// A storm makes the rate limit of other stations' texts follow more texts
// than it can: 255 connections, each closed for another kind than a name,
// then a stranger's datagrams of a sixth kind. The lobby's own events are
// written all the same, and the log's last line says how many events the
// rate limit could not follow and that this is why no line counts them.
TEST_F(HostLobby, AStormOfTextsLeavesOutNoneOfTheLobbysOwnLinesAndTheLogSaysWhatItLeftOut) {
  Bytes kinds;
  for (int kind = 0; kind <= UINT8_MAX; ++kind)
    if (kind != nkPlayerName) kinds.push_back(uint8_t(kind));
  std::vector<std::unique_ptr<TClientSocket>> storm;
  for (size_t i = 0; i < kinds.size(); ++i) {
    storm.push_back(std::make_unique<TClientSocket>());
    Connect(*storm.back(), "127.0.5." + std::to_string(i / MaxCallersPerAddress + 1));
  }
  ASSERT_TRUE(Answered(storm));
  for (size_t i = 0; i < kinds.size(); ++i) storm[i]->Socket.SendBuf(&kinds[i], 1);
  ASSERT_TRUE(Until([&] {
    for (auto& c : storm) c->Poll();
    return std::none_of(storm.begin(), storm.end(), [](auto& c) { return c->Active(); });
  }));
  // Kind 99 is the 256th text; the five kinds of game datagrams find no place.
  TRawPort stranger("127.0.0.3", 11025);
  std::vector<Bytes> got;
  RecordDatagrams(host, got);
  for (uint8_t kind : {99, 24, 25, 26, 30, 31}) ASSERT_TRUE(stranger.SendTo("127.0.0.1", 11026, Bytes{kind}));
  ASSERT_TRUE(MarkInto(host, got, {&stranger}, 11026));

  Seat();
  joiner.Close();
  ASSERT_TRUE(Until([&] { return Players().size() == 1; }));
  EXPECT_TRUE(Logged("A joiner took its place in the lobby"));
  EXPECT_TRUE(Logged("The joiner left the lobby"));
  EXPECT_TRUE(Logged("Closed a lobby connection that sent kind 255 before a name"));

  host.App().DestroyForms();  // the program ends: the log is written
  const std::string file = ReadFile("log.txt");
  const std::string last =
      "5 more events of other stations were left out: they caused too many different texts at once to count "
      "each\r\n";
  ASSERT_GE(file.size(), last.size());
  EXPECT_EQ(file.substr(file.size() - last.size()), last);
}

TEST_F(HostLobby, AJoinerThatLeavesIsUnlistedAndComesBack) {
  Seat();
  joiner.Close();
  ASSERT_TRUE(Until([&] { return Players().size() == 1; }));
  EXPECT_EQ(host.Form->ClientSockets->Count(), 0);
  EXPECT_TRUE(Logged("The joiner left the lobby"));

  Connect(joiner);
  ASSERT_TRUE(Until([&] { return got == Bytes{20}; }));
  Seat();
  EXPECT_EQ(Players(), (std::vector<std::string>{"Host", "J"}));
  EXPECT_EQ(host.Form->ClientSockets->Count(), 1);
}

TEST_F(HostLobby, JunkFromTheJoinerClosesItAfterTheValidMessagesBeforeIt) {
  Seat();
  host.Form->SetupLanMap();
  host.Form->SendStartToClients();
  ASSERT_TRUE(Until([&] { return got == Bytes{22}; }));
  got.clear();
  Send(Cat({{23}, {99, 23}}));
  ASSERT_TRUE(Until([&] { return !joiner.Active(); }));
  EXPECT_EQ(host.Form->GameState, gsNetworkGame);  // the ready before the junk began the game
  EXPECT_TRUE(Logged("Closed the joiner's connection: it sent kind 99"));
  EXPECT_TRUE(Logged(ConnectionLostText));
}

TEST_F(HostLobby, AConnectionBrokenInTheGameIsSaidOnTheStatusLineAndInTheLog) {
  Seat();
  host.Form->GameState = gsNetworkGame;
  host.Form->Lan->Lobby.Begun = true;
  joiner.Close();
  ASSERT_TRUE(Until([&] { return Logged(ConnectionLostText); }));
  EXPECT_EQ(host.Form->StatusMessage.Text, ConnectionLostText);
  EXPECT_EQ(host.Form->ClientSockets->Count(), 0);
  for (int i = 0; i < 10; ++i) {  // sends of the game go nowhere
    host.Form->SendSignalTellAnotherForCreateNewObject(4, 3, 3, 0);
    Pump(host);
  }
  // No one joins a game in progress.
  Connect(joiner);
  ASSERT_TRUE(Until([&] {
    joiner.Poll();
    return !joiner.Active();
  }));
  EXPECT_TRUE(got.empty());
}

TEST_F(HostLobby, OpeningANewGameStartsFromAnEmptyLobby) {
  Seat();
  host.Form->GameState = gsHostSetup;
  HostSetupClick(*host.Form, 0);
  EXPECT_EQ(host.Form->GameState, gsLobby);
  EXPECT_EQ(Players(), (std::vector<std::string>{host.Form->Player.Name}));
  ASSERT_TRUE(Until([&] { return !joiner.Active(); }));
  Connect(joiner);
  ASSERT_TRUE(Until([&] { return got == Bytes{20}; }));
}

// A station that joins a bare server on 127.0.0.2 from the games list.
class JoinerLobby : public ::testing::Test {
 protected:
  void SetUp() override {
    server.OnAccept = [this](TServerSocket*, TCustomWinSocket* s) { link = s; };
    server.OnClientRead = [this](TServerSocket*, TCustomWinSocket* s) {
      if (s == link) TakeInto(got, *s);
    };
    server.OnClientDisconnect = [this](TServerSocket*, TCustomWinSocket* s) {
      if (s == link) link = nullptr;
    };
    Listen(server, "127.0.0.2", 11024);
    me.Load();
    me.Form->Player.Name = "";
    me.Form->NameEdit->Text = "Malee";
    me.Form->GameState = gsLanGames;
    me.Form->ShowGameList(true);
    me.Form->NetRole = nrJoiner;
    me.Form->ClientSocket1->Address = "127.0.0.2";
    me.Form->ClientSocket1->SetActive(true);
    ASSERT_TRUE(Until([&] { return link != nullptr; }));
  }
  // Pumps the station and takes what the server receives, also the bytes
  // just before a close, until done() holds.
  bool Until(const std::function<bool()>& done) {
    return Within(
        [&] {
          Pump(me);
          server.Poll();
        },
        done);
  }
  void Send(const Bytes& b) { link->SendBuf(b.data(), int(b.size())); }
  // Until the station has taken every byte the server sent, and the server
  // every byte the station sent back.
  void Drain() {
    ASSERT_TRUE(Until([&] {
      return me.Form->ClientSocket1->Socket.InTransit() == 0 && (!link || link->InTransit() == 0);
    })) << "bytes still under way";
  }
  std::vector<std::string> Players() {
    std::vector<std::string> names;
    for (int i = 0; i < me.Form->PlayerListBox->Items.Count(); ++i)
      names.push_back(me.Form->PlayerListBox->Items[i]);
    return names;
  }

  TScratchDir dir;
  TGameStation me{false, "127.0.0.1"};
  TServerSocket server;
  TCustomWinSocket* link = nullptr;
  Bytes got;
};

TEST_F(JoinerLobby, WelcomeAndListInOneReadThenTheHandshake) {
  Send(Cat({{20}, {19, 'S', 'o', 'm', 0, 'M', 'a', 'l', 'e', 'e', 0}}));
  ASSERT_TRUE(Until([&] { return me.Form->GameState == gsLobby && Players().size() == 2; }));
  EXPECT_EQ(Players(), (std::vector<std::string>{"Som", "Malee"}));
  EXPECT_EQ(got, (Bytes{18, 5, 'M', 'a', 'l', 'e', 'e'}));

  got.clear();
  Send(Cat({{22}, {22}}));  // a second start answers ready but builds nothing again
  ASSERT_TRUE(Until([&] { return got.size() == 2; }));
  EXPECT_EQ(got, (Bytes{23, 23}));
  EXPECT_EQ(me.Form->Men->Count(), 8);
  EXPECT_EQ(me.Form->Lumber, 100);

  Send({21});
  ASSERT_TRUE(Until([&] { return me.Form->GameState == gsNetworkGame; }));
  EXPECT_EQ(me.Form->MyPlayer, 1);
  me.Form->Lumber = 40;
  Send(Cat({{20}, {22}, {21}}));  // welcome, start and begin again: nothing changes
  Drain();
  EXPECT_EQ(me.Form->GameState, gsNetworkGame);
  EXPECT_EQ(me.Form->Lumber, 40);
  EXPECT_TRUE(got == (Bytes{23, 23}));  // no ready for a start in the game
}

TEST_F(JoinerLobby, APlayerListInTwoHalvesAndBeforeTheWelcome) {
  Send({19, 'E', 'v', 'e', 0, 'X', 0});  // not welcomed yet: ignored
  Drain();
  EXPECT_EQ(me.Form->GameState, gsLanGames);
  Send({20});
  ASSERT_TRUE(Until([&] { return me.Form->GameState == gsLobby; }));
  Send({19, 'S', 'o', 'm', 0, 'M', 'a'});
  Drain();
  EXPECT_EQ(Players(), (std::vector<std::string>{"Malee"}));  // its own line until the list
  Send({'l', 'e', 'e', 0});
  ASSERT_TRUE(Until([&] { return Players().size() == 2; }));
  EXPECT_EQ(Players(), (std::vector<std::string>{"Som", "Malee"}));
}

TEST_F(JoinerLobby, ALongPlayerListKeepsBoundedNamesAndIsDrawnWithBoundedMeasuring) {
  Send({20});
  ASSERT_TRUE(Until([&] { return me.Form->GameState == gsLobby; }));
  Bytes list{19};
  list.insert(list.end(), 60000, 'x');
  list.push_back(0);
  list.insert(list.end(), {'B', 0});
  TTextRenderer& text = me.Station->Text();
  const size_t before = text.MeasuredBytes();
  Send(list);
  ASSERT_TRUE(Until([&] { return Players().size() == 2 && Players()[1] == "B"; }));
  EXPECT_EQ(Players()[0], std::string(255, 'x'));
  // The pass that took the list in drew it, each name measured a bounded number of times.
  EXPECT_GT(text.MeasuredBytes(), before);
  EXPECT_LE(text.MeasuredBytes() - before, 2u * 16u * 255u);
}

TEST_F(JoinerLobby, AWelcomeOutsideTheGamesListChangesNothing) {
  me.Form->GameState = gsMainMenu;
  Send({20});
  Drain();
  EXPECT_EQ(me.Form->GameState, gsMainMenu);
  EXPECT_TRUE(got.empty());
}

TEST_F(JoinerLobby, AHostThatClosesTheLobbySendsTheJoinerBackAndItJoinsAgain) {
  Send({20});
  ASSERT_TRUE(Until([&] { return me.Form->GameState == gsLobby; }));
  link->Close();
  ASSERT_TRUE(Until([&] { return me.Form->GameState == gsLanGames && !link; }));
  EXPECT_FALSE(me.Form->ClientSocket1->Active());
  got.clear();
  TListItem* row = me.Form->GameListView->AddItem();
  row->Caption = "127.0.0.2";
  me.Form->GameListView->ItemIndex = 0;
  LanMenuClick(*me.Form, 1);  // join
  ASSERT_TRUE(Until([&] { return link != nullptr; }));
  Send({20});
  ASSERT_TRUE(Until([&] { return me.Form->GameState == gsLobby && got.size() == 7; }));
  EXPECT_EQ(got, (Bytes{18, 5, 'M', 'a', 'l', 'e', 'e'}));
}

// The joiner closes a lobby whose host sent junk, and its log says that,
// not that the host closed it.
TEST_F(JoinerLobby, JunkFromTheHostInTheLobbyIsLoggedAsTheReasonTheJoinerLeft) {
  Send({20});
  ASSERT_TRUE(Until([&] { return me.Form->GameState == gsLobby; }));
  Send({99});
  ASSERT_TRUE(Until([&] { return me.Form->GameState == gsLanGames && !link; }));
  const TGameLog& log = *me.Form->Log;
  ASSERT_GE(log.Count(), 1);
  EXPECT_EQ(log[log.Count() - 1], "Closed the connection to the host: it sent kind 99");
  for (int i = 0; i < log.Count(); ++i) EXPECT_NE(log[i], "The host closed the lobby");
}

TEST_F(JoinerLobby, JunkOrABrokenConnectionInTheGameIsSaidOnTheStatusLineAndInTheLog) {
  Send(Cat({{20}, {22}, {21}}));
  ASSERT_TRUE(Until([&] { return me.Form->GameState == gsNetworkGame; }));
  Send({99, 27});
  ASSERT_TRUE(Until([&] { return !me.Form->ClientSocket1->Active(); }));
  Drain();
  EXPECT_EQ(me.Form->StatusMessage.Text, ConnectionLostText);
  int lost = 0;
  for (int i = 0; i < me.Form->Log->Count(); ++i) lost += (*me.Form->Log)[i] == ConnectionLostText;
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(me.Form->GameState, gsNetworkGame);  // the game goes on alone
}

TEST(LobbyName, ALongNameTravelsAsItsLengthByteSays) {
  TScratchDir dir;
  TGameStation me{false, "127.0.0.1"};
  me.Load();
  TServerSocket server;
  TCustomWinSocket* link = nullptr;
  server.OnAccept = [&](TServerSocket*, TCustomWinSocket* s) { link = s; };
  Listen(server, "127.0.0.2", 11024);
  me.Form->NetRole = nrJoiner;
  me.Form->ClientSocket1->Address = "127.0.0.2";
  me.Form->ClientSocket1->SetActive(true);
  ASSERT_TRUE(Within(
      [&] {
        Pump(me);
        server.Poll();
      },
      [&] { return link && me.Form->ClientSocket1->Socket.Connected(); }));
  me.Form->NameEdit->Text = std::string(300, 'n');
  me.Form->SendPlayerName();
  Bytes got;
  auto take = [&] {
    Pump(me);
    server.Poll();
    TakeInto(got, *link);
  };
  ASSERT_TRUE(Within(take, [&] { return got.size() >= 46; }));
  ASSERT_TRUE(Within(take, [&] { return link->InTransit() == 0 && me.Form->ClientSocket1->Socket.InTransit() == 0; }));
  Bytes expected{18, 44};
  expected.insert(expected.end(), 44, 'n');
  EXPECT_EQ(got, expected);
}

}  // namespace
