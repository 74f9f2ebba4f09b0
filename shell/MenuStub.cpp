// Placeholders for the menu screens until they are built.
#include "Talvodraw.h"

void TFormMain::AnimateMenuChange(char) {}
void TFormMain::FormClick() {}
