// Every datagram that arrives: probes answered from the lobby, announcements
// listed, and the in-game messages handed to their decoders, but only during
// a network game and only when they come from the peer.
#include <algorithm>
#include <vector>
#include "Host.h"
#include "LanLink.h"
#include "LanProtocol.h"
#include "Sockets.h"
#include "Talvodraw.h"

namespace {

bool SameAddress(const std::string& a, const std::string& b) {
  uint32_t x = 0, y = 0;
  return ParseIPv4(a, x) && ParseIPv4(b, y) && x == y;
}

}  // namespace

void TFormMain::NMUDP1DataReceived(TNMUDP* sender, int byteCount, const std::string& fromIP, int) {
  if (byteCount <= 0) return;
  TMemoryStream stream;
  sender->ReadStream(stream);
  const int length = std::min(byteCount, stream.Size());
  if (length <= 0) return;
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  stream.Read(bytes.data(), length);
  const uint8_t kind = bytes[0];
  if (kind == nkProbe) {
    if (GameState == gsLobby) Lan->Answers.Push(fromIP, Station().Host().GetTickCount());
    return;
  }
  if (kind == nkGameInfo) {
    AddGameToList(bytes.data(), length);
    return;
  }
  const bool fromPeer = GameState == gsNetworkGame && (NetRole == nrHost || NetRole == nrJoiner) &&
                        SameAddress(fromIP, NMUDP1->RemoteHost);
  if (!fromPeer) return;
  switch (kind) {
    case nkArrayPos: DecodeArrayPos(bytes.data(), length); break;
    case nkPostOfMan: DecodePostOfMan(bytes.data(), length); break;
    case nkDamage: DecodeDamage(bytes.data(), length); break;
    case nkCreateObject: DecodeCreateObject(bytes.data(), length); break;
    case nkManVisible: DecodeManVisible(bytes.data(), length); break;
    default: break;
  }
}
