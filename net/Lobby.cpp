// The TCP lobby: the host welcomes one joiner, the two exchange names, and
// the host's start leads both through ready and begin into the game, the
// host as player 0 and the joiner as player 1. The same connection then
// carries the game's construction messages. Messages are cut from the
// stream by their lengths; each side takes only its own kinds, each in the
// state where it belongs.
#include <algorithm>
#include <vector>
#include "LanLink.h"
#include "Lobby.h"
#include "LanProtocol.h"
#include "NetSend.h"
#include "Sockets.h"
#include "Talvodraw.h"

namespace {

int HostLength(const uint8_t* b, size_t n) {
  switch (b[0]) {
    case nkPlayerName: return n < 2 ? 0 : 2 + b[1];
    case nkReady: return 1;
    case nkCreateNewObject: return CreateNewObjectBytes;
    case nkCreateObjComplete: return CreateObjCompleteBytes;
    default: return -1;
  }
}

// A game has two players, so the player list holds two names, each ended by
// a 0 byte.
int JoinerLength(const uint8_t* b, size_t n) {
  switch (b[0]) {
    case nkPlayerList: {
      int zeros = 0;
      for (size_t i = 1; i < n; ++i)
        if (b[i] == 0 && ++zeros == 2) return int(i + 1);
      return 0;
    }
    case nkWelcome:
    case nkBegin:
    case nkStart: return 1;
    case nkCreateNewObject: return CreateNewObjectBytes;
    case nkCreateObjComplete: return CreateObjCompleteBytes;
    default: return -1;
  }
}

// Shows a changed list at once when it is on the screen.
void Repaint(TControl* control) {
  if (control && control->Visible) control->Invalidate();
}

void SendByte(TFormMain& f, uint8_t kind) { SendTcp(f, &kind, 1); }

// Takes the bytes of a connection that is not this lobby's, so they do not wait.
void Discard(TCustomWinSocket& socket) {
  std::vector<uint8_t> sink(size_t(std::max(socket.ReceiveLength(), 0)));
  socket.ReceiveBuf(sink.data(), int(sink.size()));
}

// The lobby ends and the game begins for this station's player, with the
// view on his corner of the map.
void BeginGame(TFormMain& f, uint8_t player, const TRect& view) {
  f.Lan->Lobby.Begun = true;
  f.ShowPlayerList(false);
  f.ViewRect = view;
  f.DragRect = TRect{0, 0, 0, 0};
  f.MyPlayer = player;
  f.SetCursor(crNone);
  f.DrawNetGameFrame();
  f.GameState = gsNetworkGame;
}

void BeginAsHost(TFormMain& f) {
  f.SendBeginToClients();
  f.SetupLanMap();  // every start cell is taken: only the stock is set again
  BeginGame(f, owPlayer0, TRect{0, 0, 512, 480});
}

void BeginAsJoiner(TFormMain& f) { BeginGame(f, owPlayer1, TRect{818, 850, 1330, 1330}); }

// The joiner goes from the games list through the host set-up into the lobby.
void EnterLobby(TFormMain& f) {
  f.Lan->Lobby.Welcomed = true;
  f.SendPlayerName();
  f.GameState = gsToHostSetup;
  f.ShowGameList(false);
  f.AnimateMenuChange(mtLanToHostSetup);
  f.ShowMapList(false);
  f.GameState = gsHostSetup;
  f.GameState = gsToLobby;
  f.AnimateMenuChange(mtHostSetupToLobby);
  f.ShowPlayerList(true);
  f.GameState = gsLobby;
}

// Every start is answered with ready; the start map is built once.
void AnswerStart(TFormMain& f) {
  TLobby& lobby = f.Lan->Lobby;
  if (!lobby.ReadySent) {
    f.SetupLanMap();
    lobby.ReadySent = true;
  }
  f.SendReadyToServer();
}

// New objects (27) and finished ones (29) come from either side, during the game only.
void TakeGameMessage(TFormMain& f, const std::vector<uint8_t>& m) {
  if (f.GameState != gsNetworkGame) return;
  if (m[0] == nkCreateNewObject)
    f.DecodeForCreateNewObject(m.data(), int(m.size()));
  else
    f.DecodeWhenCreateObjComplete(m.data(), int(m.size()));
}

void HostMessage(TFormMain& f, const std::vector<uint8_t>& m) {
  TLobby& lobby = f.Lan->Lobby;
  switch (m[0]) {
    case nkPlayerName:
      if (lobby.NameTaken || f.GameState == gsNetworkGame) break;
      lobby.NameTaken = true;
      f.AddPlayerName(m.data(), int(m.size()));
      break;
    case nkReady:
      if (lobby.StartSent && !lobby.Begun && f.GameState == gsLobby) BeginAsHost(f);
      break;
    case nkCreateNewObject:
    case nkCreateObjComplete:
      TakeGameMessage(f, m);
      break;
  }
}

void JoinerMessage(TFormMain& f, const std::vector<uint8_t>& m) {
  TLobby& lobby = f.Lan->Lobby;
  const bool inLobby = f.GameState == gsLobby && lobby.Welcomed && !lobby.Begun;
  switch (m[0]) {
    case nkPlayerList:
      if (lobby.Welcomed && f.GameState != gsNetworkGame) f.ReadPlayerList(m.data(), int(m.size()));
      break;
    case nkWelcome:
      if (f.NetRole == nrJoiner && !lobby.Welcomed && f.GameState == gsLanGames) EnterLobby(f);
      break;
    case nkStart:
      if (inLobby) AnswerStart(f);
      break;
    case nkBegin:
      if (inLobby && lobby.ReadySent) BeginAsJoiner(f);
      break;
    case nkCreateNewObject:
    case nkCreateObjComplete:
      TakeGameMessage(f, m);
      break;
  }
}

}  // namespace

