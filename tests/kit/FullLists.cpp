/*
 * Creates objects of one kind at one cell until the list is full, taking each off the grid at once
 * so the same cell stays free for the next one.
 */
#include "tests/kit/FullLists.h"
#include "shell/Talvodraw.h"
#include "world/Buildings.h"
#include "world/Man.h"

void FillList(TFormMain& form, uint8_t kind, int col, int row) {
  while (!form.ListFull(kind)) {
    // A failed creation ends the loop early, so the list may stay below its bound.
    if (!form.CreateObject(kind, col, row, owPlayer0)) return;
    GridCell& cell = form.MapGrid[row][col];
    if (IsManKind(kind)) {
      form.Men->Items(cell.Index)->SetPresent(false);
      EmptyCell(cell);
      continue;
    }
    BuildingOf(form, kind, cell.Index)->Exists = false;
    ForEachBlockCell(col, row, [&form](int c, int r) { EmptyCell(form.MapGrid[r][c]); });
  }
}
