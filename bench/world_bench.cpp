// The world's step in a 600-man battle under the test host, with the sounds
// of its blows and deaths played into the test mixer, weighed against a copy
// of a frame that is in no cache; and its sound part: the same battle with
// and without sounds stepped in turn, so that the machine's noise falls on
// both alike.
#include <time.h>
#include "bench/Battle.h"
#include "bench/Ratios.h"
#include "platform/AudioTest.h"

namespace {

constexpr DWORD kTickMs = 21;        // every step is a behaviour tick of every man
constexpr int kStepsPerBattle = 400;  // then the battle starts again

struct TBattleWorld {
  explicit TBattleWorld(bool withSound) : dir(withSound) {
    s.App().DiscardPosted(WM_GAME_RUN_LOOP);
    if (withSound) {
      s.Host->AudioDevice = &audio;
      s.Form->LoadSounds();
    }
    battle = std::make_unique<bench::TBattle>(*s.Form);
  }
  void Step() {
    s.Host->Clock += kTickMs;
    battle->Step(s.App());
  }
  void Restart() {
    battle->Restart();
    audio.ClearPlays();
  }

  TTestAudioDevice audio;
  TScratchDir dir;
  TGameStation s;
  std::unique_ptr<bench::TBattle> battle;
};

// False, and the benchmark stopped, when the world's sounds did not load.
bool SoundsLoaded(benchmark::State& state, TBattleWorld& world) {
  if (world.s.Form->KnifeHitSounds[0]) return true;
  state.SkipWithError("the sounds did not load: build the run_assets target first");
  return false;
}

void BM_BattleStepWithSound(benchmark::State& state) {
  TBattleWorld world(true);
  if (!SoundsLoaded(state, world)) return;
  int steps = 0, aliveAfterBattle = 0;
  size_t plays = 0;
  for (auto _ : state) {
    world.Step();
    if (++steps % kStepsPerBattle == 0) {
      state.PauseTiming();
      plays += world.audio.Plays().size();
      aliveAfterBattle = world.battle->Alive(owPlayer0) + world.battle->Alive(owPlayer1);
      world.Restart();
      state.ResumeTiming();
    }
  }
  state.counters["men"] = world.battle->Men();
  state.counters["plays_per_step"] = double(plays + world.audio.Plays().size()) / steps;
  if (steps >= kStepsPerBattle) state.counters["alive_after_battle"] = aliveAfterBattle;
}

// The CPU time of the calling thread, in nanoseconds.
double ThreadNanoseconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// One step of each battle per iteration, each timed on its own; the share of
// the step with sounds that the sounds take.
void BM_BattleSoundPart(benchmark::State& state) {
  TBattleWorld loud(true), silent(false);
  if (!SoundsLoaded(state, loud)) return;
  double loudNs = 0, silentNs = 0;
  int steps = 0;
  for (auto _ : state) {
    const double t0 = ThreadNanoseconds();
    loud.Step();
    const double t1 = ThreadNanoseconds();
    silent.Step();
    silentNs += ThreadNanoseconds() - t1;
    loudNs += t1 - t0;
    if (++steps % kStepsPerBattle == 0) {
      state.PauseTiming();
      loud.Restart();
      silent.Restart();
      state.ResumeTiming();
    }
  }
  state.counters["sound_part"] = loudNs > 0 ? (loudNs - silentNs) / loudNs : double(NAN);
}

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterColdFrameCopy();
  bench::Repeated(benchmark::RegisterBenchmark("BM_BattleStepWithSound", BM_BattleStepWithSound));
  bench::Repeated(benchmark::RegisterBenchmark("BM_BattleSoundPart", BM_BattleSoundPart));
  return bench::RunAndHold(
      argc, argv,
      {bench::Ratio("battle_step_with_sound/frame_copy", "BM_BattleStepWithSound", bench::kFrameCopy, 3.0),
       bench::Counter("battle_step_sound_part", "BM_BattleSoundPart/sound_part", 0.10)});
}
