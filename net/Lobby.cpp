// The TCP lobby: the host welcomes every connection, and the first that
// sends a valid name becomes the game's one joiner; the two exchange names,
// and the host's start leads both through ready and begin into the game, the
// host as player 0 and the joiner as player 1. The same connection then
// carries the game's construction messages. Messages are cut from the
// stream by their lengths; each side takes only its own kinds, each in the
// state where it belongs, and a connection that sends anything else is
// closed. A connection that ends frees its place. The lobby's own events (a
// joiner seated or gone, a join that found no game, a connection lost) are
// always logged; what other connections do is logged through the rate limit
// of other stations' texts.
#include <algorithm>
#include <string>
#include <vector>
#include "net/LanLink.h"
#include "net/LanProtocol.h"
#include "net/Lobby.h"
#include "net/LobbyControls.h"
#include "net/NetSend.h"
#include "net/UdpDispatch.h"
#include "net/WireText.h"
#include "platform/Host.h"
#include "platform/Sockets.h"
#include "platform/Station.h"
#include "shell/GameStart.h"
#include "shell/MenuClicks.h"
#include "shell/Talvodraw.h"

const char* const ConnectionLostText = "The connection to the other station is lost";
const char* const JoinerSeatedText = "A joiner took its place in the lobby";
const char* const JoinerLeftText = "The joiner left the lobby";

static_assert(MaxCallers < TServerSocket::kMaxConnections,
              "the server keeps open every connection the lobby lets wait, and the joiner's");

