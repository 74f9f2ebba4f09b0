// The network game frame: the single-player frame, but every frame it sends
// this station's men to the other station where the single-player frame
// tests for the game's end, and it draws the status line after the cursor
// and never hides it. Only this station's men act (their update decides by
// the game state); the other side's stand where its messages put them.
#include "display/FrameSteps.h"
#include "shell/Talvodraw.h"

void TFormMain::DrawNetGameFrame() { DrawFrame(*this, true); }
