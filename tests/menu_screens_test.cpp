// The screen graph: every button of every menu screen with the state it
// leads to, the controls each screen shows, and screen changes that meet an
// error on the way.
#include <algorithm>
#include <fstream>
#include "platform/Sockets.h"
#include "tests/kit/Loopback.h"
#include "shell/MenuClicks.h"
#include "shell/MenuScreens.h"
#include "tests/menu_fixture.h"

namespace {

enum TShown : int { kNone = 0, kName = 1, kGames = 2, kMaps = 4, kPlayers = 8 };

int Shown(TFormMain& form) {
  return (form.NameEdit->Visible ? kName : 0) | (form.GameListView->Visible ? kGames : 0) |
         (form.MapListBox->Visible ? kMaps : 0) | (form.PlayerListBox->Visible ? kPlayers : 0);
}

int Slides(TTestHost& host) { return int(std::count(host.Sleeps.begin(), host.Sleeps.end(), 100u)); }

TEST(MenuScreens, AWalkOverEveryButtonEndsWhereTheGraphSays) {
  TMenuStation m("127.0.6.31");
  struct {
    int Button;
    uint8_t State;
    int Shown;
    int Slides;
  } const walk[] = {
      {0, gsSinglePlayerMenu, kNone, 1},
      {1, gsSinglePlayerMenu, kNone, 0},  // no action
      {2, gsSinglePlayerMenu, kNone, 0},  // no action
      {3, gsMainMenu, kNone, 1},
      {3, gsMainMenu, kNone, 0},  // no action
      {1, gsMultiPlayerMenu, kNone, 1},
      {0, gsMultiPlayerMenu, kNone, 0},  // no action
      {1, gsLanGames, kGames, 1},
      {3, gsLanGames, kGames, 0},  // search again
      {1, gsLanGames, kGames, 0},  // join without a selected game
      {0, gsHostSetup, kMaps, 1},
      {0, gsLobby, kPlayers, 1},   // open the game as host
      {0, gsLobby, kPlayers, 0},   // start: waits for the joiner's answer
      {1, gsHostSetup, kMaps, 1},  // the lobby's player list goes with the lobby
      {1, gsLanGames, kGames, 1},
      {4, gsMultiPlayerMenu, kNone, 1},
      {2, gsMainMenu, kNone, 1},
      {2, gsPlayerName, kName, 1},
      {0, gsPlayerName, kName, 0},  // keeps the name
      {1, gsMainMenu, kNone, 1},
  };
  for (const auto& step : walk) {
    const uint8_t from = m.Form().GameState;
    m.Host().Sleeps.clear();
    m.ClickButton(step.Button);
    SCOPED_TRACE(testing::Message() << "state " << int(from) << " button " << step.Button);
    EXPECT_EQ(m.Form().GameState, step.State);
    EXPECT_EQ(Shown(m.Form()), step.Shown);
    EXPECT_EQ(Slides(m.Host()), step.Slides);
    EXPECT_EQ(m.Form().GameLoopRunning, 1);
  }
  ASSERT_EQ(m.Host().Boxes.size(), 1u);
  EXPECT_EQ(m.Host().Boxes[0].Text, "Invalid Server");
  EXPECT_EQ(m.Host().Boxes[0].Caption, "Talvo Game");
  EXPECT_EQ(m.Form().NetRole, nrHost);
  EXPECT_FALSE(m.S().App().Terminated());

  m.ClickButton(4);  // quit
  EXPECT_EQ(m.Form().GameLoopRunning, 0);
  EXPECT_TRUE(m.S().App().Terminated());
}

// Into the lobby as host, through the LAN list and the host set-up.
void ToLobby(TMenuStation& m) {
  for (int button : {1, 1, 0, 0}) m.ClickButton(button);
  ASSERT_EQ(m.Form().GameState, gsLobby);
}

TEST(MenuScreens, AJoinersBackFromTheLobbySlidesTwiceToTheGamesList) {
  TMenuStation m("127.0.6.32");
  ToLobby(m);
  m.Form().NetRole = nrJoiner;
  const int men = m.Form().Men->Count();
  m.ClickButton(0);  // start: only the host starts
  EXPECT_EQ(m.Form().GameState, gsLobby);
  EXPECT_EQ(m.Form().Men->Count(), men);
  m.Host().Sleeps.clear();
  m.ClickButton(1);
  EXPECT_EQ(Slides(m.Host()), 2);
  EXPECT_EQ(m.Form().GameState, gsLanGames);
  EXPECT_EQ(Shown(m.Form()), kGames);
}

// The screen right of the buttons, where the lists lie, as last shown.
std::vector<uint16_t> ListSide(TGameStation& s) {
  std::vector<uint16_t> shown;
  for (int y = 0; y < 480; ++y)
    for (int x = kButtonLeft + kButtonWidth + 1; x < 640; ++x) shown.push_back(s.Shown(x, y));
  return shown;
}

// Right of the games list the LAN screen shows its background picture.
int BackgroundMissedRightOfTheGamesList(TMenuStation& m) {
  const TListView& games = *m.Form().GameListView;
  int missed = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = games.Left + games.Width; x < 640; ++x)
      missed += m.S().Shown(x, y) != m.Form().lpDDSBG1Bit->Pixel(x, y);
  return missed;
}

