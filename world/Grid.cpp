// The map grid.
#include "shell/Talvodraw.h"

void TFormMain::ClearMapGrid() {
  for (auto& row : MapGrid)
    for (GridCell& cell : row) cell = GridCell{okEmpty, owNone, {0, 0}, NoIndex, 0, {0, 0, 0}};
}

GridCell* TFormMain::CellAt(int col, int row) { return GridAt(MapGrid, col, row); }
