// A man's per-frame routine: the computer's raids, the walk and what he does
// when it ends, the strike cycle and the chop cycle.
#include "platform/Random.h"
#include "shell/Talvodraw.h"
#include "world/Man.h"

namespace {

constexpr int32_t kWalkFrames = 20;   // walk frames in a sheet row
constexpr int32_t kChopFrames = 7;    // frames of one chop cycle
constexpr int32_t kStrikeFrames = 5;  // frames of one strike cycle
constexpr int32_t kChopCycles = 4;    // a load is done once more cycles than this are done
constexpr int32_t kLowestAiChance = 800;

}  // namespace

void TOneMan::UpdateAndDraw(IDirectDrawSurface** back, IDirectDrawSurface* sheet, TRect view,
                            uint8_t myPlayer, int32_t& raidCount, int32_t raidLimit, uint8_t gameState,
                            TGrid grid) {
  if (!Present) return;
  Now = GetTickCount();
  if (DWORD(Now - LastTick) > FrameInterval) {
    LastTick = Now;
    Behave(view, myPlayer, raidCount, raidLimit, gameState, grid);
  }
  Draw(back ? *back : nullptr, sheet, view, myPlayer);
}

void TOneMan::Behave(TRect view, uint8_t myPlayer, int32_t& raidCount, int32_t raidLimit,
                     uint8_t gameState, TGrid grid) {
  TryRaid(view, myPlayer, raidCount, raidLimit, gameState);
  const bool acts = gameState == gsSinglePlayerGame || (gameState == gsNetworkGame && Owner == myPlayer);
  if (!acts) return;
  Walk(grid);
  if (AttackMode) {
    if (State == msAttacking) Strike();
    FindNearestEnemy(grid);
  }
  if (State == msChopping) Chop(grid);
}

// The computer side sends a man toward the player's view now and then.
void TOneMan::TryRaid(TRect view, uint8_t myPlayer, int32_t& raidCount, int32_t raidLimit,
                      uint8_t gameState) {
  if (Owner == myPlayer || raidCount >= raidLimit || gameState != gsSinglePlayerGame) return;
  if (random(AiChance) != 0) return;
  Moving = true;
  Target = TPoint{view.Left + 10, view.Top + 10};
  AttackMode = true;
  ++raidCount;
  if (AiChance > kLowestAiChance) --AiChance;
}

void TOneMan::Walk(TGrid grid) {
  if (!Moving) return;
  Moving = StepToward(grid);
  if (!Moving) Arrive();
  if (++Frame >= kWalkFrames) Frame = 0;
}

// What the end of a walk means in each state.
void TOneMan::Arrive() {
  switch (State) {
    case msToTree:
      ChopDone = false;
      ChopTicks = 0;
      State = msChopping;
      break;
    case msCarryLumber:
      // An empty load (a used-up tree, or no answer from a tree) is not delivered.
      if (Load > 0) PostMessageA(FormHandle, WM_GAME_STORE_LUMBER, WPARAM(Target.x), LPARAM(Target.y));
      Load = 0;
      State = msToTree;
      Target = SavedTarget;
      Moving = true;
      break;
    case msToBuildSite:
      PostMessageA(FormHandle, WM_GAME_START_CONSTRUCTION, WPARAM(ListIndex), 0);
      State = msWalk;
      break;
    case msAttackMove:
      State = msWalk;
      break;
    default:
      break;
  }
}

// One frame of the strike cycle; every third frame lands a blow.
void TOneMan::Strike() {
  Row = DirectionTo(Target) + 8;
  ++Frame;
  if (Frame % 3 == 0)
    PostMessageA(FormHandle, WM_GAME_ATTACK_HIT, WPARAM(AttackCell.x), LPARAM(AttackCell.y));
  if (Frame >= kStrikeFrames) Frame = 0;
}

// One frame of the chop cycle; five cycles make a load, carried to the
// nearest own lumber house.
void TOneMan::Chop(TGrid grid) {
  Row = DirectionTo(Target) + 16;
  // A walk may have left the frame beyond the chop frames: it wraps all the same.
  if (++Frame >= kChopFrames) {
    Frame = 0;
    ++ChopTicks;
  }
  if (ChopTicks > kChopCycles) ChopDone = true;
  if (!ChopDone) return;
  State = msCarryLumber;
  PostMessageA(FormHandle, WM_GAME_CHOP_TREE, WPARAM(SavedTarget.x), LPARAM(SavedTarget.y));
  Load = 0;
  LoadPending = true;
  CarryToNearestLumberHouse(grid);
  ChopDone = false;
}
