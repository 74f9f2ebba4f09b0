// The buildings' timers: training and construction advance one step at a
// time, each more than an interval after the previous one, and the finished
// timer posts its message to the main form (own buildings only).
#include "world/BuildingTimers.h"
#include "shell/Talvodraw.h"

// A site's hit points follow its construction, one a step, up to a finished building's.
static_assert(kConstructionSteps == kBuildingHitPoints);

namespace {

struct TTimer {
  int32_t Steps;
  DWORD Interval;      // ms between steps
  DWORD FastInterval;  // ms between steps while fast building is on
};

constexpr TTimer kHutTraining{kTrainingSteps, 130, 10};
constexpr TTimer kTrainHouseTraining{kTrainingSteps, 150, 10};
constexpr TTimer kConstruction{kConstructionSteps, 110, 1};

enum TStepResult { srNone, srStep, srDone };

// One step at most: only when more than the interval has passed (compared
// unsigned, so a wrap of the tick count does no harm). The count stops at the
// timer's steps.
TStepResult Advance(const TTimer& timer, bool fast, int32_t& progress, DWORD& now, DWORD& lastStep) {
  now = GetTickCount();
  if (DWORD(now - lastStep) <= (fast ? timer.FastInterval : timer.Interval)) return srNone;
  if (progress < timer.Steps) ++progress;
  lastStep = now;
  return progress >= timer.Steps ? srDone : srStep;
}

void Post(TTalvoObject& building, UINT message, int32_t w, int32_t l) {
  PostMessageA(building.FormHandle, message, WPARAM(w), LPARAM(l));
}

}  // namespace

// --- starters ----------------------------------------------------------------

namespace {

// Puts a building into a timed state from step 0.
template <class T>
void StartTimer(T& building, uint8_t state) {
  building.Progress = 0;
  building.State = state;
  building.Now = building.LastStep = GetTickCount();
}

}  // namespace

bool THut::StartTraining() {
  if (State != hsIdle) return false;
  StartTimer(*this, hsTraining);
  return true;
}

void THut::StartBuilding() { StartTimer(*this, hsBuilding); }

void TLumberHouse::StartBuilding() { StartTimer(*this, lsBuilding); }

bool TTrainHouse::StartTraining() {
  if (State != tsIdle || WaitingCount <= 0) return false;
  --WaitingCount;
  ++TrainingCount;
  StartTimer(*this, tsTraining);
  return true;
}

void TTrainHouse::StartBuilding() { StartTimer(*this, tsBuilding); }

// --- ticks -------------------------------------------------------------------

void THut::Tick(BYTE myPlayer) {
  if (State != hsTraining && State != hsBuilding) return;
  const bool building = State == hsBuilding;
  const TStepResult r = Advance(building ? kConstruction : kHutTraining, FastBuild, Progress, Now, LastStep);
  if (r == srNone) return;
  if (building) HitPoints = Progress;  // a hut's hit points follow its construction
  if (r != srDone) return;
  if (myPlayer == Owner) {
    if (building) Post(*this, WM_GAME_HUT_BUILT, ListIndex, 0);
    else Post(*this, WM_GAME_WORKER_TRAINED, X, Y);
  }
  State = hsIdle;
}

void TLumberHouse::Tick(BYTE myPlayer) {
  if (State != lsBuilding) return;
  if (Advance(kConstruction, FastBuild, Progress, Now, LastStep) != srDone) return;
  // The other station's house waits for its owner's word that it is finished.
  if (myPlayer != Owner) return;
  Post(*this, WM_GAME_LUMBER_HOUSE_BUILT, ListIndex, 0);
  State = lsReady;
}

void TTrainHouse::Tick(BYTE myPlayer) {
  if (State != tsBuilding && State != tsTraining) return;
  const bool building = State == tsBuilding;
  const TTimer& timer = building ? kConstruction : kTrainHouseTraining;
  if (Advance(timer, FastBuild, Progress, Now, LastStep) != srDone) return;
  if (myPlayer != Owner) return;
  if (building) {
    Post(*this, WM_GAME_TRAIN_HOUSE_BUILT, ListIndex, 0);
  } else {
    Post(*this, WM_GAME_SOLDIER_TRAINED, X, Y);
    TrainingCount = 0;
  }
  State = tsIdle;
}
