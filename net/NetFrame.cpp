// The network game's own steps in each of its frames; the frame itself is
// drawn in display/. Before it draws, the newest cells and positions of the
// other side's men that arrived since the last frame are applied (they were
// only kept when they arrived): the messages that men posted in the last
// frame, which name men by their places in the list, have all been handled
// by then, so the cells may move men to other places. After the census,
// this station's men go to the other station.
#include "net/LanLink.h"
#include "shell/Talvodraw.h"

void TFormMain::ApplyPeerMen() {
  Lan->Buildings.Settle(*this);
  Lan->Sync.ApplyKept(*this);
}

void TFormMain::SendOwnMen() {
  SendArrayPos();
  SendPostOfMan();
}
