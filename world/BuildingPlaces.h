// The order of the buildings' lists. A building's place in its kind's list
// is its name in the grid cells of its block, in its ListIndex and in the
// network messages; moving buildings to other places moves their names with
// them. Everything else that points at a building (a man's target, the
// selection) names its cells or lives on the building, and so stays. The
// messages that buildings and men post during a frame name buildings by
// place, so the places change only between the handling of those messages
// and the next frame.
#pragma once
#include <cstdint>

class TFormMain;
class TTalvoObject;

// Exchanges the places of the buildings at a and b of the kind's list: each
// takes the other's ListIndex, and the cells of its block that name it name
// it at its new place. Nothing happens when a or b names no building of the
// list, or both name the same.
void ExchangeBuildings(TFormMain& form, uint8_t kind, int32_t a, int32_t b);

// Takes the building at `place` out of the kind's list and out of the world:
// the cells of its block that name it are freed, the buildings after it move
// one place down (their cells with them), and the building is gone.
void TakeOutBuilding(TFormMain& form, uint8_t kind, int32_t place);
