// A man's single steps: 2 pixels along a straight line toward his goal, the
// facing toward a point, and the detour around a blocked cell. The float and
// double arithmetic is part of the game's behaviour (the same on every
// station of a network game): keep the types and the order of operations.
#include <cmath>
#include <cstdint>
#include "shell/Talvodraw.h"
#include "world/Man.h"

namespace {

constexpr int32_t kStep = 2;
constexpr float kVerticalSlope = 4294967296.0f;  // the slope taken when dx is 0

bool HasWaypoint(TPoint p) { return p.x != -1 && p.y != -1; }

float Difference(int32_t to, int32_t from) { return float(int64_t(to) - int64_t(from)); }

// The point 2 pixels on from `from` toward `goal`, never beyond it.
TPoint NextPoint(TPoint from, TPoint goal, float dx, float dy, float slope) {
  if (std::fabs(dx) > std::fabs(dy)) {
    int32_t x = dx < 0 ? from.x - kStep : from.x + kStep;
    if (dx < 0 ? x < goal.x : x > goal.x) x = goal.x;
    const double y = double(x - from.x) * double(slope) + double(from.y);
    return TPoint{x, int32_t(y)};
  }
  int32_t y = dy < 0 ? from.y - kStep : from.y + kStep;
  if (dy < 0 ? y < goal.y : y > goal.y) y = goal.y;
  const double x = double(y - from.y) / double(slope) + double(from.x);
  return TPoint{int32_t(x), y};
}

// The scans beside an obstacle straight ahead: per facing west, south, east
// and north, the first side, the second side and the way to the obstacle.
struct TStraightScan {
  TPoint First, Second, Ahead;
};
constexpr TStraightScan kStraight[4] = {
    {{0, -1}, {0, 1}, {-1, 0}},  // west: north, then south
    {{-1, 0}, {1, 0}, {0, 1}},   // south: west, then east
    {{0, 1}, {0, -1}, {1, 0}},   // east: south, then north
    {{1, 0}, {-1, 0}, {0, -1}},  // north: east, then west
};

// The neighbours tried for a diagonal facing, in order: south-west,
// south-east, north-east, north-west.
constexpr TPoint kDiagonal[4][4] = {
    {{-1, 0}, {0, 1}, {-1, -1}, {1, 1}},   // west, south, north-west, south-east
    {{0, 1}, {1, 0}, {-1, 1}, {1, -1}},    // south, east, south-west, north-east
    {{1, 0}, {0, -1}, {1, 1}, {-1, -1}},   // east, north, south-east, north-west
    {{0, -1}, {-1, 0}, {1, -1}, {-1, 1}},  // north, west, north-east, south-west
};

bool Free(TOneMan::TGrid grid, int col, int row) {
  const GridCell* cell = GridAt(grid, col, row);
  return cell && cell->Code == okEmpty;
}

// Walks along one side of (c, r) until the cell ahead of the walk is free:
// the number of cells passed before it, or -1 when the side is closed.
int32_t ScanSide(TOneMan::TGrid grid, int c, int r, TPoint side, TPoint ahead, TPoint& found) {
  for (int k = 1;; ++k) {
    const int pc = c + k * side.x, pr = r + k * side.y;
    const int qc = pc + ahead.x, qr = pr + ahead.y;
    if (!GridAt(grid, pc, pr) || !GridAt(grid, qc, qr) || !Free(grid, pc, pr)) return -1;
    if (Free(grid, qc, qr)) {
      found = TPoint{qc, qr};
      return k - 1;
    }
  }
}

bool StraightDetour(TOneMan::TGrid grid, int facing, int c, int r, TPoint& cell) {
  const TStraightScan& scan = kStraight[facing / 2];
  TPoint first, second;
  const int32_t a = ScanSide(grid, c, r, scan.First, scan.Ahead, first);
  const int32_t b = ScanSide(grid, c, r, scan.Second, scan.Ahead, second);
  if (a < 0 && b < 0) return false;
  cell = (b < 0 || (a >= 0 && a <= b)) ? first : second;
  return true;
}

bool DiagonalDetour(TOneMan::TGrid grid, int facing, int c, int r, TPoint& cell) {
  for (const TPoint& d : kDiagonal[facing / 2]) {
    if (Free(grid, c + d.x, r + d.y)) {
      cell = TPoint{c + d.x, r + d.y};
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t TOneMan::DirectionTo(TPoint goal) const {
  const float dx = Difference(goal.x, Pos.x), dy = Difference(goal.y, Pos.y);
  if (dx == 0 && dy == 0) return Row % 8;
  if (dx == 0) return dy > 0 ? drSouth : drNorth;
  if (dy == 0) return dx > 0 ? drEast : drWest;
  const float s = dy / dx;
  if (dx > 0 && dy < 0) return s < -2.0f ? drNorth : s > -0.5f ? drEast : drNorthEast;
  if (dx < 0 && dy < 0) return s > 2.0f ? drNorth : s < 0.5f ? drWest : drNorthWest;
  if (dx < 0 && dy > 0) return s > -0.5f ? drWest : s < -2.0f ? drSouth : drSouthWest;
  return s > 2.0f ? drSouth : s < 0.5f ? drEast : drSouthEast;
}

bool TOneMan::StepToward(TGrid grid) {
  const TPoint goal = HasWaypoint(Waypoint) ? Waypoint : Target;
  const float dx = Difference(goal.x, Pos.x), dy = Difference(goal.y, Pos.y);
  const float slope = dx == 0 ? kVerticalSlope : dy / dx;
  Row = DirectionTo(goal);
  if (State == msCarryLumber) Row += 8;
  const TPoint next = NextPoint(Pos, goal, dx, dy, slope);
  int32_t col = Pos.x / kCellSize, row = Pos.y / kCellSize;
  const int32_t nextCol = next.x / kCellSize, nextRow = next.y / kCellSize;
  bool result;
  if (nextCol == col && nextRow == row) {
    Pos = next;
    result = true;
  } else if (GridCell* to = GridAt(grid, nextCol, nextRow)) {
    if (to->Code == okEmpty) {
      result = StepInto(GridAt(grid, col, row), to, nextCol, nextRow, next);
    } else if (Kind == okSwordSoldier && to->Owner != Owner && to->Code != okTree) {
      State = msAttacking;
      AttackMode = true;
      AttackCell = TPoint{nextCol, nextRow};
      return false;
    } else {
      result = MeetOccupied(*to, col, row, grid);
    }
  } else {
    result = false;  // off the map: a closed cell, no detour
  }
  if (AbsInt(Pos.x - goal.x) < 1 && AbsInt(Pos.y - goal.y) < 1) result = false;
  if (!result && HasWaypoint(Waypoint)) {
    Waypoint = TPoint{-1, -1};
    result = true;
  }
  if (GridCell* here = GridAt(grid, Pos.x / kCellSize, Pos.y / kCellSize)) here->Moving = result ? 1 : 0;
  return result;
}

// Moves him into a free cell: the cell names him, and his old cell is freed
// if it still does.
bool TOneMan::StepInto(GridCell* from, GridCell* to, int32_t col, int32_t row, TPoint next) {
  PutManOnCell(*to, *this, wbKept);
  if (from && from->Code == Kind && from->Index == ListIndex) EmptyCell(*from, wbKept);
  Tile = TPoint{col, row};
  Pos = next;
  return true;
}

// A step into an occupied cell: stop beside what the state looks for (a
// builder whose cell beside the site was taken on his way stops next to it,
// and the building is started from there), enter a train house, or look for
// a detour.
bool TOneMan::MeetOccupied(const GridCell& cell, int32_t& fromCol, int32_t& fromRow, TGrid grid) {
  if ((cell.Code == okTree && State == msToTree) || (cell.Code == okLumberHouse && State == msCarryLumber))
    return false;
  if (State == msToBuildSite && &cell == GridAt(grid, Target.x / kCellSize, Target.y / kCellSize)) return false;
  if (cell.Code == okTrainHouse && State == msToTrainHouse) {
    PostMessageA(FormHandle, WM_GAME_ENTER_TRAIN_HOUSE, WPARAM(ListIndex), LPARAM(cell.Index));
    return false;
  }
  return FindDetour(fromCol, fromRow, grid);
}

bool TOneMan::FindDetour(int32_t& col, int32_t& row, TGrid grid) {
  Waypoint = TPoint{-1, -1};
  const int facing = Row % 8;
  TPoint cell;
  const bool found = facing % 2 == 0 ? StraightDetour(grid, facing, col, row, cell)
                                     : DiagonalDetour(grid, facing, col, row, cell);
  if (!found) return false;
  col = cell.x;
  row = cell.y;
  Waypoint = TPoint{col * kCellSize, row * kCellSize};
  const int32_t toward = DirectionTo(Waypoint);
  if (toward == drNorthEast || toward == drNorth) Waypoint.x += kCellSize;
  return true;
}
