// The map grid.
#include "shell/Talvodraw.h"
#include "world/Man.h"

// Every cell goes back to okEmpty with no owner and NoIndex, whatever object it named before.
void TFormMain::ClearMapGrid() {
  for (auto& row : MapGrid)
    for (GridCell& cell : row) cell = GridCell{okEmpty, owNone, {0, 0}, NoIndex, 0, {0, 0, 0}};
}

GridCell* TFormMain::CellAt(int col, int row) { return GridAt(MapGrid, col, row); }

// The cell names the man by kind, owner and list place; only wbCleared also marks the cell still.
void PutManOnCell(GridCell& cell, const TOneMan& man, TWalkByte walk) {
  cell.Code = man.Kind;
  cell.Owner = man.Owner;
  cell.Index = man.ListIndex;
  if (walk == wbCleared) cell.Moving = 0;
}
