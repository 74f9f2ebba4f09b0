// The cells of a network game that both stations' men lay claim to. Each
// station moves only its own men and makes only its own objects; the other
// side's stand and appear where their owner's messages put them. When the
// two claim one cell (both stepped onto it, or one of them was made there,
// in the same moment), the claim is settled the same way on both stations:
// a building or tree keeps its cell, player 0's man keeps his cell, and the
// man who gives way takes the first free cell around it, ring by ring to five
// cells away, each ring column by column. Two stations whose grids agree
// therefore pick the same cell.
#pragma once
#include <cstdint>

#include "world/Struct.h"

class TFormMain;
class TOneMan;

// Whether a man of this owner keeps what men of both sides claim at once (a
// cell, or a place in the list of men): player 0's does, on both stations.
bool KeepsClaim(uint8_t owner);

// This station's own man standing on the cell, or null.
TOneMan* OwnManOn(TFormMain& form, const GridCell& cell);

// The cell where a man of the other side who claims (col, row) goes on this
// grid: (col, row) itself, after this station's man there has stepped aside
// to make room, or the free cell beside it when what stands there keeps it.
// A man of the other side still shown there (his move not heard yet) or a
// fallen man is taken off the grid. False when (col, row) is off the map or
// no cell around is free.
bool PlaceForOthersMan(TFormMain& form, int col, int row, TPoint& at);

// Makes a man that the other station has made at (col, row), on the cell
// PlaceForOthersMan gives. False when none is given or the list is full.
bool MakeOthersMan(TFormMain& form, uint8_t kind, int col, int row, uint8_t owner);

// Makes a building that the other station has started on the block from
// (col, row). Men on the block leave it: this station's step to the first
// free cells around the block, the other side's and the fallen are taken off
// the grid. False, with nothing changed, when the block leaves the map or
// holds a building or tree here; false too when the list is full.
bool MakeOthersBuilding(TFormMain& form, uint8_t kind, int col, int row, uint8_t owner);
