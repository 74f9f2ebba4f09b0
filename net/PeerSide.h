// The other station's side of a network game: the owner its messages speak
// for, and its men as this station holds them.
#pragma once
#include <cstdint>

class TFormMain;
class TOneMan;

// Whether the owner is the player of the other station.
bool IsPeerOwner(const TFormMain& form, int32_t owner);

// The other side's man at a list index, or null.
TOneMan* PeerMan(TFormMain& form, int32_t index);
