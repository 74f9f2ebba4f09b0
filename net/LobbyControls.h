// What the lobby's code does with its controls besides the main form's Show
// methods.
#pragma once

class TControl;

// Marks a changed control to be drawn again when it is on the screen: the
// loop draws it once it has taken in what was waiting.
void RepaintIfShown(TControl* control);
