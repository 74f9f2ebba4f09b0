// Men exchanging their places in the list.
#include "world/ManOrder.h"
#include "shell/Talvodraw.h"
#include "world/Man.h"

namespace {

// The cells that hold the man under his current place, at most two: the
// cell of his position and the cell of his tile.
int CellsHolding(TFormMain& form, const TOneMan& man, GridCell* (&cells)[2]) {
  int count = 0;
  for (TPoint at : {TPoint{man.Pos.x / kCellSize, man.Pos.y / kCellSize}, man.Tile}) {
    GridCell* cell = form.CellAt(at.x, at.y);
    const bool holds = cell && cell->Code == man.Kind && cell->Owner == man.Owner && cell->Index == man.ListIndex;
    if (holds && (count == 0 || cells[0] != cell)) cells[count++] = cell;
  }
  return count;
}

}  // namespace

void ExchangeMen(TFormMain& form, int a, int b) {
  TOneMan* first = form.Men->At(a);
  TOneMan* second = form.Men->At(b);
  if (!first || !second || a == b) return;
  GridCell* firstCells[2];
  GridCell* secondCells[2];
  const int firstCount = CellsHolding(form, *first, firstCells);
  const int secondCount = CellsHolding(form, *second, secondCells);
  form.Men->Exchange(a, b);
  first->ListIndex = b;
  second->ListIndex = a;
  for (int k = 0; k < firstCount; ++k) PutManOnCell(*firstCells[k], *first, wbKept);
  for (int k = 0; k < secondCount; ++k) PutManOnCell(*secondCells[k], *second, wbKept);
}
