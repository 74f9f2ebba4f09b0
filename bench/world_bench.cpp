// One behaviour tick of 200 walking workers under the test host, reported
// per man: they walk east, row by row, into a wall of huts with one-cell
// gaps and detour through the gaps and around each other. Every 160 ticks
// they are put back where they began (outside the timing), so every run sees
// the same walks.
#include <benchmark/benchmark.h>
#include <vector>
#include "Fixture.h"
#include "Man.h"

namespace {

constexpr int kMen = 200;
constexpr int kWallColumn = 16;
constexpr int kTicksPerWalk = 160;

struct TWalkers {
  TWalkers() {
    s.App().DiscardPosted(WM_GAME_RUN_LOOP);
    F().GameState = gsSinglePlayerGame;
    F().ViewRect = TRect{0, 0, 512, 480};
    // The wall: huts down the map with a free row between two of them.
    for (int row = 0; row + 3 <= kMapCells; row += 4) F().CreateObject(okHut, kWallColumn, row, owPlayer0);
    for (int i = 0; i < kMen; ++i) {
      const TPoint cell{2 * (i / 29), 1 + i % 29};  // every other column, rows 1 to 29
      F().CreateObject(okWorker, cell.x, cell.y, owPlayer0);
      starts.push_back(cell);
    }
    Restart();
  }
  TFormMain& F() { return *s.Form; }

  // Every man back on his start cell, walking toward the far side of the wall.
  void Restart() {
    for (auto& row : F().MapGrid)
      for (GridCell& cell : row)
        if (cell.Code == okWorker) cell = GridCell{okEmpty, owNone, {}, NoIndex, 0, {}};
    for (int i = 0; i < kMen; ++i) {
      TOneMan* man = F().Men->Items(i);
      const TPoint cell = starts[size_t(i)];
      man->Pos = TPoint{cell.x * kCellSize, cell.y * kCellSize};
      man->Tile = cell;
      man->Target = TPoint{33 * kCellSize, cell.y * kCellSize};
      man->Waypoint = TPoint{-1, -1};
      man->State = msWalk;
      man->Moving = true;
      F().MapGrid[cell.y][cell.x] = GridCell{okWorker, owPlayer0, {}, i, 1, {}};
    }
  }

  // One tick of every man.
  void Tick() {
    s.Host->Clock += 21;
    for (TOneMan* man : *F().Men)
      man->UpdateAndDraw(&F().BackSurface, nullptr, F().ViewRect, F().MyPlayer, F().RaidCount, F().RaidLimit,
                         F().GameState, F().MapGrid);
  }

  TScratchDir dir{false};
  TGameStation s;
  std::vector<TPoint> starts;
};

void BM_WalkersTick(benchmark::State& state) {
  TWalkers world;
  int64_t ticks = 0;
  for (auto _ : state) {
    world.Tick();
    if (++ticks % kTicksPerWalk == 0) {
      state.PauseTiming();
      world.Restart();
      state.ResumeTiming();
    }
  }
  state.counters["per_man"] =
      benchmark::Counter(double(ticks) * kMen, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(ticks * kMen);
}

BENCHMARK(BM_WalkersTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