namespace {

constexpr int kCreateNewObjectBytes = MessageBytes(CreateNewObjectLayout);
constexpr int kCreateObjCompleteBytes = MessageBytes(CreateObjCompleteLayout);

// A caller's first message must be a name.
int CallerLength(const uint8_t* b, size_t n) { return b[0] == nkPlayerName ? PlayerNameBytes(b, n) : -1; }

int HostLength(const uint8_t* b, size_t n) {
  switch (b[0]) {
    case nkPlayerName: return PlayerNameBytes(b, n);
    case nkReady: return KindBytes;
    case nkCreateNewObject: return kCreateNewObjectBytes;
    case nkCreateObjComplete: return kCreateObjCompleteBytes;
    default: return -1;
  }
}

// A game has two players, so the player list holds two names, each ended by
// a 0 byte.
int JoinerLength(const uint8_t* b, size_t n) {
  switch (b[0]) {
    case nkPlayerList: {
      int zeros = 0;
      for (size_t i = KindBytes; i < n; ++i)
        if (b[i] == 0 && ++zeros == 2) return int(i + 1);
      return 0;
    }
    case nkWelcome:
    case nkBegin:
    case nkStart: return KindBytes;
    case nkCreateNewObject: return kCreateNewObjectBytes;
    case nkCreateObjComplete: return kCreateObjCompleteBytes;
    default: return -1;
  }
}

void SendByte(TFormMain& form, uint8_t kind) { SendTcp(form, &kind, KindBytes); }

// Takes the bytes of a connection that is not this lobby's, so they do not wait.
void Discard(TCustomWinSocket& socket) {
  std::vector<uint8_t> sink(size_t(std::max(socket.ReceiveLength(), 0)));
  socket.ReceiveBuf(sink.data(), int(sink.size()));
}

// The lobby ends and the game begins for this station's player.
void BeginGame(TFormMain& form, uint8_t player) {
  form.Lan->Lobby.Begun = true;
  form.ShowPlayerList(false);
  EnterGame(form, player, true);
}

void BeginAsHost(TFormMain& form) {
  form.SendBeginToClients();
  form.SetupLanMap();  // every start cell is taken: only the stock is set again
  BeginGame(form, owPlayer0);
}

void BeginAsJoiner(TFormMain& form) { BeginGame(form, owPlayer1); }

// The joiner goes from the games list through the host set-up into the lobby.
void EnterLobby(TFormMain& form) {
  form.Lan->Lobby.Welcomed = true;
  form.SendPlayerName();
  form.GameState = gsToHostSetup;
  form.ShowGameList(false);
  form.AnimateMenuChange(mtLanToHostSetup);
  form.ShowMapList(false);
  form.GameState = gsToLobby;
  form.AnimateMenuChange(mtHostSetupToLobby);
  form.ShowPlayerList(true);
  form.GameState = gsLobby;
}

// Every start is answered with ready; the start map is built once.
void AnswerStart(TFormMain& form) {
  TLobby& lobby = form.Lan->Lobby;
  if (!lobby.ReadySent) {
    form.SetupLanMap();
    lobby.ReadySent = true;
  }
  form.SendReadyToServer();
}

// New objects (27) and finished ones (29) come from either side, during the game only.
void TakeGameMessage(TFormMain& form, const std::vector<uint8_t>& m) {
  if (form.GameState != gsNetworkGame) return;
  if (m[0] == nkCreateNewObject)
    form.DecodeForCreateNewObject(m.data(), int(m.size()));
  else
    form.DecodeWhenCreateObjComplete(m.data(), int(m.size()));
}

void HostMessage(TFormMain& form, const std::vector<uint8_t>& m) {
  TLobby& lobby = form.Lan->Lobby;
  switch (m[0]) {
    case nkPlayerName: break;  // the joiner is named once, when it takes its place
    case nkReady:
      if (lobby.StartSent && !lobby.Begun && form.GameState == gsLobby) BeginAsHost(form);
      break;
    case nkCreateNewObject:
    case nkCreateObjComplete: TakeGameMessage(form, m); break;
  }
}

void JoinerMessage(TFormMain& form, const std::vector<uint8_t>& m) {
  TLobby& lobby = form.Lan->Lobby;
  const bool inLobby = form.GameState == gsLobby && lobby.Welcomed && !lobby.Begun;
  switch (m[0]) {
    case nkPlayerList:
      if (lobby.Welcomed && form.GameState != gsNetworkGame) form.ReadPlayerList(m.data(), int(m.size()));
      break;
    case nkWelcome:
      if (form.NetRole == nrJoiner && !lobby.Welcomed && form.GameState == gsLanGames) EnterLobby(form);
      break;
    case nkStart:
      if (inLobby) AnswerStart(form);
      break;
    case nkBegin:
      if (inLobby && lobby.ReadySent) BeginAsJoiner(form);
      break;
    case nkCreateNewObject:
    case nkCreateObjComplete: TakeGameMessage(form, m); break;
  }
}

// Hands every whole message waiting in the frames to `take`, in order; false
// when the frames refused bytes, the first of them in `refused`.
bool TakeWhole(TFormMain& form, TStreamFrames& frames, TStreamFrames::TLength length,
               void (*take)(TFormMain&, const std::vector<uint8_t>&), std::vector<uint8_t>& refused) {
  std::vector<uint8_t> message;
  for (;;) {
    switch (frames.Next(length, message)) {
      case TStreamFrames::TNext::None: return true;
      case TStreamFrames::TNext::Message: take(form, message); break;
      case TStreamFrames::TNext::Refused: refused = message; return false;
    }
  }
}

std::string Kind(const std::vector<uint8_t>& refused) {
  return refused.empty() ? std::string("?") : std::to_string(refused[0]);
}

DWORD Now(TFormMain& form) { return form.Station().Host().GetTickCount(); }

// A game in progress lost its connection: it cannot be rejoined, so both
// stations say so and play on alone.
void ReportLost(TFormMain& form) {
  form.ShowStatus(ConnectionLostText);
  form.Lan->Record(ConnectionLostText);
}

// Why a join ended before the host's welcome without this station closing it.
std::string JoinFailure(TConnectError why) {
  switch (why) {
    case ceRefused: return "the connection was refused";
    case ceNoAnswer: return "no answer came in time";
    case ceUnreachable: return "the address cannot be reached";
    case ceNotAllowed: return "this station may not connect to the address";
    case ceOther: return "the connection could not be made";
    case ceNone: break;
  }
  return "the host closed the connection before its welcome";
}

// Joiner: the connection to the host has ended. A game in progress says it
// lost its connection; a lobby is left for the games list, and the log says
// so when the host ended it (`byHost`). A join that ends before the host's
// welcome found no game: the log says why, and the games list says so in its box.
void EndServerConnection(TFormMain& form, bool byHost) {
  TLobby& lobby = form.Lan->Lobby;
  if (lobby.Begun) {
    ReportLost(form);
    return;
  }
  const bool inLobby = lobby.Welcomed;
  if (byHost && inLobby) form.Lan->Record("The host closed the lobby");
  if (byHost && !inLobby && form.ClientSocket1)
    form.Lan->Record("Could not join " + form.ClientSocket1->Address + ": " +
                     JoinFailure(form.ClientSocket1->ConnectError()));
  lobby = TLobby{};
  if (inLobby && form.GameState == gsLobby) LobbyClick(form, btLobbyBack);  // back to the games list
  if (!inLobby && form.GameState == gsLanGames) ShowGameMessage(&form, InvalidServerText);
}

// The player list shows the host alone again.
void ListHostAlone(TFormMain& form) {
  if (!form.PlayerListBox) return;
  form.PlayerListBox->Items.Clear();
  form.PlayerListBox->ItemIndex = -1;
  form.PlayerListBox->Items.Add(form.Player.Name);
  RepaintIfShown(form.PlayerListBox);
}

// Closes the welcomed connections from `address` (all when empty) beyond
// `keep`, oldest first.
void CloseCallers(TFormMain& form, const std::string& address, size_t keep) {
  auto& callers = form.Lan->Lobby.Callers;
  size_t from = 0;
  for (auto it = callers.end(); it != callers.begin();) {
    --it;
    if (!address.empty() && it->Socket->RemoteAddress() != address) continue;
    if (++from <= keep) continue;
    it->Socket->Close();
    it = callers.erase(it);
  }
}

// Makes room for a new caller from `address`; false when there is none.
// From one address the oldest caller gives way. When every place is taken,
// the oldest caller gives way once it has had its grace; before that the
// new connection is refused, so that a storm of connections from many
// addresses never pushes out a joiner that names itself in time.
bool MakeRoomFor(TFormMain& form, const std::string& address) {
  CloseCallers(form, address, MaxCallersPerAddress - 1);
  auto& callers = form.Lan->Lobby.Callers;
  if (callers.size() < MaxCallers) return true;
  if (DWORD(Now(form) - callers.front().Since) < CallerGrace) return false;
  form.Lan->Note("Closed a lobby connection that sent no name: a newer one took its place");
  CloseCallers(form, std::string(), MaxCallers - 1);  // the oldest
  return true;
}

// The caller named a joiner: it takes the game's one place, with every byte
// it sent after the name, and the other callers are closed.
void SeatJoiner(TFormMain& form, size_t caller, const std::vector<uint8_t>& name) {
  TLobby& lobby = form.Lan->Lobby;
  TCustomWinSocket* socket = lobby.Callers[caller].Socket;
  lobby.FromJoiner = std::move(lobby.Callers[caller].Frames);
  lobby.Callers.erase(lobby.Callers.begin() + ptrdiff_t(caller));
  CloseCallers(form, std::string(), 0);
  lobby.Joiner = socket;
  form.ClientSockets->Add(socket);
  ChoosePeer(form, socket->RemoteAddress());  // the game's datagrams come from and go to the joiner
  form.Lan->RecordRepeatable(JoinerSeatedText);
  form.AddPlayerName(name.data(), int(name.size()));
  TakeHostMessages(form);
}

}  // namespace

