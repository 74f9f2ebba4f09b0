// Placeholders for sound until it is built: a silent station.
#include "Talvodraw.h"

void TFormMain::LoadSounds() {}
void TFormMain::OnManDied(TMessage&) {}
void TFormMain::PlayEffect(int) {}
void TFormMain::DestroySoundRecords() {}
void StopDirectSound() {}
