// Finding games: the probe sweep of the own /24, the typed probe, the game
// announcement a host in its lobby answers with, and the games list rows
// made from announcements, one per announcing address. Also the datagram
// transport all of LAN play uses.
#include <algorithm>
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

// Takes the row of the stranger listed longest, who is listed no more; -1
// when no stranger holds a row.
int TakeStrangersRow(TLanLink& lan) {
  if (lan.Strangers.empty()) return -1;
  const auto stranger = lan.RowsFrom.find(lan.Strangers.front());
  lan.Strangers.pop_front();
  if (stranger == lan.RowsFrom.end()) return -1;
  const int row = stranger->second;
  lan.RowsFrom.erase(stranger);
  return row;
}

// Lists the announcement of an address that holds no row: in a new row
// while the rows of its side of the own /24 have room (each address of the
// /24 has), else, when it answers the typed address, in the row of the
// stranger listed longest. False when it finds no row.
bool ListNewAddress(TFormMain& form, const std::string& address, bool typed, const uint8_t* bytes, int length) {
  TLanLink& lan = *form.Lan;
  const bool beyond = !InOwnNetwork(form, address);
  if (!beyond || lan.RowsBeyond < kMaxRowsBeyond) {
    lan.RowsFrom[address] = form.GameListView->ItemCount();
    if (beyond) ++lan.RowsBeyond;
    if (beyond && !typed) lan.Strangers.push_back(address);
    form.AddGameToList(bytes, length);
    return true;
  }
  const int row = typed ? TakeStrangersRow(lan) : -1;
  if (row < 0) return false;
  lan.RowsFrom[address] = row;
  FillGameRow(*form.GameListView->Item(row), bytes, length);
  RepaintIfShown(form.GameListView);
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

void ClearGames(TFormMain& form) {
  if (form.GameListView) form.GameListView->ClearItems();
  form.Lan->RowsFrom.clear();
  form.Lan->RowsBeyond = 0;
  form.Lan->Strangers.clear();
}

void TFormMain::ScanLanForGames() {
  ClearGames(*this);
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
  TLanLink& lan = *form.Lan;
  const bool typed = SameAddress(fromIP, lan.TypedProbe);
  const auto known = lan.RowsFrom.find(fromIP);
  if (TListItem* listed = list.Item(known == lan.RowsFrom.end() ? -1 : known->second)) {
    if (FillGameRow(*listed, bytes, length)) RepaintIfShown(&list);
  } else if (!ListNewAddress(form, fromIP, typed, bytes, length)) {
    lan.Note("Ignored game announcements: the games list has no room for them");
    return;
  }
  if (!typed) return;
  lan.TypedProbe.clear();
  // The typed host's row gives way to no later answer.
  lan.Strangers.erase(std::remove(lan.Strangers.begin(), lan.Strangers.end(), fromIP), lan.Strangers.end());
  list.Select(lan.RowsFrom[fromIP]);
  RepaintIfShown(&list);
}

// The answer to the typed address is selected when it comes.
void TFormMain::OnProbeAddress(TMessage&) {
  if (!FormInput) return;
  Lan->TypedProbe = FormInput->IPEdit->Text;
  SendProbe(*this, FormInput->IPEdit->Text);
}
