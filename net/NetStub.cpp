// Placeholders for LAN play until it is built.
#include "Talvodraw.h"

// Each of these bodies is empty, so no message of these kinds leaves the station and these actions
// change nothing.
void TFormMain::DrawNetGameFrame() {}
void TFormMain::OnProbeAddress(TMessage&) {}
// This is the only body here that does any work: deleting a null list does nothing, and setting
// the pointer to null makes a second call harmless.
void TFormMain::FreeClientSockets() {
  delete ClientSockets;
  ClientSockets = nullptr;
}
void TFormMain::SendDamage(uint8_t, int32_t, int32_t) {}
void TFormMain::SendSignalTellAnotherForCreateNewObject(uint8_t, int32_t, int32_t, uint8_t) {}
void TFormMain::SendSignalTellAnotherPlayerWhenCreateObjComplete(uint8_t, int32_t) {}
void TFormMain::SendCreateObject(uint8_t, int32_t, int32_t, uint8_t) {}
void TFormMain::SendManVisible(int32_t) {}
void TFormMain::ScanLanForGames() {}
void TFormMain::ShowAddressDialog() {}
void TFormMain::SetupLanMap() {}
void TFormMain::SendStartToClients() {}
void TFormMain::RequestRandomWorker() {}