// Back from the lobby, each screen shows what it showed on the way in: the
// host set-up its map list, the games list nothing beside the list, also
// after a new search. The addresses are a /24 of their own: no lobby of
// another test answers the searches.
TEST(MenuScreens, EachLanScreenShowsItsOwnListsAndNothingLeftOver) {
  for (const uint8_t role : {nrHost, nrJoiner}) {
    SCOPED_TRACE(role == nrHost ? "host" : "joiner");
    TMenuStation m(role == nrHost ? "127.0.7.1" : "127.0.7.2");
    for (int button : {1, 1}) m.ClickButton(button);
    const std::vector<uint16_t> games = ListSide(m.S());
    EXPECT_EQ(BackgroundMissedRightOfTheGamesList(m), 0);
    m.ClickButton(0);
    const std::vector<uint16_t> setup = ListSide(m.S());
    m.ClickButton(0);
    ASSERT_EQ(m.Form().GameState, gsLobby);
    m.Form().NetRole = role;
    m.ClickButton(1);  // back: the host to its set-up, a joiner on to the games list
    if (role == nrHost) {
      ASSERT_EQ(m.Form().GameState, gsHostSetup);
      EXPECT_TRUE(ListSide(m.S()) == setup) << "the host set-up shows another list";
      m.ClickButton(1);
    }
    ASSERT_EQ(m.Form().GameState, gsLanGames);
    EXPECT_EQ(BackgroundMissedRightOfTheGamesList(m), 0);
    EXPECT_TRUE(ListSide(m.S()) == games) << "the games list screen shows more than on the way in";
    m.ClickButton(3);  // search again
    EXPECT_EQ(BackgroundMissedRightOfTheGamesList(m), 0);
    EXPECT_TRUE(ListSide(m.S()) == games);
  }
}

TEST(MenuScreens, AMissingMapListIsShownEmptyAndTheScreenChangeCompletes) {
  TMenuStation m("127.0.6.33");
  fs::remove("maplist.txt");
  for (int button : {1, 1, 0}) m.ClickButton(button);
  EXPECT_EQ(m.Form().GameState, gsHostSetup);
  EXPECT_TRUE(m.Form().MapListBox->Visible);
  EXPECT_EQ(m.Form().MapListBox->Items.Count(), 0);
  EXPECT_TRUE(m.Host().Boxes.empty());
  m.ClickButton(0);  // and on into the lobby
  EXPECT_EQ(m.Form().GameState, gsLobby);
}

TEST(MenuScreens, TheMapListShowsTheFileLineByLine) {
  TMenuStation m("127.0.6.34");
  fs::remove("maplist.txt");  // the link to the generated file
  std::ofstream("maplist.txt", std::ios::binary) << "Basic Train\r\nRiver\r\n";
  for (int button : {1, 1, 0}) m.ClickButton(button);
  ASSERT_EQ(m.Form().MapListBox->Items.Count(), 2);
  EXPECT_EQ(m.Form().MapListBox->Items[0], "Basic Train");
  EXPECT_EQ(m.Form().MapListBox->Items[1], "River");
}

TEST(MenuScreens, AServerThatCannotListenIsReportedAndTheLobbyStillOpens) {
  TMenuStation m("127.0.6.35");
  if (!m.Form().ServerSocket1) GTEST_SKIP() << "the form has no socket components yet";
  TServerSocket holder;  // someone already listens on the game port of this address
  Listen(holder, "127.0.6.35", 11024);
  ASSERT_TRUE(holder.Active());
  ToLobby(m);
  ASSERT_EQ(m.Host().Boxes.size(), 1u);
  EXPECT_EQ(m.Host().Boxes[0].Caption, "Talvo Game");
  EXPECT_FALSE(m.Form().ServerSocket1->Active());
  EXPECT_EQ(m.Form().NetRole, nrHost);
  ASSERT_EQ(m.Form().PlayerListBox->Items.Count(), 1);
  EXPECT_EQ(m.Form().PlayerListBox->Items[0], "Player");
  EXPECT_EQ(Shown(m.Form()), kPlayers);
}

