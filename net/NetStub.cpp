// Placeholders for LAN play until it is built.
#include "Talvodraw.h"

void TFormMain::DrawNetGameFrame() {}
void TFormMain::OnProbeAddress(TMessage&) {}
void TFormMain::FreeClientSockets() {
  delete ClientSockets;
  ClientSockets = nullptr;
}
