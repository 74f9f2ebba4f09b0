// Placeholder for the single-player frame until it is built.
#include "Talvodraw.h"

void TFormMain::DrawGameFrame() {}