TEST(MenuScreens, OpeningAGameListensAndTakesTheNameFromTheEdit) {
  TMenuStation m("127.0.6.36");
  if (!m.Form().ServerSocket1) GTEST_SKIP() << "the form has no socket components yet";
  m.Form().NameEdit->Text = "Somchai";
  ToLobby(m);
  EXPECT_TRUE(m.Host().Boxes.empty());
  EXPECT_TRUE(m.Form().ServerSocket1->Active());
  EXPECT_EQ(m.Form().NMUDP1->LocalPort, 11026);
  EXPECT_EQ(m.Form().NMUDP1->RemotePort, 11025);
  EXPECT_EQ(m.Form().Player.Name, "Somchai");
  EXPECT_EQ(m.Form().Player.HostIP, "127.0.6.36");
  EXPECT_EQ(m.Form().PlayerListBox->Items[0], "Somchai");
}

TEST(MenuScreens, AJoinTakesOnlyASelectedRowWithANumericAddress) {
  TMenuStation m("127.0.6.37");
  if (!m.Form().ClientSocket1) GTEST_SKIP() << "the form has no socket components yet";
  for (int button : {1, 1}) m.ClickButton(button);
  ASSERT_EQ(m.Form().GameState, gsLanGames);
  TListView& games = *m.Form().GameListView;
  const char* const refused[] = {"", "10.0.0", "a.b.c.d", "1.2.3.4.5", "1..2.3"};
  for (const char* address : refused) {
    games.ClearItems();
    games.AddItem()->Caption = address;
    games.ItemIndex = 0;
    m.Host().Boxes.clear();
    m.ClickButton(1);
    ASSERT_EQ(m.Host().Boxes.size(), 1u) << address;
    EXPECT_EQ(m.Host().Boxes[0].Text, "Invalid Address of server, you must select what server to join");
    EXPECT_EQ(m.Form().NetRole, nrNone) << address;
    EXPECT_FALSE(m.Form().ClientSocket1->Active()) << address;
  }
  games.ClearItems();
  games.AddItem()->Caption = "127.0.6.99";
  games.ItemIndex = 0;
  m.Host().Boxes.clear();
  m.ClickButton(1);
  EXPECT_TRUE(m.Host().Boxes.empty());
  EXPECT_EQ(m.Form().NetRole, nrJoiner);
  EXPECT_EQ(m.Form().ClientSocket1->Address, "127.0.6.99");
  EXPECT_EQ(m.Form().NMUDP1->RemoteHost, "127.0.6.99");
  EXPECT_EQ(m.Form().GameState, gsLanGames);  // the lobby follows the host's welcome
}

// The games list's row at the top, picked by a press on it.
void PickFirstRow(TMenuStation& m) {
  TListView& games = *m.Form().GameListView;
  games.Invalidate();
  for (int y = games.Top; y < games.Top + games.Height && games.ItemIndex != 0; y += 2) m.ClickAt(300, y);
  ASSERT_EQ(games.ItemIndex, 0);
}

// A join that finds no game at the row's address tells the player in the
// games list's box, and the log says why: nothing listens there, the
// station there closes the connection before its welcome, or the address
// (another station's announcement) lies where this station never connects.
TEST(MenuScreens, AJoinThatFindsNoGameSaysSoAndTheLogSaysWhy) {
  TMenuStation m("127.0.6.38");
  TServerSocket closer;
  closer.OnAccept = [](TServerSocket*, TCustomWinSocket* s) { s->Close(); };
  Listen(closer, "127.0.6.97", 11024);
  ASSERT_TRUE(closer.Active());
  for (int button : {1, 1}) m.ClickButton(button);
  const struct {
    const char* Address;
    const char* Line;
  } cases[] = {
      {"127.0.6.98", "Could not join 127.0.6.98: the connection was refused"},
      {"127.0.6.97", "Could not join 127.0.6.97: the host closed the connection before its welcome"},
      {"240.0.0.1", "Could not join 240.0.0.1: this station may not connect to the address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Address);
    m.Form().GameListView->ClearItems();
    m.Form().GameListView->AddItem()->Caption = c.Address;
    PickFirstRow(m);
    m.Host().Boxes.clear();
    m.ClickButton(btLanJoin);
    ASSERT_TRUE(Within(
        [&] {
          closer.Poll();
          Pump(m.S());
        },
        [&] { return !m.Host().Boxes.empty(); }));
    EXPECT_EQ(m.Host().Boxes.size(), 1u);
    EXPECT_EQ(m.Host().Boxes[0].Text, "Invalid Server");
    const TGameLog& log = *m.Form().Log;
    ASSERT_GE(log.Count(), 1);
    EXPECT_EQ(log[log.Count() - 1], c.Line);
    EXPECT_EQ(m.Form().GameState, gsLanGames);
    EXPECT_FALSE(m.Form().ClientSocket1->Active());
  }
}

}  // namespace
