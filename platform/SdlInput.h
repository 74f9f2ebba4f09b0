// SDL's events as the forms receive them: Windows virtual-key codes, typed
// bytes in Windows-874, mouse positions clamped to the 640 x 480 screen.
#pragma once
#include <SDL.h>
#include <deque>
#include "platform/Host.h"

// The virtual-key code of an SDL key; 0 for a key the game has no code for.
// The numeric keypad's digits and operators give their characters' codes.
WORD VirtualKey(SDL_Keycode key);
// Appends the input events that one SDL event gives; none for what the forms
// ignore (the mouse's side buttons, most window events).
void TranslateSdlEvent(const SDL_Event& e, TShiftState shift, std::deque<TInputEvent>& out);
