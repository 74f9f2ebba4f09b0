// A left click in a running game selects the object in the clicked cell:
// a man joins the selected men when Shift was held at the press, anything
// else replaces the whole selection. Own objects answer with their sound.
#include "display/Cursor.h"
#include "display/Utility.h"
#include "input/Selection.h"
#include "shell/Talvodraw.h"
#include "sound/Sound.h"
#include "world/Man.h"

namespace {

// Selects the object of the cell in its list in place of every selected
// building and tree, and of the selected men unless `keepMen`; changes
// nothing when the index lies outside the list. False when no object was
// selected.
template <class T>
bool SelectOnly(TFormMain& form, TList<T>* list, int32_t index, bool keepMen) {
  if (!list || !list->InRange(index)) return false;
  ClearSelection(form, keepMen);
  T* item = list->At(index);
  if (!item) return false;
  item->Selected = true;
  return true;
}

// The selection for a cell of an object kind; the effect that an own
// object answers with, or sndNone.
TSoundId SelectCell(TFormMain& form, const GridCell& cell) {
  const bool shift = (form.LastShift & ssShift) != 0;
  switch (cell.Code) {
    case okWorker:
    case okSwordSoldier: return SelectOnly(form, form.Men, cell.Index, shift) ? sndSay : sndNone;
    case okLumberHouse:
      return SelectOnly(form, form.LumberHouses, cell.Index, false) ? sndLumberHouse : sndNone;
    case okTree: SelectOnly(form, form.Trees, cell.Index, false); return sndNone;
    case okHut: return SelectOnly(form, form.Huts, cell.Index, false) ? sndHut : sndNone;
    case okTrainHouse: return SelectOnly(form, form.TrainHouses, cell.Index, false) ? sndTrainHouse : sndNone;
    default: return sndNone;
  }
}

}  // namespace

void GameClick(TFormMain& form) {
  const TPoint p = form.CursorPos;
  if (!OverMapView(p.x)) return;
  const GridCell* cell = CellUnder(form, p.x, p.y);
  if (!cell) return;
  const TSoundId effect = SelectCell(form, *cell);
  if (effect != sndNone && cell->Owner == form.MyPlayer) form.PlayEffect(effect);
  if (form.MouseCursor) form.MouseCursor->Mode = cell->Code != okEmpty ? cmOwnObject : cmNormal;
}
