// The lobby over TCP against a bare peer: messages cut from the stream by
// their lengths (two in one read, half of one), names that cannot spill,
// one joiner per game, and lobby messages taken only where they belong.
#include "LanFixture.h"
#include "Man.h"

namespace {

// The bytes a bare connection received so far.
Bytes TakeAll(TCustomWinSocket& s) {
  Bytes b(static_cast<size_t>(s.ReceiveLength()));
  s.ReceiveBuf(b.data(), int(b.size()));
  return b;
}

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
    Connect(joiner);
    ASSERT_TRUE(Until([&] { return got == Bytes{20}; }));
  }
  void Connect(TClientSocket& c) {
    c.BindAddress = "127.0.0.2";
    c.Address = "127.0.0.1";
    c.Port = 11024;
    c.Open();
  }
  bool Until(const std::function<bool()>& done) {
    return Within(
        [&] {
          Pump(host);
          joiner.Poll();
          if (joiner.Socket.Connected()) {
            const Bytes b = TakeAll(joiner.Socket);
            got.insert(got.end(), b.begin(), b.end());
          }
        },
        done);
  }
  void Send(const Bytes& b) { joiner.Socket.SendBuf(b.data(), int(b.size())); }
  void Drain() {
    Settle([&] { Until([] { return true; }); });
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

TEST_F(HostLobby, ANameLongerThanItsLengthByteDoesNotSpillAndASecondNameIsIgnored) {
  got.clear();
  Send(Cat({{18, 3, 'A', 'B', 'C', 'D', 'E'}, {18, 2, 'X', 'Y'}}));
  Drain();
  EXPECT_EQ(Players(), (std::vector<std::string>{"Host", "ABC"}));
  EXPECT_EQ(got, (Bytes{19, 'H', 'o', 's', 't', 0, 'A', 'B', 'C', 0}));
  Send({18, 2, 'X', 'Y'});
  Drain();
  EXPECT_EQ(Players().size(), 2u);
}

TEST_F(HostLobby, OneJoinerPerGameFurtherConnectionsAreClosed) {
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
  got.clear();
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

TEST_F(HostLobby, BytesOfNoKindOfTheHostAreDropped) {
  got.clear();
  Send(Cat({{20}, {19, 'x', 0, 'y', 0}, {99, 1, 2, 3}}));
  Drain();
  Send({18, 1, 'Z'});
  Drain();
  EXPECT_EQ(Players(), (std::vector<std::string>{"Host", "Z"}));
}

TEST_F(HostLobby, SendsToAJoinerThatLeftGoNowhereAndRaiseNoSignal) {
  host.Form->GameState = gsNetworkGame;
  joiner.Close();
  Drain();
  for (int i = 0; i < 50; ++i) {
    host.Form->SendSignalTellAnotherForCreateNewObject(4, 3, 3, 0);
    host.Form->SendSignalTellAnotherPlayerWhenCreateObjComplete(4, 0);
    Pump(host);
  }
  EXPECT_FALSE(host.Form->ClientSockets->Items(0)->Connected());
}

// A station that joins a bare server on 127.0.0.2 from the games list.
class JoinerLobby : public ::testing::Test {
 protected:
  void SetUp() override {
    server.BindAddress = "127.0.0.2";
    server.Port = 11024;
    server.OnAccept = [this](TServerSocket*, TCustomWinSocket* s) { link = s; };
    server.Open();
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
  bool Until(const std::function<bool()>& done) {
    return Within(
        [&] {
          Pump(me);
          server.Poll();
          if (link && link->Connected()) {
            const Bytes b = TakeAll(*link);
            got.insert(got.end(), b.begin(), b.end());
          }
        },
        done);
  }
  void Send(const Bytes& b) { link->SendBuf(b.data(), int(b.size())); }
  void Drain() {
    Settle([&] { Until([] { return true; }); });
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

TEST_F(JoinerLobby, AWelcomeOutsideTheGamesListChangesNothing) {
  me.Form->GameState = gsMainMenu;
  Send({20});
  Drain();
  EXPECT_EQ(me.Form->GameState, gsMainMenu);
  EXPECT_TRUE(got.empty());
}

TEST(LobbyName, ALongNameTravelsAsItsLengthByteSays) {
  TScratchDir dir;
  TGameStation me{false, "127.0.0.1"};
  me.Load();
  TServerSocket server;
  server.BindAddress = "127.0.0.2";
  server.Port = 11024;
  TCustomWinSocket* link = nullptr;
  server.OnAccept = [&](TServerSocket*, TCustomWinSocket* s) { link = s; };
  server.Open();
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
  ASSERT_TRUE(Within(
      [&] {
        Pump(me);
        server.Poll();
        const Bytes b = TakeAll(*link);
        got.insert(got.end(), b.begin(), b.end());
      },
      [&] { return got.size() >= 46; }));
  Settle([&] {
    Pump(me);
    server.Poll();
    const Bytes b = TakeAll(*link);
    got.insert(got.end(), b.begin(), b.end());
  });
  Bytes expected{18, 44};
  expected.insert(expected.end(), 44, 'n');
  EXPECT_EQ(got, expected);
}

}  // namespace
