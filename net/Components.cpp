// The main form's socket components with their published properties and
// events, and the link state of LAN play.
#include "net/LanLink.h"
#include "net/LanProtocol.h"
#include "net/Lobby.h"
#include "platform/Sockets.h"
#include "shell/Talvodraw.h"

void TFormMain::CreateNetComponents() {
  NMUDP1 = new TNMUDP;
  NMUDP1->RemotePort = 0;
  NMUDP1->LocalPort = 0;
  NMUDP1->OnDataReceived = [this](TNMUDP* sender, int byteCount, const std::string& fromIP,
                                  int port) {
    NMUDP1DataReceived(sender, byteCount, fromIP, port);
  };

  ServerSocket1 = new TServerSocket;
  ServerSocket1->Port = GamePort;
  ServerSocket1->ServerType = stNonBlocking;
  ServerSocket1->OnAccept = [this](TServerSocket* sender, TCustomWinSocket* socket) {
    ServerSocket1Accept(sender, socket);
  };
  ServerSocket1->OnClientRead = [this](TServerSocket* sender, TCustomWinSocket* socket) {
    ServerSocket1ClientRead(sender, socket);
  };
  ServerSocket1->OnClientDisconnect = [this](TServerSocket*, TCustomWinSocket* socket) {
    LobbyConnectionGone(*this, socket);
  };

  ClientSocket1 = new TClientSocket;
  ClientSocket1->ClientType = ctNonBlocking;
  ClientSocket1->Port = GamePort;
  ClientSocket1->OnRead = [this](TClientSocket* sender, TCustomWinSocket* socket) {
    ClientSocket1Read(sender, socket);
  };
  ClientSocket1->OnDisconnect = [this](TClientSocket*, TCustomWinSocket*) { ServerConnectionLost(*this); };

  Powersock1 = new TPowersock;
  Lan = new TLanLink(*this);
}

void TFormMain::FreeNetComponents() {
  delete Lan, Lan = nullptr;
  delete Powersock1, Powersock1 = nullptr;
  delete ClientSocket1, ClientSocket1 = nullptr;
  delete ServerSocket1, ServerSocket1 = nullptr;
  delete NMUDP1, NMUDP1 = nullptr;
}

// The connections themselves belong to the server component, which closes
// and frees them; only the list is the form's.
void TFormMain::FreeClientSockets() {
  delete ClientSockets;
  ClientSockets = nullptr;
}
