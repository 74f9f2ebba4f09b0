// The other side's men whom its messages stop naming. Every frame the other
// station names each of its men on the map, in its cells (by cell) and in
// its positions (by place in the list). A man of its side whom neither has
// named for kUnnamedTime, through at least kUnnamedMessages of its cells
// messages in a row, is on its map no more: he went into a train house, and
// the message that said so was lost. He leaves the map here too, as that
// message would have taken him off. The two bounds together keep every man
// whom its owner still holds: a late or lost message names him again within
// a few, a slow or stopped station sends too few messages, however long it
// takes, and a man made here a moment ago (from its cells, by a late create)
// counts only from the first message that leaves him out.
//
// A name counts from the message that gives it until the next cells
// message is counted, whichever of the station's frames applied it: cells
// and positions that arrive in different frames name the men as well as
// the two of one frame. A man taken off here on this evidence whom a later
// cells message lists again is on his owner's map after all: he comes back
// (unless he fell here in the meantime).
#pragma once
#include <cstdint>
#include <vector>
#include "platform/WinTypes.h"

class TFormMain;

class TUnlistedMen {
 public:
  static constexpr int32_t kUnnamedMessages = 30;  // cells messages in a row
  static constexpr DWORD kUnnamedTime = 1000;      // ms since the first of them

  // The newest messages of the other station are about to be applied: no
  // cells message heard yet (the names given since the last one counted stay).
  void Begin();
  // A cells message of the other station was taken (not refused whole).
  void HeardCells() { heardCells_ = true; }
  // The other side's man at this place was named by its positions.
  void Named(int32_t index);
  // The other side's man at this place was listed by its cells: named, and
  // back on the map at the next count if he was taken off it here.
  void Listed(int32_t index);
  // Once the messages are applied, and only after a cells message: every
  // present man of the other side that none named counts one more message
  // that left him out, and one left out long enough leaves the map; a man
  // taken off here whom the cells listed comes back. Then every name is
  // forgotten. One pass over the list of men.
  void TakeOff(TFormMain& form, DWORD now);

 private:
  std::vector<bool> named_;   // by place in the list of men, since the last count
  std::vector<bool> listed_;  // by place, by the cells message of this count
  bool heardCells_ = false;
};
