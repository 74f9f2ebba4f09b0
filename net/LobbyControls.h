// What the lobby's code does with its controls besides the main form's Show
// methods.
#pragma once

class TControl;

// Draws a changed control again at once when it is on the screen.
void RepaintIfShown(TControl* control);
