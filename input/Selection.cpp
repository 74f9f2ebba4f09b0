#include "input/Selection.h"
#include "shell/Talvodraw.h"
#include "world/Man.h"

void ClearSelection(TFormMain& form, bool keepMen) {
  if (!keepMen) Deselect(form.Men);
  Deselect(form.Huts);
  Deselect(form.LumberHouses);
  Deselect(form.TrainHouses);
  Deselect(form.Trees);
}
