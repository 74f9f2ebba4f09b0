// The cost of one play of a loaded sound effect through the program's own
// audio path (SDL audio, its dummy driver mixing on its own thread), against
// the copy of one 640 x 480 x 2 frame that is out of the cache; and the heap
// allocations a play makes on the game thread.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>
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

constexpr size_t kFrameBytes = 640 * 480 * 2;
constexpr size_t kPoolBytes = 128u << 20;  // four times the largest cache of the machines we run on
constexpr int kWarmPlays = 64;             // enough to play every record of an effect at least once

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

// Copies one frame from a pool many times the cache into another such pool,
// a different frame each time, so that neither side is cached.
void BM_FrameCopyOutOfCache(benchmark::State& state) {
  const size_t frames = kPoolBytes / kFrameBytes;
  std::vector<char> from(frames * kFrameBytes, 1), to(frames * kFrameBytes, 2);
  size_t i = 0;
  for (auto _ : state) {
    std::memcpy(to.data() + i * kFrameBytes, from.data() + ((i * 7 + 3) % frames) * kFrameBytes, kFrameBytes);
    benchmark::ClobberMemory();
    i = (i + 1) % frames;
  }
}

BENCHMARK(BM_PlayEffect)->Arg(sndKnifeHit)->Arg(sndExplosion)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameCopyOutOfCache)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Prints each figure as `ratio NAME VALUE LIMIT` and remembers whether one is over.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  TRatioReporter() : ConsoleReporter(OO_Tabular) {}  // no colours: the ratio lines stay plain
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.aggregate_name != "median") continue;
      const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
      seconds_[name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      const auto allocations = r.counters.find("allocations");
      if (allocations != r.counters.end()) allocations_[name] = allocations->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double copy = seconds_["BM_FrameCopyOutOfCache"];
    for (const auto& [name, effect] : {std::pair{"knife_hit", sndKnifeHit}, std::pair{"explosion", sndExplosion}}) {
      const std::string run = "BM_PlayEffect/" + std::to_string(effect);
      Report(std::string("play_") + name + "_per_frame_copy", seconds_[run] / copy, kPlayLimit);
      Report(std::string("play_") + name + "_allocations_per_play", allocations_[run], kAllocationLimit);
    }
  }
  bool Over() const { return over_; }

 private:
  void Report(const std::string& name, double value, double limit) {
    std::printf("ratio %s %.4f %g\n", name.c_str(), value, limit);
    over_ |= !(value <= limit);
  }

  std::map<std::string, double> seconds_;  // medians
  std::map<std::string, double> allocations_;
  bool over_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return reporter.Over() ? 1 : 0;
}
