// Which kinds are men and which are buildings, and the rules of buildings:
// the kBlock x kBlock block each stands on, the building a list index names,
// and the start and end of a construction. The player's orders and the other
// station's messages both go through these.
#pragma once
#include <cstdint>
#include "world/Struct.h"

class TFormMain;
class TOneMan;

// A worker or a sword soldier.
constexpr bool IsManKind(int32_t kind) { return kind == okWorker || kind == okSwordSoldier; }
// A hut, a lumber house or a train house: the kinds that stand on a block.
constexpr bool IsBuildingKind(int32_t kind) {
  return kind == okHut || kind == okLumberHouse || kind == okTrainHouse;
}

// Whether the whole block whose top-left cell is (col, row) lies on the map.
bool BlockOnMap(int col, int row);
// Whether test(c, r) holds for every cell of the block from (col, row), taken
// row by row; stops at the first cell that fails.
template <class Test>
bool EveryBlockCell(int col, int row, Test test) {
  for (int r = row; r < row + kBlock; ++r)
    for (int c = col; c < col + kBlock; ++c)
      if (!test(c, r)) return false;
  return true;
}
// Whether visit(c, r) holds for every cell of the ring from (left, top) to
// (right, bottom), taken column by column, each from top to bottom; stops at
// the first cell that fails.
template <class Visit>
bool EveryRingCell(int left, int top, int right, int bottom, Visit visit) {
  for (int c = left; c <= right; ++c) {
    const bool side = c == left || c == right;
    for (int r = top; r <= bottom; r += side ? 1 : bottom - top)
      if (!visit(c, r)) return false;
  }
  return true;
}
// Calls visit(c, r) for every cell of the block from (col, row), row by row.
template <class Visit>
void ForEachBlockCell(int col, int row, Visit visit) {
  EveryBlockCell(col, row, [&visit](int c, int r) {
    visit(c, r);
    return true;
  });
}

// The building at this index of its kind's list; null when the index names
// none, and for a kind that is no building.
TTalvoObject* BuildingOf(TFormMain& form, int32_t kind, int32_t index);

// The building of this kind made last; null for a kind that is no building
// or a list that is empty.
TTalvoObject* NewestBuilding(TFormMain& form, int32_t kind);
// Starts the construction of the building of this kind made last; nothing
// for a kind that is no building or a list that is empty.
void StartNewestBuilding(TFormMain& form, int32_t kind);
// Ends a building's construction: it stands idle, ready for its commands.
void FinishConstruction(TTalvoObject& building);

// Where the man stands to build on the site whose top-left cell is `site`:
// the side tile his facing toward it picks when he can stand there, else the
// free cell of the ring around the block nearest to him (column by column on
// a tie); false when the whole ring is taken or off the map.
bool BuilderCell(TFormMain& form, const TOneMan& man, TPoint site, TPoint& cell);
