// A network game in progress, on the host and on the joiner, fed what the
// other station (or a stranger) may send: datagrams of every kind, the game's
// stream messages, in every game state, with game frames between them. No
// message may crash, reach outside the grid or a list, or leave a cell that
// names no object; the state that lives from input to input stays bounded.
// Input: byte 0 picks the role (bit 0) and the game state (the rest); then
// records of [op][length][bytes]: op % 4 is 0 a datagram from the peer, 1 a
// datagram from a stranger, 2 bytes on the game's connection, 3 a frame
// after op / 4 milliseconds; for datagrams op / 4 picks the kind byte. The
// op kOwnMove instead makes this station act on its buildings (OwnMove), so
// that its own starts meet the other station's messages.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>
#include "fuzz/FuzzStation.h"
#include "net/LanLink.h"
#include "net/LanProtocol.h"
#include "net/Lobby.h"
#include "net/UdpDispatch.h"
#include "platform/Sockets.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

const char* const kPeer = "127.0.0.2";
const char* const kStranger = "127.0.0.3";
constexpr int kFramesPerInput = 2;
constexpr uint8_t kOwnMove = 255;
constexpr uint8_t kBuildingKinds[3] = {okHut, okLumberHouse, okTrainHouse};

// What this station does to buildings, from [what][a][b]: what % 3 picks the
// kind; what / 3 % 3 is 0 a construction started at cell (a % 35, b % 35),
// as a builder's arrival starts it; 1 the end of the construction of its
// building at place a; 2 a blow on the building at place a leaving b hit points.
void OwnMove(TFormMain& form, const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 3) return;
  const uint8_t kind = kBuildingKinds[bytes[0] % 3];
  switch (bytes[0] / 3 % 3) {
    case 0:
      if (!form.CreateObject(kind, bytes[1] % kMapCells, bytes[2] % kMapCells, form.MyPlayer)) return;
      StartNewestBuilding(form, kind);
      form.SendSignalTellAnotherForCreateNewObject(kind, bytes[1] % kMapCells, bytes[2] % kMapCells, form.MyPlayer);
      break;
    case 1: form.SendSignalTellAnotherPlayerWhenCreateObjComplete(kind, bytes[1]); break;
    default: form.SendDamage(kind, bytes[1], bytes[2]); break;
  }
}

// A station of a network game that began: the start map, its player, its peer.
std::unique_ptr<TFuzzStation> MakeSide(uint8_t role) {
  auto side = std::make_unique<TFuzzStation>(true);
  TFormMain& form = *side->Form;
  form.NetRole = role;
  form.MyPlayer = role == nrHost ? owPlayer0 : owPlayer1;
  ChoosePeer(form, kPeer);
  form.SetupLanMap();
  TLobby& lobby = form.Lan->Lobby;
  lobby.Begun = lobby.Welcomed = lobby.ReadySent = lobby.StartSent = true;
  return side;
}

// Grown past what a game of this map holds: the side is made anew.
bool Overgrown(TFormMain& form) {
  return form.Men->Count() > 400 ||
         form.Huts->Count() + form.LumberHouses->Count() + form.TrainHouses->Count() > 400;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<TFuzzStation> sides[2];
  if (size < 1 || size > 4096) return 0;
  const uint8_t role = data[0] & 1 ? nrJoiner : nrHost;
  std::unique_ptr<TFuzzStation>& side = sides[role];
  if (!side) side = MakeSide(role);
  side->Station->Activate();
  TFormMain& form = *side->Form;
  form.GameState = TGameState((data[0] >> 1) % (gsNetworkGame + 1));
  static const uint8_t kinds[] = {nkProbe,  nkGameInfo,     nkArrayPos,   nkPostOfMan,
                                  nkDamage, nkCreateObject, nkManVisible, nkCreateNewObject};
  int frames = 0;
  for (size_t at = 1; at + 1 < size;) {
    const uint8_t op = data[at];
    const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
    std::vector<uint8_t> bytes(data + at + 2, data + at + 2 + length);
    at += 2 + length;
    switch (op % 4) {
      case 0:
      case 1:
        if (bytes.empty()) break;
        bytes[0] = kinds[(op / 4) % sizeof kinds];
        TakeDatagram(form, bytes.data(), int(bytes.size()), op % 4 ? kStranger : kPeer);
        break;
      case 2: {
        TLobby& lobby = form.Lan->Lobby;
        (role == nrHost ? lobby.FromJoiner : lobby.FromServer).Append(bytes.data(), bytes.size());
        if (role == nrHost)
          TakeHostMessages(form);
        else
          TakeJoinerMessages(form);
        break;
      }
      case 3:
        if (op == kOwnMove) {
          OwnMove(form, bytes);
          break;
        }
        side->Host->Clock += op / 4;
        if (form.GameState == gsNetworkGame && form.BackSurface && frames++ < kFramesPerInput)
          form.DrawNetGameFrame();
        break;
    }
    CheckGrid(form);
  }
  side->Bound();
  form.Lan->Lobby.FromJoiner.Clear();
  form.Lan->Lobby.FromServer.Clear();
  if (Overgrown(form)) side.reset();
  return 0;
}
