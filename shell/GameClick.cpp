// A left click in a running game selects the object in the clicked cell:
// a man joins the selected men when Shift was held at the press, anything
// else replaces the whole selection. Own objects answer with their sound.
#include "Cursor.h"
#include "Man.h"
#include "MenuClicks.h"
#include "Talvodraw.h"

namespace {

template <class T>
void ClearSelection(TList<T>* list) {
  if (!list) return;
  for (T* item : *list) item->Selected = false;
}

void ClearBuildingsAndTrees(TFormMain& f) {
  ClearSelection(f.Huts);
  ClearSelection(f.Trees);
  ClearSelection(f.LumberHouses);
  ClearSelection(f.TrainHouses);
}

// Selects the object of the cell in its list; false when the cell names none.
template <class T>
bool SelectFrom(TList<T>* list, int32_t index) {
  T* item = list ? list->At(index) : nullptr;
  if (!item) return false;
  item->Selected = true;
  return true;
}

// The selection for a cell of an object kind; the effect to play for an own
// object, or 0 for none.
int SelectCell(TFormMain& f, const GridCell& cell) {
  const bool shift = (f.LastShift & ssShift) != 0;
  switch (cell.Code) {
    case okWorker:
    case okSwordSoldier:
      if (!f.Men || !f.Men->InRange(cell.Index)) return 0;
      if (!shift) ClearSelection(f.Men);
      ClearBuildingsAndTrees(f);
      return SelectFrom(f.Men, cell.Index) ? 101 : 0;
    case okLumberHouse:
      if (!f.LumberHouses || !f.LumberHouses->InRange(cell.Index)) return 0;
      ClearSelection(f.Men);
      ClearBuildingsAndTrees(f);
      return SelectFrom(f.LumberHouses, cell.Index) ? 103 : 0;
    case okTree:
      if (!f.Trees || !f.Trees->InRange(cell.Index)) return 0;
      ClearSelection(f.Men);
      ClearBuildingsAndTrees(f);
      SelectFrom(f.Trees, cell.Index);
      return 0;
    case okHut:
      if (!f.Huts || !f.Huts->InRange(cell.Index)) return 0;
      ClearSelection(f.Men);
      ClearBuildingsAndTrees(f);
      return SelectFrom(f.Huts, cell.Index) ? 100 : 0;
    case okTrainHouse:
      if (!f.TrainHouses || !f.TrainHouses->InRange(cell.Index)) return 0;
      ClearSelection(f.Men);
      ClearBuildingsAndTrees(f);
      return SelectFrom(f.TrainHouses, cell.Index) ? 104 : 0;
    default: return 0;
  }
}

}  // namespace

void GameClick(TFormMain& f) {
  const TPoint p = f.CursorPos;
  if (p.x >= 512) return;  // the side panel
  const int mapX = f.ViewRect.Left + p.x, mapY = f.ViewRect.Top + p.y;
  if (mapX < 0 || mapY < 0) return;
  const GridCell* cell = f.CellAt(mapX / kCellSize, mapY / kCellSize);
  if (!cell) return;
  const int effect = SelectCell(f, *cell);
  if (effect && cell->Owner == f.MyPlayer) f.PlayEffect(effect);
  if (f.MouseCursor) f.MouseCursor->Mode = cell->Code != okEmpty ? cmOwnObject : cmNormal;
}
