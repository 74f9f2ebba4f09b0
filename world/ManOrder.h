// The order of the men's list. A man's place in it is his name everywhere:
// in the grid cells that hold him, in his ListIndex, in the internal
// messages and in the network messages. Moving men to other places moves
// their names with them.
#pragma once

class TFormMain;

// Exchanges the places of the men at a and b: each takes the other's
// ListIndex, and the grid cells that hold them (the cell of his position and
// the cell of his tile, where they name him) name them at their new places.
// Everything else of a man (his selection, his orders, targets and load, the
// building he was sent to make) lives on him or names cells, and so stays
// his; a train house counts the men waiting in it and names none. Messages
// that men post during a frame name them by place, so this is done only
// between the handling of those messages and the next frame. Nothing happens
// when a or b names no man or both name the same.
void ExchangeMen(TFormMain& form, int a, int b);
