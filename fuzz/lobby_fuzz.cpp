// The lobby over arbitrary events: on the host, connections that come,
// send bytes in reads of any size, go silent and close; on the joiner, the
// host's stream in reads of any size. No message may be read past its end,
// no state may be reached out of order, nothing may crash, and what lives
// from input to input stays bounded: each input ends with its connections
// gone and the lobby reset.
// Input: byte 0 picks the side. Host records: [op][length][bytes], op % 5 is
// 0 a connection (op / 5 picks one of eight), 1 bytes from it, 2 it closes,
// 3 time passes (op / 5 * 100 ms), 4 the start button. Joiner: byte 1 is the
// size of each read; the rest is the stream.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>
#include "fuzz/FuzzStation.h"
#include "net/LanLink.h"
#include "net/Lobby.h"
#include "platform/Sockets.h"

namespace {

constexpr size_t kSockets = 8;

// A station without a screen: the controls are not painted, which costs the
// fuzzer most of its time and none of the lobby's logic.
std::unique_ptr<TFuzzStation> Unpainted() {
  auto side = std::make_unique<TFuzzStation>(false);
  side->Station->SetFront(nullptr);
  return side;
}

// The host's side: unconnected stand-ins for the connections the server
// would accept and report closed.
struct THostSide {
  THostSide() : side(Unpainted()) {
    TFormMain& form = *side->Form;
    form.NetRole = nrHost;
    form.Player.Name = "Host";
    form.ShowPlayerList(true);
    form.GameState = gsLobby;
  }
  std::unique_ptr<TFuzzStation> side;
  TCustomWinSocket sockets[kSockets];
};

bool Welcomed(TLobby& lobby, TCustomWinSocket* socket) {
  if (lobby.Joiner == socket) return true;
  return std::any_of(lobby.Callers.begin(), lobby.Callers.end(),
                     [socket](const TCaller& c) { return c.Socket == socket; });
}

void HostEvent(THostSide& host, uint8_t op, const std::vector<uint8_t>& bytes) {
  TFormMain& form = *host.side->Form;
  TLobby& lobby = form.Lan->Lobby;
  TCustomWinSocket* socket = &host.sockets[(op / 5) % kSockets];
  switch (op % 5) {
    case 0:
      if (!Welcomed(lobby, socket)) form.ServerSocket1Accept(nullptr, socket);
      break;
    case 1:
      if (socket == lobby.Joiner) {
        lobby.FromJoiner.Append(bytes.data(), bytes.size());
        TakeHostMessages(form);
      }
      for (size_t i = 0; i < lobby.Callers.size(); ++i) {
        if (lobby.Callers[i].Socket != socket) continue;
        lobby.Callers[i].Frames.Append(bytes.data(), bytes.size());
        TakeCallerMessage(form, i);
        break;
      }
      break;
    case 2: LobbyConnectionGone(form, socket); break;
    case 3:
      host.side->Host->Clock += DWORD(op / 5) * 100;
      ExpireCallers(form);
      break;
    case 4:
      form.SetupLanMap();
      form.SendStartToClients();
      lobby.StartSent = lobby.Joiner != nullptr;  // the stand-ins never connect
      break;
  }
  Check(lobby.Callers.size() <= MaxCallers);
  Check(form.PlayerListBox->Items.Count() <= 2);
  Check(form.ClientSockets->Count() <= 1);
}

void RunHost(THostSide& host, const uint8_t* data, size_t size) {
  for (size_t at = 1; at + 1 < size;) {
    const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
    HostEvent(host, data[at], std::vector<uint8_t>(data + at + 2, data + at + 2 + length));
    at += 2 + length;
  }
  for (TCustomWinSocket& s : host.sockets) LobbyConnectionGone(*host.side->Form, &s);
}

void RunJoiner(TFuzzStation& joiner, const uint8_t* data, size_t size) {
  TFormMain& form = *joiner.Form;
  TLobby& lobby = form.Lan->Lobby;
  lobby.Welcomed = true;
  form.NetRole = nrJoiner;
  form.GameState = gsLobby;
  const size_t step = 1 + data[1] % 64;
  for (size_t at = 2; at < size; at += step) {
    lobby.FromServer.Append(data + at, std::min(step, size - at));
    TakeJoinerMessages(form);
    Check(lobby.FromServer.Buffered() <= TStreamFrames::kMaxFrame + step);
  }
  Check(form.PlayerListBox->Items.Count() <= 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<THostSide> host;
  static std::unique_ptr<TFuzzStation> joiner;
  if (size < 2 || size > 8192) return 0;
  TFuzzStation* side = nullptr;
  if (data[0] % 2) {
    if (!joiner) joiner = Unpainted();
    side = joiner.get();
    side->Station->Activate();
    RunJoiner(*joiner, data, size);
  } else {
    if (!host) host = std::make_unique<THostSide>();
    side = host->side.get();
    side->Station->Activate();
    RunHost(*host, data, size);
  }
  TFormMain& form = *side->Form;
  side->Bound();
  const bool begun = form.Lan->Lobby.Begun;
  ResetLobby(form);
  // A game that began has built its start map: the next input starts afresh.
  if (begun && data[0] % 2) joiner.reset();
  if (begun && !(data[0] % 2)) host.reset();
  return 0;
}
