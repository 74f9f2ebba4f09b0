// The decoder of another station's in-game message, picked by its kind byte,
// as the tests and fuzz targets feed messages to a world straight, without
// the datagram port's checks of sender and game state.
#pragma once
#include <cstdint>
#include "shell/Talvodraw.h"

// Hands the message to the decoder of its kind byte; other kinds do nothing.
void DecodeByKind(TFormMain& form, const uint8_t* message, int32_t length);
