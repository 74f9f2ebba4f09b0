// The other station's cells message (24) names its men by their places in
// the list of men. Where this station's list disagrees with it (both
// stations made a man before hearing of the other's, or a create message
// was lost), its entries put the list right before they are applied, in the
// order of the places they name:
// - the next place after the end of the list: the man is made from the
//   entry, on its cell or, where that is taken, by the cell-claim rules;
// - a place that holds one of this station's own men (when the other
//   station is player 0, whose order wins as its men win cells), or a man of
//   the other side of another kind: the first man of the other side of the
//   entry's kind at a later place where the message names none of his kind
//   (where a create put him) comes to it, and the man there takes his place;
//   when there is none, the man is made from the entry at the end of the
//   list and exchanged with the man there, who so goes to the end.
// Player 0 never moves its own men, and nothing is ever taken out of the
// list: a man of the other side whom its cells no longer name (gone into a
// train house, with the message of it lost) keeps his place, and leaves the
// map once its messages have left him out long enough (UnlistedMen.h).
#pragma once
#include <cstdint>
#include <vector>

class TFormMain;

// One entry of a cells message.
struct TCellEntry {
  int32_t Col, Row, Code, Owner, Index;
};

// Puts the list of men in the other station's order for the entries given,
// each of a man kind, of the other side, on the map and at a place from 0.
void RealignMen(TFormMain& form, const std::vector<TCellEntry>& entries);
