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
#include "tests/kit/GameStation.h"
#include "tests/kit/Scratch.h"
#include "world/Man.h"
#include "world/Struct.h"

namespace bench {

constexpr int kSideColumns = 10;  // each side's block of soldiers
constexpr int kFirstRow = 4, kRows = 30;
constexpr int kLeftColumn = 4, kRightColumn = kLeftColumn + kSideColumns + 3;
constexpr int kHutHitPoints = 60;  // seven fires, and a few blows from falling

class TBattle {
 public:
  explicit TBattle(TFormMain& form) : form_(form) {
    form_.GameState = gsSinglePlayerGame;
    form_.MyPlayer = owPlayer0;
    for (int col : {kLeftColumn + 5, kLeftColumn + 8}) Hut(col, owPlayer0);
    for (int col : {kRightColumn, kRightColumn + 3}) Hut(col, owPlayer1);
    for (int col = 0; col < kSideColumns; ++col)
      for (int row = kFirstRow; row < kFirstRow + kRows; ++row) {
        form_.CreateObject(okSwordSoldier, kLeftColumn + col, row, owPlayer0);
        form_.CreateObject(okSwordSoldier, kRightColumn + col, row, owPlayer1);
      }
    for (TOneMan* man : *form_.Men) Order(*man);
    men_ = form_.Men->Count();
    for (TOneMan* man : *form_.Men) starts_.push_back(man->Pos);
    std::memcpy(grid_, form_.MapGrid, sizeof grid_);
    raidCount_ = form_.RaidCount;
    raidLimit_ = form_.RaidLimit;
  }
  ~TBattle() { DropNewMen(); }

  int Men() const { return men_; }
  int Alive(uint8_t owner) const {
    int n = 0;
    for (const TOneMan* man : *form_.Men) n += man->Present && man->Owner == owner;
    return n;
  }

  // The world's part of one frame: every man and building by its grid cell,
  // the blows and deaths posted meanwhile, the census.
  void Step(TApplication& app) {
    DrawObjects(form_);
    app.DiscardPosted(WM_GAME_RUN_LOOP);
    app.ProcessMessages();
    form_.CountUnits();
  }

  void Restart() {
    DropNewMen();
    for (int i = 0; i < men_; ++i) {
      TOneMan& man = *form_.Men->Items(i);
      man.Pos = starts_[size_t(i)];
      man.Tile = TPoint{man.Pos.x / kCellSize, man.Pos.y / kCellSize};
      man.HitPoints = man.MaxHitPoints;
      man.Present = true;
      man.Frame = 0;
      man.Row = 0;
      man.Waypoint = TPoint{-1, -1};
      Order(man);
    }
    for (THut* hut : *form_.Huts) {
      hut->HitPoints = kHutHitPoints;
      hut->Exists = true;
      for (TFireObject* fire : *hut->Fires) delete fire;
      hut->Fires->Clear();
    }
    for (TTalvoBomp* bomp : *form_.Explosions) delete bomp;
    form_.Explosions->Clear();
    std::memcpy(form_.MapGrid, grid_, sizeof grid_);
    form_.RaidCount = raidCount_;
    form_.RaidLimit = raidLimit_;
  }

 private:
  void Hut(int col, uint8_t owner) {
    form_.CreateObject(okHut, col, kFirstRow - 3, owner);
    form_.Huts->Items(form_.Huts->Count() - 1)->HitPoints = kHutHitPoints;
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
    while (form_.Men->Count() > men_) {
      delete form_.Men->Items(form_.Men->Count() - 1);
      form_.Men->Delete(form_.Men->Count() - 1);
    }
  }

  TFormMain& form_;
  int men_ = 0;
  std::vector<TPoint> starts_;
  GridCell grid_[kMapCells][kMapCells];
  int32_t raidCount_ = 0, raidLimit_ = 0;
};

}  // namespace bench
