// The clicks of the LAN screens: the games list, the host set-up and the
// lobby. A step that fails on the way (a socket that cannot listen, a map
// list that cannot be read) is reported and the screen change completes.
#include <algorithm>
#include <stdexcept>
#include "net/Lobby.h"
#include "platform/Sockets.h"
#include "shell/MenuClicks.h"
#include "shell/MenuScreens.h"

namespace {

constexpr int kHostUdpPort = 11026;
constexpr int kJoinerUdpPort = 11025;

// Connects to the game whose row is selected in the games list. The row's
// address came from another station: only a numeric address is taken.
void JoinSelectedGame(TFormMain& f) {
  const TListItem* row = f.GameListView ? f.GameListView->Item(f.GameListView->ItemIndex) : nullptr;
  if (!row) {
    ShowGameMessage(&f, "Invalid Server");
    return;
  }
  const std::string& address = row->Caption;
  uint32_t numeric = 0;
  if (std::count(address.begin(), address.end(), '.') != 3 || !ParseIPv4(address, numeric)) {
    ShowGameMessage(&f, "Invalid Address of server, you must select what server to join");
    return;
  }
  ResetLobby(f);  // a joiner that was here before starts afresh
  if (f.ClientSocket1) {
    f.ClientSocket1->Address = address;
    f.ClientSocket1->SetActive(true);
  }
  if (f.NMUDP1) f.NMUDP1->RemoteHost = address;
  f.NetRole = nrJoiner;
}

// The host's side of opening a game: its datagram ports and the listening server.
void OpenHostSockets(TFormMain& f) {
  if (f.NMUDP1) {
    f.NMUDP1->SetLocalPort(kHostUdpPort);
    f.NMUDP1->RemotePort = kJoinerUdpPort;
  }
  f.Player.Name = f.NameEdit ? f.NameEdit->Text : std::string();
  if (f.Powersock1) f.Player.HostIP = f.Powersock1->GetLocalIP();
  RunMenuStep(f, [&f] { f.ShowPlayerList(true); });
  if (!f.ServerSocket1) return;
  f.ServerSocket1->SetActive(true);
  if (!f.ServerSocket1->Active())
    throw std::runtime_error("Cannot open the game: TCP port 11024 is in use or not allowed");
}

void OpenGame(TFormMain& f) {
  ResetLobby(f);  // a new game starts from an empty lobby
  RunMenuStep(f, [&f] { f.ShowMapList(false); });
  f.GameState = gsToLobby;
  f.NetRole = nrHost;
  f.AnimateMenuChange(mtHostSetupToLobby);
  RunMenuStep(f, [&f] { OpenHostSockets(f); });
  f.GameState = gsLobby;
}

void BackToLanMenu(TFormMain& f) {
  f.GameState = gsToLanMenu;
  RunMenuStep(f, [&f] { f.ShowMapList(false); });
  f.AnimateMenuChange(mtHostSetupToLan);
  RunMenuStep(f, [&f] { f.ShowGameList(true); });
  RunMenuStep(f, [&f] { f.ShowPlayerList(false); });
  f.GameState = gsLanGames;
}

// Back from the lobby: the host to its set-up screen, a joiner on to the games list.
void LeaveLobby(TFormMain& f) {
  const bool host = f.NetRole == nrHost;
  if (!host) ResetLobby(f);  // the joiner's connection closes: the host lists it no more
  f.GameState = gsToHostSetup;
  f.AnimateMenuChange(mtLobbyToHostSetup);
  RunMenuStep(f, [&f, host] { f.ShowMapList(host); });
  f.GameState = gsHostSetup;
  if (!host) BackToLanMenu(f);
}

}  // namespace

void LanMenuClick(TFormMain& f, int32_t button) {
  switch (button) {
    case btLanOpen:
      f.GameState = gsToHostSetup;
      RunMenuStep(f, [&f] { f.ShowGameList(false); });
      f.AnimateMenuChange(mtLanToHostSetup);
      RunMenuStep(f, [&f] { f.ShowMapList(true); });
      f.GameState = gsHostSetup;
      break;
    case btLanJoin: JoinSelectedGame(f); break;
    case btLanAddress: RunMenuStep(f, [&f] { f.ShowAddressDialog(); }); break;
    case btLanSearch: RunMenuStep(f, [&f] { f.ScanLanForGames(); }); break;
    case btLanBack:
      f.GameState = gsToMultiPlayerMenu;
      RunMenuStep(f, [&f] { f.ShowGameList(false); });
      f.AnimateMenuChange(mtLanToMultiPlayer);
      f.GameState = gsMultiPlayerMenu;
      break;
    default: break;
  }
}

void HostSetupClick(TFormMain& f, int32_t button) {
  if (button == btHostOpen) OpenGame(f);
  if (button == btHostBack) BackToLanMenu(f);
}

void LobbyClick(TFormMain& f, int32_t button) {
  if (button == btLobbyStart && f.NetRole == nrHost) {
    RunMenuStep(f, [&f] { f.SetupLanMap(); });
    RunMenuStep(f, [&f] { f.SendStartToClients(); });
  }
  if (button == btLobbyBack) LeaveLobby(f);
}