void TakeCallerMessage(TFormMain& form, size_t caller) {
  TCaller& c = form.Lan->Lobby.Callers[caller];
  std::vector<uint8_t> message;
  switch (c.Frames.Next(CallerLength, message)) {
    case TStreamFrames::TNext::Message: SeatJoiner(form, caller, message); break;
    case TStreamFrames::TNext::Refused:
      form.Lan->Note("Closed a lobby connection that sent kind " + Kind(message) + " before a name");
      c.Socket->Close();
      form.Lan->Lobby.Callers.erase(form.Lan->Lobby.Callers.begin() + ptrdiff_t(caller));
      break;
    case TStreamFrames::TNext::None: break;
  }
}

void TakeHostMessages(TFormMain& form) {
  TLobby& lobby = form.Lan->Lobby;
  std::vector<uint8_t> refused;
  if (TakeWhole(form, lobby.FromJoiner, HostLength, HostMessage, refused)) return;
  form.Lan->Note("Closed the joiner's connection: it sent kind " + Kind(refused));
  if (lobby.Joiner) lobby.Joiner->Close();
}

void TakeJoinerMessages(TFormMain& form) {
  std::vector<uint8_t> refused;
  if (TakeWhole(form, form.Lan->Lobby.FromServer, JoinerLength, JoinerMessage, refused)) return;
  form.Lan->Record("Closed the connection to the host: it sent kind " + Kind(refused));
  if (form.ClientSocket1) form.ClientSocket1->Close();
  EndServerConnection(form, false);
}

