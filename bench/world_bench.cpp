// The world's step in a 600-man battle under the test host, with the sounds
// of its blows and deaths played into the test mixer, and the same battle
// without sounds: together they give the step's cost and its sound part,
// both weighed against a copy of a frame that is in no cache.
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

void RunBattle(benchmark::State& state, bool withSound) {
  TBattleWorld world(withSound);
  if (withSound && !world.s.Form->KnifeHitSounds[0]) {
    state.SkipWithError("the sounds did not load: build the run_assets target first");
    return;
  }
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

void BM_BattleStepWithSound(benchmark::State& state) { RunBattle(state, true); }
void BM_BattleStepSilent(benchmark::State& state) { RunBattle(state, false); }

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterColdFrameCopy();
  bench::Repeated(benchmark::RegisterBenchmark("BM_BattleStepWithSound", BM_BattleStepWithSound));
  bench::Repeated(benchmark::RegisterBenchmark("BM_BattleStepSilent", BM_BattleStepSilent));
  const bench::TFigure soundPart{"battle_step_sound_part",
                                 [](bench::TMedians& m) {
                                   if (!m.count("BM_BattleStepWithSound") || !m.count("BM_BattleStepSilent"))
                                     return double(NAN);
                                   const double all = m["BM_BattleStepWithSound"];
                                   return (all - m["BM_BattleStepSilent"]) / all;
                                 },
                                 0.10};
  return bench::RunAndHold(
      argc, argv,
      {bench::Ratio("battle_step_with_sound/frame_copy", "BM_BattleStepWithSound", bench::kFrameCopy, 3.0),
       soundPart});
}
