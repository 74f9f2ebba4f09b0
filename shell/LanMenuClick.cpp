// The clicks of the LAN screens: the games list, the host set-up and the
// lobby. A step that fails on the way (a socket that cannot listen, a map
// list that cannot be read) is reported and the screen change completes.
#include <algorithm>
#include <stdexcept>
#include <string>
#include "net/LanProtocol.h"
#include "net/Lobby.h"
#include "net/UdpDispatch.h"
#include "platform/Sockets.h"
#include "shell/MenuClicks.h"
#include "shell/MenuScreens.h"

const char* const InvalidServerText = "Invalid Server";

namespace {

// Connects to the game whose row is selected in the games list. The row's
// address came from another station: only a numeric address is taken. The
// lobby follows the host's welcome; a join that finds no game there ends in
// the box of no row (Lobby.cpp).
void JoinSelectedGame(TFormMain& form) {
  const TListItem* row = form.GameListView ? form.GameListView->Item(form.GameListView->ItemIndex) : nullptr;
  if (!row) {
    ShowGameMessage(&form, InvalidServerText);
    return;
  }
  const std::string& address = row->Caption;
  uint32_t numeric = 0;
  if (std::count(address.begin(), address.end(), '.') != 3 || !ParseIPv4(address, numeric)) {
    ShowGameMessage(&form, "Invalid Address of server, you must select what server to join");
    return;
  }
  ResetLobby(form);  // a joiner that was here before starts afresh
  if (form.ClientSocket1) {
    form.ClientSocket1->Address = address;
    form.ClientSocket1->SetActive(true);
  }
  ChoosePeer(form, address);
  form.NetRole = nrJoiner;
}

// The host's side of opening a game: its datagram ports and the listening server.
void OpenHostSockets(TFormMain& form) {
  if (form.NMUDP1) {
    form.NMUDP1->SetLocalPort(HostUdpPort);
    form.NMUDP1->RemotePort = JoinerUdpPort;
  }
  form.Player.Name = form.NameEdit ? form.NameEdit->Text : std::string();
  if (form.Powersock1) form.Player.HostIP = form.Powersock1->GetLocalIP();
  RunMenuStep(form, [&form] { form.ShowPlayerList(true); });
  if (!form.ServerSocket1) return;
  form.ServerSocket1->SetActive(true);
  if (!form.ServerSocket1->Active())
    throw std::runtime_error("Cannot open the game: TCP port " + std::to_string(GamePort) +
                             " is in use or not allowed");
}

void OpenGame(TFormMain& form) {
  ResetLobby(form);  // a new game starts from an empty lobby
  RunMenuStep(form, [&form] { form.ShowMapList(false); });
  form.GameState = gsToLobby;
  form.NetRole = nrHost;
  form.AnimateMenuChange(mtHostSetupToLobby);
  RunMenuStep(form, [&form] { OpenHostSockets(form); });
  form.GameState = gsLobby;
}

// A screen's lists go before the slide and the next screen's come after it:
// a list shown again after the slide would be drawn over the new screen, and
// a list hidden only then would leave its picture there.
void BackToLanMenu(TFormMain& form) {
  SlideMenu(
      form, gsToLanMenu, mtHostSetupToLan, gsLanGames,
      [&form] {
        form.ShowMapList(false);
        form.ShowPlayerList(false);
      },
      [&form] { form.ShowGameList(true); });
}

// Back from the lobby: the host to its set-up screen, which shows its map
// list only, a joiner on to the games list.
void LeaveLobby(TFormMain& form) {
  const bool host = form.NetRole == nrHost;
  if (!host) ResetLobby(form);  // the joiner's connection closes: the host lists it no more
  SlideMenu(form, gsToHostSetup, mtLobbyToHostSetup, gsHostSetup, [&form] { form.ShowPlayerList(false); },
            [&form, host] { form.ShowMapList(host); });
  if (!host) BackToLanMenu(form);
}

}  // namespace

void LanMenuClick(TFormMain& form, int32_t button) {
  switch (button) {
    case btLanOpen:
      SlideMenu(form, gsToHostSetup, mtLanToHostSetup, gsHostSetup, [&form] { form.ShowGameList(false); },
                [&form] { form.ShowMapList(true); });
      break;
    case btLanJoin: JoinSelectedGame(form); break;
    case btLanAddress: RunMenuStep(form, [&form] { form.ShowAddressDialog(); }); break;
    case btLanSearch: RunMenuStep(form, [&form] { form.ScanLanForGames(); }); break;
    case btLanBack:
      SlideMenu(form, gsToMultiPlayerMenu, mtLanToMultiPlayer, gsMultiPlayerMenu,
                [&form] { form.ShowGameList(false); });
      break;
    default: break;
  }
}

void HostSetupClick(TFormMain& form, int32_t button) {
  if (button == btHostOpen) OpenGame(form);
  if (button == btHostBack) BackToLanMenu(form);
}

void LobbyClick(TFormMain& form, int32_t button) {
  if (button == btLobbyStart && form.NetRole == nrHost) {
    RunMenuStep(form, [&form] { form.SetupLanMap(); });
    RunMenuStep(form, [&form] { form.SendStartToClients(); });
  }
  if (button == btLobbyBack) LeaveLobby(form);
}