void ExpireCallers(TFormMain& form) {
  auto& callers = form.Lan->Lobby.Callers;
  const DWORD now = Now(form);
  for (auto it = callers.begin(); it != callers.end();) {
    if (DWORD(now - it->Since) < CallerTimeout) {
      ++it;
      continue;
    }
    form.Lan->Note("Closed a lobby connection that sent no name in time");
    it->Socket->Close();
    it = callers.erase(it);
  }
}

void LobbyConnectionGone(TFormMain& form, TCustomWinSocket* socket) {
  TLobby& lobby = form.Lan->Lobby;
  auto& callers = lobby.Callers;
  callers.erase(std::remove_if(callers.begin(), callers.end(),
                               [socket](const TCaller& c) { return c.Socket == socket; }),
                callers.end());
  if (form.ClientSockets) form.ClientSockets->Remove(socket);
  if (socket != lobby.Joiner) return;
  lobby.Joiner = nullptr;
  lobby.FromJoiner.Clear();
  lobby.StartSent = false;
  if (lobby.Begun) {
    ReportLost(form);
    return;
  }
  form.Lan->RecordRepeatable(JoinerLeftText);
  ListHostAlone(form);
}

void ServerConnectionLost(TFormMain& form) { EndServerConnection(form, true); }

void ResetLobby(TFormMain& form) {
  TLobby& lobby = form.Lan->Lobby;
  CloseCallers(form, std::string(), 0);
  if (lobby.Joiner) lobby.Joiner->Close();
  if (form.ClientSocket1) form.ClientSocket1->Close();
  if (form.ClientSockets) form.ClientSockets->Clear();
  lobby = TLobby{};
}

// Every connection is welcomed while there is room for it to wait; it takes
// the place only with a valid name. Once the game has its joiner, further
// connections are closed at once.
void TFormMain::ServerSocket1Accept(TServerSocket*, TCustomWinSocket* socket) {
  TLobby& lobby = Lan->Lobby;
  if (lobby.Joiner || lobby.Begun || NetRole != nrHost) {
    Lan->Note("Closed a connection: the game has its joiner");
    socket->Close();
    return;
  }
  if (!MakeRoomFor(*this, socket->RemoteAddress())) {
    Lan->Note("Closed a connection: every place for a name is taken");
    socket->Close();
    return;
  }
  const uint8_t welcome = nkWelcome;
  socket->SendBuf(&welcome, KindBytes);
  lobby.Callers.push_back(TCaller{socket, Now(*this), TStreamFrames{}});
}

void TFormMain::ServerSocket1ClientRead(TServerSocket*, TCustomWinSocket* socket) {
  TLobby& lobby = Lan->Lobby;
  if (socket == lobby.Joiner) {
    lobby.FromJoiner.Take(*socket);
    TakeHostMessages(*this);
    return;
  }
  for (size_t i = 0; i < lobby.Callers.size(); ++i) {
    if (lobby.Callers[i].Socket != socket) continue;
    lobby.Callers[i].Frames.Take(*socket);
    TakeCallerMessage(*this, i);
    return;
  }
  Discard(*socket);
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
  if (length < NameHeaderBytes || !PlayerListBox) return;
  int at = NameHeaderBytes;
  PlayerListBox->Items.Add(TakeWireText(data, std::min(length, PlayerNameBytes(data, size_t(length))), at));
  RepaintIfShown(PlayerListBox);
  BroadcastPlayerList();
}

void TFormMain::BroadcastPlayerList() {
  std::vector<uint8_t> bytes{nkPlayerList};
  for (int i = 0; PlayerListBox && i < PlayerListBox->Items.Count(); ++i)
    PutWireText(bytes, PlayerListBox->Items[i]);
  SendTcp(*this, bytes.data(), int(bytes.size()));
}

// Each name ends at its 0 byte; bytes after the last 0 byte are dropped.
void TFormMain::ReadPlayerList(const uint8_t* data, int length) {
  if (!PlayerListBox) return;
  PlayerListBox->Items.Clear();
  bool ended = true;
  for (int at = KindBytes; at < length;) {
    std::string name = TakeWireText(data, length, at, &ended);
    if (ended) PlayerListBox->Items.Add(name);
  }
  RepaintIfShown(PlayerListBox);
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