void TakeHostMessages(TFormMain& f) {
  std::vector<uint8_t> message;
  while (f.Lan->Lobby.FromJoiner.Next(HostLength, message)) HostMessage(f, message);
}

void TakeJoinerMessages(TFormMain& f) {
  std::vector<uint8_t> message;
  while (f.Lan->Lobby.FromServer.Next(JoinerLength, message)) JoinerMessage(f, message);
}

// One joiner per game: every later connection is closed at once.
void TFormMain::ServerSocket1Accept(TServerSocket*, TCustomWinSocket* socket) {
  TLobby& lobby = Lan->Lobby;
  if (lobby.Joiner || NetRole != nrHost) {
    socket->Close();
    return;
  }
  lobby.Joiner = socket;
  const uint8_t welcome = nkWelcome;
  socket->SendBuf(&welcome, 1);
  ClientSockets->Add(socket);
  NMUDP1->RemoteHost = socket->RemoteAddress();  // the game's datagrams go to the joiner
}

void TFormMain::ServerSocket1ClientRead(TServerSocket*, TCustomWinSocket* socket) {
  TLobby& lobby = Lan->Lobby;
  if (socket != lobby.Joiner) {
    Discard(*socket);
    return;
  }
  lobby.FromJoiner.Take(*socket);
  TakeHostMessages(*this);
}

void TFormMain::ClientSocket1Read(TClientSocket*, TCustomWinSocket* socket) {
  Lan->Lobby.FromServer.Take(*socket);
  TakeJoinerMessages(*this);
}

// The name travels with its length byte, and exactly as many bytes as that
// byte says, so a longer name cannot spill into the next message.
void TFormMain::SendPlayerName() {
  Player.Name = NameEdit ? NameEdit->Text : std::string();
  const uint8_t length = uint8_t(Player.Name.size() % 256);
  std::vector<uint8_t> bytes{nkPlayerName, length};
  bytes.insert(bytes.end(), Player.Name.begin(), Player.Name.begin() + length);
  SendTcp(*this, bytes.data(), int(bytes.size()));
}

// A name ends at a 0 byte, so that the player list keeps one line per name.
void TFormMain::AddPlayerName(const uint8_t* data, int length) {
  if (length < 2 || !PlayerListBox) return;
  const int end = std::min(length, 2 + int(data[1]));
  std::string name;
  for (int i = 2; i < end && data[i] != 0; ++i) name += char(data[i]);
  PlayerListBox->Items.Add(name);
  Repaint(PlayerListBox);
  BroadcastPlayerList();
}

void TFormMain::BroadcastPlayerList() {
  std::vector<uint8_t> bytes{nkPlayerList};
  for (int i = 0; PlayerListBox && i < PlayerListBox->Items.Count(); ++i) {
    const std::string& name = PlayerListBox->Items[i];
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
  }
  SendTcp(*this, bytes.data(), int(bytes.size()));
}

void TFormMain::ReadPlayerList(const uint8_t* data, int length) {
  if (!PlayerListBox) return;
  PlayerListBox->Items.Clear();
  std::string name;
  for (int i = 1; i < length; ++i) {
    if (data[i] != 0) {
      name += char(data[i]);
      continue;
    }
    PlayerListBox->Items.Add(name);
    name.clear();
  }
  Repaint(PlayerListBox);
}

void TFormMain::SendStartToClients() {
  if (NetRole != nrHost) return;
  SendByte(*this, nkStart);
  if (Lan->Lobby.Joiner && Lan->Lobby.Joiner->Connected()) Lan->Lobby.StartSent = true;
}

void TFormMain::SendBeginToClients() { SendByte(*this, nkBegin); }

void TFormMain::SendReadyToServer() {
  if (NetRole == nrJoiner) SendByte(*this, nkReady);
}
