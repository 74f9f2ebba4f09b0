// The fixed start world of a network game, the same on both stations: 42
// trees, then each side's hut, lumber house, two workers and two soldiers,
// in one order, so that every object has the same list index on both.
#include "shell/Talvodraw.h"
#include "world/Economy.h"

namespace {

struct TStart {
  uint8_t Kind;
  uint8_t Owner;
  int Col, Row;
};

constexpr TStartingStock kStock{100, 100, 100};  // gold, lumber, food

constexpr TPoint kTrees[42] = {{8, 0},  {11, 0},  {14, 0},  {30, 1},  {15, 2},  {20, 2},  {24, 4},
                               {15, 5}, {27, 5},  {0, 8},   {4, 8},   {13, 8},  {24, 8},  {10, 9},
                               {24, 9}, {30, 10}, {18, 11}, {30, 11}, {7, 12},  {25, 12}, {3, 14},
                               {8, 14}, {13, 15}, {30, 15}, {1, 17},  {18, 18}, {24, 18}, {12, 20},
                               {7, 21}, {20, 22}, {28, 22}, {17, 23}, {2, 24},  {12, 24}, {15, 26},
                               {7, 27}, {15, 29}, {1, 30},  {6, 30},  {10, 30}, {18, 31}, {21, 31}};

constexpr TStart kStartObjects[12] = {{okHut, owPlayer0, 3, 3},
                                      {okLumberHouse, owPlayer0, 9, 3},
                                      {okWorker, owPlayer0, 6, 8},
                                      {okWorker, owPlayer0, 7, 8},
                                      {okSwordSoldier, owPlayer0, 6, 9},
                                      {okSwordSoldier, owPlayer0, 7, 9},
                                      {okHut, owPlayer1, 26, 26},
                                      {okLumberHouse, owPlayer1, 20, 26},
                                      {okWorker, owPlayer1, 23, 23},
                                      {okWorker, owPlayer1, 24, 23},
                                      {okSwordSoldier, owPlayer1, 23, 22},
                                      {okSwordSoldier, owPlayer1, 24, 22}};

}  // namespace

// Neither empties the lists nor clears the grid: an object whose cells are
// taken (a second run) is simply not made.
void TFormMain::SetupLanMap() {
  for (const TPoint& tree : kTrees) CreateObject(okTree, tree.x, tree.y, owNone);
  for (const TStart& s : kStartObjects) CreateObject(s.Kind, s.Col, s.Row, s.Owner);
  SetStartingStock(*this, kStock);
}
