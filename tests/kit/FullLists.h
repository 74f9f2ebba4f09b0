// Object lists filled to their bound, the way a long game fills them: every
// object made by the world's own creation on a free cell, then gone from the
// map (a man off it, a building fallen), so the grid stays as it was.
#pragma once
#include <cstdint>

class TFormMain;

// Makes objects of the kind until its list holds kListBound; (col, row) must
// be free (for a building, its whole block).
void FillList(TFormMain& form, uint8_t kind, int col, int row);
