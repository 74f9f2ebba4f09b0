// Selection by rubber band.
#include <algorithm>
#include "display/Utility.h"
#include "input/Selection.h"
#include "shell/Talvodraw.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

// The band's tiles, both ranges inclusive and inside the grid.
struct TTileRange {
  int Col1, Col2, Row1, Row2;
};

int ClampTile(int v) { return std::clamp(v, 0, kMapCells - 1); }

// The corners' tiles, ordered: the band may have been dragged in any direction.
TTileRange BandTiles(const TRect& band, const TRect& view) {
  TPoint first = ScreenToCell(view, band.Left, band.Top), last = ScreenToCell(view, band.Right, band.Bottom);
  if (first.x > last.x) SwapInt(first.x, last.x);
  if (first.y > last.y) SwapInt(first.y, last.y);
  return TTileRange{ClampTile(first.x), ClampTile(last.x), ClampTile(first.y), ClampTile(last.y)};
}

// Selects the object of the cell, if its index names one; true when a
// building or tree was taken, which ends the scan.
template <class T>
bool SelectOne(TList<T>* list, int32_t index) {
  T* item = list ? list->At(index) : nullptr;
  if (item) item->Selected = true;
  return item != nullptr;
}

bool SelectCell(TFormMain& form, const GridCell& cell) {
  switch (cell.Code) {
    case okWorker:
    case okSwordSoldier:
      if (TOneMan* man = form.Men->At(cell.Index)) {
        man->Selected = true;
        ++form.SelectedMenCount;
      }
      return false;
    case okLumberHouse: return SelectOne(form.LumberHouses, cell.Index);
    case okTree: return SelectOne(form.Trees, cell.Index);
    case okHut: return SelectOne(form.Huts, cell.Index);
    case okTrainHouse: return SelectOne(form.TrainHouses, cell.Index);
    default: return false;
  }
}

// The kind of the first occupied cell, columns outside and rows inside.
uint8_t FirstKind(const TFormMain& form, const TTileRange& r) {
  for (int c = r.Col1; c <= r.Col2; ++c)
    for (int row = r.Row1; row <= r.Row2; ++row)
      if (form.MapGrid[row][c].Code != okEmpty) return form.MapGrid[row][c].Code;
  return okEmpty;
}

void SelectKind(TFormMain& form, const TTileRange& r, uint8_t kind) {
  for (int c = r.Col1; c <= r.Col2; ++c)
    for (int row = r.Row1; row <= r.Row2; ++row)
      if (form.MapGrid[row][c].Code == kind && SelectCell(form, form.MapGrid[row][c])) return;
}

// A click leaves a band of one point. With Shift held at its press, the man
// it meets joins the selected men (the click has just added him), so the men
// selected before stay; a drag, or a click on anything else, selects alone.
bool AddsToMen(const TFormMain& form, uint8_t kind) {
  const TRect& band = form.DragRect;
  const bool click = band.Left == band.Right && band.Top == band.Bottom;
  return click && IsManKind(kind) && (form.LastShift & ssShift) != 0;
}

int32_t CountSelectedMen(const TFormMain& form) {
  int32_t n = 0;
  for (const TOneMan* man : *form.Men) n += man->Selected ? 1 : 0;
  return n;
}

}  // namespace

void TFormMain::SelectInRectangle() {
  const TTileRange range = BandTiles(DragRect, ViewRect);
  const uint8_t kind = FirstKind(*this, range);
  if (kind != okEmpty) {
    const bool addToMen = AddsToMen(*this, kind);
    ClearSelection(*this, addToMen);
    SelectedMenCount = 0;
    SelectKind(*this, range, kind);
    if (addToMen) SelectedMenCount = CountSelectedMen(*this);
  }
  DragRect = MakeRect(0, 0, 0, 0);
  DragPending = false;
}
