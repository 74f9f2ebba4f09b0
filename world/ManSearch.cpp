// What a man looks for on the grid: the nearest enemy around him and the
// nearest own lumber house for a finished load. Distances are in cells; only
// a strictly smaller one replaces the best so far, so ties go to the earlier
// cell of the column-by-column scan. The enemy search, run every tick of a
// hunting man, compares squared distances: within its reach they order the
// cells as the 32-bit float distances do.
#include <algorithm>
#include <cmath>
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

constexpr float kFar = 99999.0f;
constexpr int kEnemyReach = 5;  // cells around the man searched for enemies
// Farther than any squared distance inside the reach.
constexpr int kEnemyFar = 2 * kEnemyReach * kEnemyReach + 1;

int SquaredCellDistance(int dc, int dr) { return dr * dr + dc * dc; }
float CellDistance(int dc, int dr) { return float(std::sqrt(double(SquaredCellDistance(dc, dr)))); }

bool Huntable(uint8_t code) { return IsManKind(code) || IsBuildingKind(code); }

}  // namespace

void TOneMan::FindNearestEnemy(TGrid grid) {
  const int c = Pos.x / kCellSize, r = Pos.y / kCellSize;
  State = msWalk;
  GridCell* own = GridAt(grid, c, r);
  int best = kEnemyFar;
  for (int col = std::max(c - kEnemyReach, 0); col <= std::min(c + kEnemyReach, kMapCells - 1); ++col)
    for (int row = std::max(r - kEnemyReach, 0); row <= std::min(r + kEnemyReach, kMapCells - 1); ++row) {
      const GridCell& cell = grid[row][col];
      if (cell.Owner == Owner || !Huntable(cell.Code)) continue;
      const int d = SquaredCellDistance(col - c, row - r);
      if (d >= best) continue;
      best = d;
      TakeEnemyCandidate(col, row, own);
    }
}

// Aims at an enemy cell: strikes it when within 10 px, else walks to it.
void TOneMan::TakeEnemyCandidate(int32_t col, int32_t row, GridCell* own) {
  Target = TPoint{col * kCellSize, row * kCellSize};
  if (AbsInt(Pos.x - Target.x) > 10 || AbsInt(Pos.y - Target.y) > 10) {
    Moving = true;
    if (own) own->Moving = 1;
  } else {
    Moving = false;
    if (own) own->Moving = 0;
    State = msAttacking;
    AttackCell = TPoint{col, row};
  }
  AttackMode = true;
}

void TOneMan::CarryToNearestLumberHouse(TGrid grid) {
  const int c = Pos.x / kCellSize, r = Pos.y / kCellSize;
  float best = kFar;
  bool found = false;
  TPoint nearest;
  for (int col = 0; col < kMapCells; ++col)
    for (int row = 0; row < kMapCells; ++row) {
      const GridCell& cell = grid[row][col];
      if (cell.Code != okLumberHouse || cell.Owner != Owner) continue;
      const float d = CellDistance(col - c, row - r);
      if (d >= best) continue;
      best = d;
      nearest = TPoint{col, row};
      found = true;
    }
  if (found) {
    Target = TPoint{nearest.x * kCellSize, nearest.y * kCellSize};
    State = msCarryLumber;
    Moving = true;
  } else {
    // No lumber house of his own: the load is dropped.
    State = msWalk;
    Moving = false;
    Load = 0;
    LoadPending = false;
  }
}
