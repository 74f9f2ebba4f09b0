#include "input/Selection.h"
#include "shell/Talvodraw.h"
#include "world/Man.h"

namespace {

// Takes the selection off every object of a list.
template <class T>
void Deselect(TList<T>* list) {
  if (!list) return;
  for (T* item : *list) item->Selected = false;
}

}  // namespace

void ClearSelection(TFormMain& form, bool keepMen) {
  if (!keepMen) Deselect(form.Men);
  Deselect(form.Huts);
  Deselect(form.LumberHouses);
  Deselect(form.TrainHouses);
  Deselect(form.Trees);
}
