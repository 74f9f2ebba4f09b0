// The cost of one play of a loaded sound effect through the program's own
// audio path (SDL audio, its dummy driver mixing on its own thread), against
// the copy of one 640 x 480 x 2 frame that is out of the cache; and the heap
// allocations a play makes on the game thread.
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>
#include "bench/Ratios.h"
#include "platform/Audio.h"
#include "sound/Sound.h"
#include "tests/kit/GameStation.h"
#include "tests/kit/Scratch.h"

namespace {

// Allocations of the thread that counts, while it counts.
thread_local bool tCounting = false;
thread_local int64_t tAllocations = 0;

}  // namespace

// The replaced operator new takes its memory from malloc, so the matching
// operator delete frees it; GCC cannot see that the two belong together.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(size_t size) {
  if (tCounting) ++tAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kWarmPlays = 64;  // enough to play every record of an effect at least once

// Limits, as ratios to one out-of-cache frame copy (60 to 100 us on our
// machines): a play costs at most a few microseconds, however long its wave,
// and allocates nothing.
constexpr double kPlayLimit = 0.05;
constexpr double kAllocationLimit = 0;

// A loaded station whose sound goes to SDL's dummy audio driver.
struct TSoundStation {
  TSoundStation() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    device = MakeSdlAudioDevice();
    if (!device) return;
    s = std::make_unique<TGameStation>();
    s->Host->AudioDevice = device.get();
    s->Load();
    s->Station->Random().Seed(1);
  }
  ~TSoundStation() { s.reset(); }  // the records go before the device

  TScratchDir dir;
  std::unique_ptr<TAudioDevice> device;
  std::unique_ptr<TGameStation> s;
};

void BM_PlayEffect(benchmark::State& state) {
  TSoundStation sound;
  if (!sound.s) {
    state.SkipWithError("no SDL audio");
    return;
  }
  TFormMain& form = *sound.s->Form;
  const int effect = int(state.range(0));
  for (int i = 0; i < kWarmPlays; ++i) form.PlayEffect(effect);
  tAllocations = 0;
  tCounting = true;
  for (auto _ : state) form.PlayEffect(effect);
  tCounting = false;
  state.counters["allocations"] = benchmark::Counter(double(tAllocations), benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterColdFrameCopy();
  std::vector<bench::TFigure> figures;
  for (auto [name, effect] : {std::pair{"knife_hit", sndKnifeHit}, std::pair{"explosion", sndExplosion}}) {
    const std::string run = std::string("BM_Play_") + name;  // the reporter keys by this name, not by the argument
    bench::Repeated(benchmark::RegisterBenchmark(run.c_str(), BM_PlayEffect))->Arg(effect);
    figures.push_back(bench::Ratio(std::string("play_") + name + "_per_frame_copy", run, bench::kFrameCopy, kPlayLimit));
    figures.push_back(bench::Counter(std::string("play_") + name + "_allocations_per_play", run + "/allocations",
                                     kAllocationLimit));
  }
  return bench::RunAndHold(argc, argv, figures);
}
