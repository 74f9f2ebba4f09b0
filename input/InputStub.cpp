// Placeholders for the player's input until it is built. Esc and F12 stop
// the program already.
#include "Talvodraw.h"

void TFormMain::FormKeyDown(WORD& key, TShiftState) {
  if (key == VK_ESCAPE || key == VK_F12) StopProgram();
}
void TFormMain::FormMouseDown(TMouseButton, TShiftState, int, int) {}
void TFormMain::FormMouseUp(TMouseButton, TShiftState, int, int) {}
void TFormMain::DrawSelectionPanel() {}
void TFormMain::DrawConsole() {}
