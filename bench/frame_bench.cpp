// One whole single-player frame under the test host, in the start scene and
// in a crowded one (200 men walking, 10 buildings burning in view), against a
// memcpy of one 640 x 480 x 2 screen. Also shows that the frame's texts are
// shaped once and then taken from the text cache.
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include "Fixture.h"
#include "Man.h"
#include "TextRenderer.h"

namespace {

constexpr DWORD kFrameMs = 17;  // the clock of a 60 Hz display

// A loaded station in a single-player game, as the single-player menu starts it.
struct TGame {
  // setup: the new game's world; else an empty map.
  explicit TGame(bool setup = true) {
    s.Load();
    s.Host->CaptureFrames = false;  // measure the frame, not the test host's copy
    F().ViewRect = TRect{0, 0, 512, 480};
    F().MyPlayer = owPlayer0;
    if (setup) F().SetupSinglePlayerGame();
    F().GameState = gsSinglePlayerGame;
  }
  TFormMain& F() { return *s.Form; }
  void Frame() {
    s.Host->Clock += kFrameMs;
    s.Pass();
  }
  size_t RenderedLines() { return s.Station->Text().CachedLines(); }

  TScratchDir dir;
  TGameStation s;
};

// 200 men walking and 10 burning buildings on an otherwise empty map, the
// view at the top-left. Men that walked far are put back where they began.
struct TCrowd : TGame {
  TCrowd() : TGame(false) {
    for (int i = 0; i < 10; ++i) Burning(1 + 3 * (i % 4), 1 + 4 * (i / 4));
    for (int row = 0; row < kMapCells && Walkers() < 200; ++row)
      for (int col = 0; col < 20 && Walkers() < 200; ++col)
        if (F().MapGrid[row][col].Code == okEmpty) Walker(col, row);
    Restart();
  }
  int Walkers() const { return int(starts.size()); }
  void Burning(int col, int row) {
    F().CreateObject(okHut, col, row, owPlayer0);
    THut* hut = (*F().Huts)[F().Huts->Count() - 1];
    hut->HitPoints = 60;  // seven fires
  }
  void Walker(int col, int row) {
    const uint8_t owner = starts.size() % 2 ? owPlayer1 : owPlayer0;
    if (F().CreateObject(okWorker, col, row, owner)) starts.push_back(TPoint{col, row});
  }
  // Every man back on his first cell, walking east.
  void Restart() {
    for (int row = 0; row < kMapCells; ++row)
      for (int col = 0; col < kMapCells; ++col)
        if (F().MapGrid[row][col].Code <= okSwordSoldier)
          F().MapGrid[row][col] = GridCell{okEmpty, owNone, {0, 0}, NoIndex, 0, {0, 0, 0}};
    for (int i = 0; i < F().Men->Count(); ++i) {
      TOneMan* man = (*F().Men)[i];
      const TPoint start = starts[size_t(i)];
      man->Pos = TPoint{start.x * kCellSize, start.y * kCellSize};
      man->Tile = start;
      man->Target = TPoint{man->Pos.x + 200, man->Pos.y + 40 * (i % 3 - 1)};
      man->Waypoint = TPoint{-1, -1};
      man->State = msWalk;
      man->Moving = true;
      F().MapGrid[start.y][start.x] = GridCell{man->Kind, man->Owner, {0, 0}, i, 1, {0, 0, 0}};
    }
  }
  std::vector<TPoint> starts;
};

template <class TScene>
void RunFrames(benchmark::State& state, TScene& scene) {
  if (!scene.F().lpDDSMapBit) {
    state.SkipWithError("the bitmaps did not load: build the run_assets target first");
    return;
  }
  scene.Frame();  // the first frames shape the texts: the census of the
  scene.Frame();  // first one may change the population shown in the second
  const size_t shaped = scene.RenderedLines();
  int frames = 0;
  for (auto _ : state) {
    scene.Frame();
    if (++frames % 100 == 0) {
      state.PauseTiming();
      if constexpr (std::is_same_v<TScene, TCrowd>) scene.Restart();
      state.ResumeTiming();
    }
  }
  state.counters["text_lines_shaped_later"] = double(scene.RenderedLines() - shaped);
}

void BM_StartSceneFrame(benchmark::State& state) {
  TGame game;
  RunFrames(state, game);
}

void BM_CrowdedFrame(benchmark::State& state) {
  TCrowd crowd;
  state.counters["men"] = crowd.Walkers();
  state.counters["buildings"] = crowd.F().Huts->Count();
  RunFrames(state, crowd);
}

void BM_MemcpyScreen(benchmark::State& state) {
  std::vector<uint16_t> from(640 * 480, 0x1234), to(640 * 480);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * 2);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_StartSceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CrowdedFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MemcpyScreen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Prints the ratios of the medians that the frame is held to.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.aggregate_name == "median") medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double copy = medians_["BM_MemcpyScreen"];
    std::printf("start scene frame / memcpy 640x480x2 = %.2f (must be <= 5)\n",
                medians_["BM_StartSceneFrame"] / copy);
    std::printf("crowded frame     / memcpy 640x480x2 = %.2f (must be <= 10)\n",
                medians_["BM_CrowdedFrame"] / copy);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  // The generated bitmaps lie in run/ of the build folder the bench runs in.
  setenv("TALVO_RUN_DIR", (fs::current_path() / "run").c_str(), 0);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
