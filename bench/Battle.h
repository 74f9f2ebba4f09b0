// A battle of 600 sword soldiers on a single-player map: 300 of the player's
// on the left, 300 of the computer's on the right, three cells apart and
// ordered against each other, with two damaged huts of each side at the top
// of the front. Men strike, die and explode, huts burn and fall, the
// computer replaces fallen soldiers; every blow and death plays its sound
// when the station has its sounds. Restart puts everything back as it was
// (outside any timing), so every run sees the same battle.
#pragma once
#include <cstring>
#include <vector>
#include "display/FiresAndExplosions.h"
#include "display/FrameSteps.h"
#include "tests/Fixture.h"
#include "world/Man.h"
#include "world/Struct.h"

namespace bench {

constexpr int kSideColumns = 10;  // each side's block of soldiers
constexpr int kFirstRow = 4, kRows = 30;
constexpr int kLeftColumn = 4, kRightColumn = kLeftColumn + kSideColumns + 3;
constexpr int kHutHitPoints = 60;  // seven fires, and a few blows from falling

class TBattle {
 public:
  explicit TBattle(TFormMain& form) : f_(form) {
    f_.GameState = gsSinglePlayerGame;
    f_.MyPlayer = owPlayer0;
    for (int col : {kLeftColumn + 5, kLeftColumn + 8}) Hut(col, owPlayer0);
    for (int col : {kRightColumn, kRightColumn + 3}) Hut(col, owPlayer1);
    for (int col = 0; col < kSideColumns; ++col)
      for (int row = kFirstRow; row < kFirstRow + kRows; ++row) {
        f_.CreateObject(okSwordSoldier, kLeftColumn + col, row, owPlayer0);
        f_.CreateObject(okSwordSoldier, kRightColumn + col, row, owPlayer1);
      }
    for (TOneMan* man : *f_.Men) Order(*man);
    men_ = f_.Men->Count();
    for (TOneMan* man : *f_.Men) starts_.push_back(man->Pos);
    std::memcpy(grid_, f_.MapGrid, sizeof grid_);
    raidCount_ = f_.RaidCount;
    raidLimit_ = f_.RaidLimit;
  }
  ~TBattle() { DropNewMen(); }

  int Men() const { return men_; }
  int Alive(uint8_t owner) const {
    int n = 0;
    for (const TOneMan* man : *f_.Men) n += man->Present && man->Owner == owner;
    return n;
  }

  // The world's part of one frame: every man and building by its grid cell,
  // the blows and deaths posted meanwhile, the census.
  void Step(TApplication& app) {
    DrawObjects(f_);
    app.DiscardPosted(WM_GAME_RUN_LOOP);
    app.ProcessMessages();
    f_.CountUnits();
  }

  void Restart() {
    DropNewMen();
    for (int i = 0; i < men_; ++i) {
      TOneMan& man = *f_.Men->Items(i);
      man.Pos = starts_[size_t(i)];
      man.Tile = TPoint{man.Pos.x / kCellSize, man.Pos.y / kCellSize};
      man.HitPoints = man.MaxHitPoints;
      man.Present = true;
      man.Frame = 0;
      man.Row = 0;
      man.Waypoint = TPoint{-1, -1};
      Order(man);
    }
    for (THut* hut : *f_.Huts) {
      hut->HitPoints = kHutHitPoints;
      hut->Exists = true;
      for (TFireObject* fire : *hut->Fires) delete fire;
      hut->Fires->Clear();
    }
    for (TTalvoBomp* bomp : *f_.Explosions) delete bomp;
    f_.Explosions->Clear();
    std::memcpy(f_.MapGrid, grid_, sizeof grid_);
    f_.RaidCount = raidCount_;
    f_.RaidLimit = raidLimit_;
  }

 private:
  void Hut(int col, uint8_t owner) {
    f_.CreateObject(okHut, col, kFirstRow - 3, owner);
    f_.Huts->Items(f_.Huts->Count() - 1)->HitPoints = kHutHitPoints;
  }
  // Across the map toward the other side, fighting whatever comes in reach.
  static void Order(TOneMan& man) {
    const int farSide = man.Owner == owPlayer0 ? kMapCells - 1 : 0;
    man.Target = TPoint{farSide * kCellSize, man.Pos.y};
    man.State = msAttackMove;
    man.Moving = true;
    man.AttackMode = true;
  }
  // The soldiers the computer made for its fallen ones.
  void DropNewMen() {
    while (f_.Men->Count() > men_) {
      delete f_.Men->Items(f_.Men->Count() - 1);
      f_.Men->Delete(f_.Men->Count() - 1);
    }
  }

  TFormMain& f_;
  int men_ = 0;
  std::vector<TPoint> starts_;
  GridCell grid_[kMapCells][kMapCells];
  int32_t raidCount_ = 0, raidLimit_ = 0;
};

}  // namespace bench
