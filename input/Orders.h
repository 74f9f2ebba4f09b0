// The orders that mouse presses give to men.
#pragma once
#include "shell/Talvodraw.h"

class TOneMan;

// Own selected sword soldiers walk to the target and fight what they meet.
void OrderAttackMove(TFormMain& form, TPoint target);
// Own selected men go by the kind of the target cell: a worker chops a tree
// or enters a train house, everybody else walks there. With `mark` the click
// marker is restarted on the target for every man that takes the order.
void OrderByCell(TFormMain& form, TPoint target, uint8_t code, bool mark);
// Sends the first own selected man to a free cell beside the placed
// building's site; with none selected, the placement goes on. False when he
// has no free cell beside the site to go to: the site is refused, and the
// placement goes on.
bool OrderBuildSite(TFormMain& form);
