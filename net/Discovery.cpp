// Finding games: the probe sweep of the own /24, the typed probe, the game
// announcement a host in its lobby answers with, and the games list rows
// made from announcements, one per announcing address. Also the datagram
// transport all of LAN play uses.
#include <vector>
#include "net/Inputform.h"
#include "net/LanLink.h"
#include "net/LanProtocol.h"
#include "net/LobbyControls.h"
#include "net/UdpDispatch.h"
#include "net/WireText.h"
#include "platform/Sockets.h"
#include "shell/Talvodraw.h"

namespace {

const char* const kMapName = "Basic Train";
const char* const kPlayerCount = "?\?/?\?";  // escaped: no trigraph

// The address up to its third dot, with that dot: "127.0.0.37" -> "127.0.0.".
std::string NetworkPrefix(const std::string& address) {
  std::string prefix;
  int dots = 0;
  for (char c : address) {
    if (c == '.' && ++dots == 3) break;
    prefix += c;
  }
  return prefix + ".";
}

// A probe from the joiner's port to a host's port at the address.
void SendProbe(TFormMain& form, const std::string& address) {
  const uint8_t probe = nkProbe;
  form.SetUdpPeer(JoinerUdpPort, address, HostUdpPort);
  form.SendUdp(&probe, KindBytes);
}

// Writes an announcement's four texts into a row: the address as its
// caption, then name, map and players. False when the row already held them.
bool FillGameRow(TListItem& row, const uint8_t* data, int length) {
  int at = KindBytes;
  const std::string caption = TakeWireText(data, length, at);
  TStringList texts;
  for (int k = 0; k < 3; ++k) texts.Add(TakeWireText(data, length, at));
  bool same = caption == row.Caption && row.SubItems.Count() == texts.Count();
  for (int k = 0; same && k < texts.Count(); ++k) same = row.SubItems[k] == texts[k];
  if (same) return false;
  row.Caption = caption;
  row.SubItems = texts;
  return true;
}

}  // namespace

void TFormMain::SendUdp(const uint8_t* bytes, int count) {
  if (!NMUDP1 || count <= 0) return;
  TMemoryStream stream;
  stream.Write(bytes, count);
  NMUDP1->SendStream(stream);
}

void ChoosePeer(TFormMain& form, const std::string& address) {
  if (form.Lan) form.Lan->Peer = address;
  if (form.NMUDP1) form.NMUDP1->RemoteHost = address;
}

void TFormMain::SetUdpPeer(int localPort, const std::string& remoteHost, int remotePort) {
  NMUDP1->SetLocalPort(localPort);
  ChoosePeer(*this, remoteHost);
  NMUDP1->RemotePort = remotePort;
}

void TFormMain::ScanLanForGames() {
  if (GameListView) GameListView->ClearItems();
  Lan->RowsFrom.clear();
  RepaintIfShown(GameListView);
  const std::string own = Powersock1->GetLocalIP();
  const std::string prefix = NetworkPrefix(own);
  for (int n = 0; n <= 254; ++n) {
    const std::string address = prefix + std::to_string(n);
    if (address != own) SendProbe(*this, address);
  }
}

// The answer goes to the prober on the current remote port; the station's
// peer for game datagrams stays where it was.
void TFormMain::SendGameInfo(const std::string& proberIP) {
  std::vector<uint8_t> bytes{nkGameInfo};
  PutWireText(bytes, Player.HostIP);
  PutWireText(bytes, Player.Name);
  PutWireText(bytes, kMapName);
  PutWireText(bytes, kPlayerCount);
  const std::string peer = NMUDP1->RemoteHost;
  NMUDP1->RemoteHost = proberIP;
  SendUdp(bytes.data(), int(bytes.size()));
  NMUDP1->RemoteHost = peer;
}

void TFormMain::AddGameToList(const uint8_t* data, int length) {
  if (!GameListView || GameListView->ItemCount() >= kMaxGameRows) return;
  FillGameRow(*GameListView->AddItem(), data, length);
  RepaintIfShown(GameListView);
}

void ListGame(TFormMain& form, const std::string& fromIP, const uint8_t* bytes, int length) {
  if (!form.GameListView) return;
  TListView& list = *form.GameListView;
  const auto known = form.Lan->RowsFrom.find(fromIP);
  int row = known == form.Lan->RowsFrom.end() ? -1 : known->second;
  if (TListItem* listed = list.Item(row)) {
    if (FillGameRow(*listed, bytes, length)) RepaintIfShown(&list);
  } else if (list.ItemCount() >= kMaxGameRows) {
    form.Lan->Note("Ignored game announcements: the games list has no room for them");
    return;
  } else {
    row = list.ItemCount();
    form.Lan->RowsFrom[fromIP] = row;
    form.AddGameToList(bytes, length);
  }
  if (!SameAddress(fromIP, form.Lan->TypedProbe)) return;
  form.Lan->TypedProbe.clear();
  list.Select(row);
  RepaintIfShown(&list);
}

// The answer to the typed address is selected when it comes.
void TFormMain::OnProbeAddress(TMessage&) {
  if (!FormInput) return;
  Lan->TypedProbe = FormInput->IPEdit->Text;
  SendProbe(*this, FormInput->IPEdit->Text);
}
