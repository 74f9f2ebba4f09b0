// The network game frame: the single-player frame, but every frame it sends
// this station's men to the other station where the single-player frame
// tests for the game's end, and it draws the status line after the cursor
// and never hides it. Only this station's men act (their update decides by
// the game state); the other side's stand where its messages put them.
// Before it draws, it applies the newest cells and positions of the other
// side's men that arrived since the last frame (they were only kept when
// they arrived): the messages that men posted in the last frame, which name
// men by their places in the list, have all been handled by then, so the
// cells may move men to other places.
#include "display/FrameSteps.h"
#include "net/LanLink.h"
#include "shell/Talvodraw.h"

void TFormMain::DrawNetGameFrame() {
  Lan->Sync.ApplyKept(*this);
  DrawFrame(*this, true);
}
