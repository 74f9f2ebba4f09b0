// Every datagram that arrives: probes answered from a host's lobby, announcements
// listed, and the in-game messages handed to their decoders, but only during
// a network game and only when they come from the peer. What is refused is
// counted for the log, never logged one line per datagram.
#include <algorithm>
#include <vector>
#include "net/LanLink.h"
#include "net/LanProtocol.h"
#include "net/NetSend.h"
#include "net/UdpDispatch.h"
#include "platform/Host.h"
#include "platform/Sockets.h"
#include "shell/Talvodraw.h"

bool SameAddress(const std::string& a, const std::string& b) {
  uint32_t x = 0, y = 0;
  return ParseIPv4(a, x) && ParseIPv4(b, y) && x == y;
}

bool InOwnNetwork(const TFormMain& form, const std::string& address) {
  uint32_t x = 0, own = 0;
  return form.Powersock1 && ParseIPv4(address, x) && ParseIPv4(form.Powersock1->GetLocalIP(), own) &&
         x / NetworkAddresses == own / NetworkAddresses;
}

namespace {

// The in-game kinds that travel as datagrams.
bool IsGameDatagram(uint8_t kind) {
  return kind == nkArrayPos || kind == nkPostOfMan || kind == nkDamage || kind == nkCreateObject ||
         kind == nkManVisible;
}

// The log line of a datagram of this kind refused as a stranger's: made once
// for each kind, so that refusing a flood costs no text building.
const std::string& StrangerText(uint8_t kind) {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (int k = 0; k <= UINT8_MAX; ++k)
      t.push_back(IsGameDatagram(uint8_t(k))
                      ? "Ignored datagrams of kind " + std::to_string(k) + " from a station not in this game"
                      : std::string("Ignored datagrams of kinds that travel by no datagram"));
    return t;
  }();
  return texts[kind];
}

}  // namespace

bool AnswersProbes(const TFormMain& form) { return form.NetRole == nrHost && form.GameState == gsLobby; }

// The datagram goes to its decoder from the component's buffer, uncopied.
void TFormMain::NMUDP1DataReceived(TNMUDP* sender, int byteCount, const std::string& fromIP, int) {
  const TDatagramView datagram = sender->Received();
  const int length = std::min(byteCount, datagram.Length);
  if (length <= 0) return;
  TakeDatagram(*this, datagram.Bytes, length, fromIP);
}

void TakeDatagram(TFormMain& form, const uint8_t* bytes, int length, const std::string& fromIP) {
  const uint8_t kind = bytes[0];
  if (kind == nkProbe) {
    if (!AnswersProbes(form)) return;
    const DWORD now = form.Station().Host().GetTickCount();
    if (!form.Lan->Answers.Push(fromIP, InOwnNetwork(form, fromIP), now))
      form.Lan->Note("Left probes unanswered: their senders wait for an answer, or too many beyond this network do");
    return;
  }
  if (kind == nkGameInfo) {
    ListGame(form, fromIP, bytes, length);
    return;
  }
  if (!SameAddress(fromIP, form.Lan->Peer)) {
    form.Lan->Note(StrangerText(kind));
    return;
  }
  // The peer's game datagrams are decoded only while this station plays a
  // network game in a role (before that they are early, after it late); its
  // datagrams of any other kind are ignored.
  if (!IsGameDatagram(kind) || form.GameState != gsNetworkGame || !HasNetRole(form)) return;
  switch (kind) {
    case nkArrayPos:
    case nkPostOfMan: form.Lan->Sync.Keep(bytes, length); break;  // applied by the next frame
    case nkDamage: form.DecodeDamage(bytes, length); break;
    case nkCreateObject: form.DecodeCreateObject(bytes, length); break;
    case nkManVisible: form.DecodeManVisible(bytes, length); break;
    default: break;
  }
}
