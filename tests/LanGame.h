// Two stations on one machine started as new users would: names typed, a
// game opened by the host (on 127.0.0.1 unless given), found and joined by
// the joiner (on 127.0.0.2 unless given), and started; both then run frames
// side by side, or in rounds whose messages have all arrived before the next
// round begins.
#pragma once
#include <algorithm>
#include <utility>
#include "net/LanLink.h"
#include "net/UdpDispatch.h"
#include "platform/TextRenderer.h"
#include "tests/LanFixture.h"

class TLanGame {
 public:
  TLanGame() : TLanGame("127.0.0.1", "127.0.0.2") {}
  TLanGame(const std::string& hostIP, const std::string& joinerIP) : host(false, hostIP), joiner(false, joinerIP) {
    host.Load();
    host.Pass();  // the main menu slides in
    joiner.Load();
    joiner.Pass();
    RecordDatagrams(host, hostGot, &heldByHost);
    RecordDatagrams(joiner, joinerGot, &heldByJoiner);
  }

  // Delivers in order what a station's THeld kept, and holds no more.
  static void Release(TGameStation& s, THeld& held) {
    s.Station->Activate();
    held.On = false;
    for (const auto& [bytes, from] : held.Datagrams) TakeDatagram(*s.Form, bytes.data(), int(bytes.size()), from);
    held.Datagrams.clear();
  }

  // Moves onto menu button i of the current screen and clicks it.
  static void Button(TGameStation& s, int i) {
    const int y = 40 + 77 * i + 33;
    s.Host->Move(100, y);
    s.Host->Click(100, y);
    Pump(s);
  }
  static void TypeName(TGameStation& s, const std::string& name) {
    Button(s, 2);            // the name screen
    s.Host->Click(360, 80);  // into the name edit
    for (int i = 0; i < 6; ++i) s.Host->Key(VK_BACK);
    for (char c : name) s.Host->Type(c);
    Pump(s);
    Button(s, 1);  // back to the main menu
  }
  // Presses row i of the games list: below the header, rows of one line each.
  static void ClickRow(TGameStation& s, int i) {
    const TListView& list = *s.Form->GameListView;
    const int h =
        std::max(8, s.Station->Text().Measure("Ag", TTextStyle{list.FontHeight, false}).cy) + 2;
    s.Host->Click(list.Left + 40, list.Top + h * (i + 1) + h / 2);
    Pump(s);
  }
  void PumpBoth() {
    Pump(host);
    Pump(joiner);
  }
  bool PumpUntil(const std::function<bool()>& done) {
    return Within([&] { PumpBoth(); }, done);
  }

  // Names, open, find, join: both in the lobby.
  void MeetInLobby() {
    TypeName(host, "Somchai");
    TypeName(joiner, "Malee");
    Button(host, 1), Button(host, 1);      // multiplayer, LAN games
    Button(host, 0), Button(host, 0);      // open a game, open it as host
    Button(joiner, 1), Button(joiner, 1);  // the LAN games list sweeps for games
    ASSERT_TRUE(PumpUntil([&] { return host.Form->Lan->Answers.Pending() == 1; })) << "the sweep's probe";
    host.Host->Clock += 1000;  // the answer waits a second
    ASSERT_TRUE(PumpUntil([&] { return joiner.Form->GameListView->ItemCount() > 0; }));
    ClickRow(joiner, 0);
    Button(joiner, 1);  // join
    ASSERT_TRUE(PumpUntil([&] {
      return joiner.Form->GameState == gsLobby && joiner.Form->PlayerListBox->Items.Count() == 2;
    }));
  }
  // The host's start: both build the start map and enter the game.
  void Start() {
    Button(host, 0);
    ASSERT_TRUE(PumpUntil([&] {
      return host.Form->GameState == gsNetworkGame && joiner.Form->GameState == gsNetworkGame;
    }));
  }
  // One frame on each station, `ms` later on both clocks.
  void Frames(int count, DWORD ms = 21) {
    for (int i = 0; i < count; ++i) {
      host.Host->Clock += ms;
      joiner.Host->Clock += ms;
      host.Pass();
      joiner.Pass();
    }
  }

  // One round of both stations' frames, with every message delivered. Both
  // frames run on what each station heard up to the last round, as two
  // programs' frames do: the host's frame and its events (trained men, blows,
  // keys), then the joiner's frame; then the joiner takes in all the host
  // sent, then its own events and keys; then the host takes in all the
  // joiner sent. So within a round the host's events come first on both
  // stations: two stations that each make a man before hearing of the
  // other's are not what a round plays. Each station, once it has taken in
  // the other's messages and its own events, applies the newest cells and
  // positions of the other's men that it kept, as its next frame does before
  // anything else (the joiner before its marker, so that what this sends
  // reaches the host within the round), so a round ends with both stations
  // as they begin their next frames.
  void Round(DWORD ms = 21) {
    host.Host->Clock += ms;
    joiner.Host->Clock += ms;
    host.Pass();
    const size_t heardByJoiner = Mark(host, joinerGot);
    joiner.Station->Activate();
    joiner.App().DiscardPosted(WM_GAME_RUN_LOOP);
    joiner.Form->RunFrame();
    ASSERT_TRUE(Heard(joiner, joinerGot, heardByJoiner, false)) << "the host's messages";
    Pump(joiner);
    TakeKept(joiner);
    const size_t heardByHost = Mark(joiner, hostGot);
    ASSERT_TRUE(Heard(host, hostGot, heardByHost, true)) << "the joiner's messages";
    TakeKept(host);
  }

  TScratchDir dir;
  TGameStation host;
  TGameStation joiner;
  std::vector<Bytes> hostGot, joinerGot;  // datagrams each station received
  THeld heldByHost, heldByJoiner;         // on their way to each station

 private:
  // What a station sends after its messages to learn when they have all
  // arrived (loopback keeps one sender's datagrams in order): a datagram of
  // the kind that no station takes.
  static Bytes RoundMarker() { return Bytes{28}; }
  // Sends the marker; the other station's record holds it from the index returned.
  static size_t Mark(TGameStation& from, const std::vector<Bytes>& otherGot) {
    const size_t at = otherGot.size();
    from.Station->Activate();
    const Bytes marker = RoundMarker();
    from.Form->SendUdp(marker.data(), int(marker.size()));
    return at;
  }
  // Takes in datagrams until the marker arrived: the sockets alone, or with
  // `pump` the whole message loop (posted messages and input too).
  static bool Heard(TGameStation& s, const std::vector<Bytes>& got, size_t from, bool pump) {
    return Within(
        [&] {
          if (pump) {
            Pump(s);
          } else {
            s.Station->Activate();
            s.Station->PollAll();
          }
        },
        [&] { return std::find(got.begin() + long(std::min(from, got.size())), got.end(), RoundMarker()) != got.end(); });
  }
  static void TakeKept(TGameStation& s) {
    s.Station->Activate();
    s.Form->ApplyPeerMen();
  }
};
