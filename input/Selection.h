// The player's selection: every man, building and tree carries its own
// Selected flag.
#pragma once
#include "platform/Classes.h"

class TFormMain;

// The first selected object of a list, in list order; null when none is.
template <class T>
T* FirstSelected(const TList<T>* list) {
  return list ? list->FirstThat([](const T* item) { return item->Selected; }) : nullptr;
}

// Takes the selection off every building and tree, and off every man unless `keepMen`.
void ClearSelection(TFormMain& form, bool keepMen = false);

// A click in a running game: selects the object in the clicked cell.
void GameClick(TFormMain& form);
