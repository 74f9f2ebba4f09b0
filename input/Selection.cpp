#include "input/Selection.h"
#include "shell/Talvodraw.h"
#include "world/Man.h"

void ClearSelection(TFormMain& f, bool keepMen) {
  if (!keepMen) Deselect(f.Men);
  Deselect(f.Huts);
  Deselect(f.LumberHouses);
  Deselect(f.TrainHouses);
  Deselect(f.Trees);
}
