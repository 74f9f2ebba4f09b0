// What every benchmark program shares: the reference it is weighed against
// (a copy of one 640 x 480 x 2 frame that is not in any cache), the median
// time of each benchmark, and the figures held to their limits. Each figure
// prints one line "ratio NAME VALUE LIMIT"; the program fails when one is
// over its limit or could not be measured.
#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

constexpr size_t kFrameBytes = 640 * 480 * 2;

// How every benchmark here is run: five times, the median kept.
inline benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b) {
  return b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Frames to copy among, far more than the last-level cache holds: every copy
// reads and writes memory that left the caches long before.
class TColdFrames {
 public:
  TColdFrames() {
    long cache = sysconf(_SC_LEVEL3_CACHE_SIZE);
    if (cache <= 0) cache = sysconf(_SC_LEVEL2_CACHE_SIZE);
    const size_t pool = std::max<size_t>(8 * size_t(std::max(cache, 0L)), kLeastPool);
    frames_ = pool / kFrameBytes;
    memory_.assign(frames_ * kFrameBytes, 0x5A);  // touched now, not while timed
  }
  // Copies the next frame onto the one half the pool away.
  void CopyNext() {
    const size_t from = next_, to = (next_ + frames_ / 2) % frames_;
    std::memcpy(&memory_[to * kFrameBytes], &memory_[from * kFrameBytes], kFrameBytes);
    next_ = (next_ + 1) % frames_;
  }

 private:
  static constexpr size_t kLeastPool = size_t(256) << 20;
  std::vector<unsigned char> memory_;
  size_t frames_ = 0;
  size_t next_ = 0;
};

inline void BM_ColdFrameCopy(benchmark::State& state) {
  static TColdFrames frames;
  for (auto _ : state) {
    frames.CopyNext();
    benchmark::ClobberMemory();
  }
}

// The name under which the reference is registered by RegisterColdFrameCopy.
constexpr const char* kFrameCopy = "BM_ColdFrameCopy";

inline void RegisterColdFrameCopy() { Repeated(benchmark::RegisterBenchmark(kFrameCopy, BM_ColdFrameCopy)); }

// The median CPU time of every benchmark that ran, by its function name: on a
// shared machine the time the process ran, not the time it waited its turn;
// and the median of each of its counters, as "function/counter".
using TMedians = std::map<std::string, double>;

struct TFigure {
  std::string Name;
  std::function<double(TMedians&)> Value;  // NaN when it could not be measured
  double Limit;
};

// A figure: one benchmark's median over another's.
inline TFigure Ratio(const std::string& name, const std::string& measured, const std::string& reference,
                     double limit) {
  return TFigure{name,
                 [measured, reference](TMedians& m) -> double {
                   if (!m.count(measured) || !m.count(reference) || m[reference] <= 0) return NAN;
                   return m[measured] / m[reference];
                 },
                 limit};
}

// A figure: the median of one benchmark's counter, named "function/counter".
inline TFigure Counter(const std::string& name, const std::string& counter, double limit) {
  return TFigure{name,
                 [counter](TMedians& m) -> double {
                   const auto value = m.find(counter);
                   return value == m.end() ? double(NAN) : value->second;
                 },
                 limit};
}

// The console report, with the medians of repeated benchmarks kept (runs
// that stopped with an error are left out).
class TMedianReporter : public benchmark::ConsoleReporter {
 public:
  TMedianReporter() : ConsoleReporter(OO_Tabular) {}  // no colours: the ratio lines start their lines
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred && r.aggregate_name == "median") {
        Medians[r.run_name.function_name] = r.GetAdjustedCPUTime();
        for (const auto& [counter, value] : r.counters) Medians[r.run_name.function_name + "/" + counter] = value;
      }
  }
  TMedians Medians;
};

// Runs the benchmarks, then prints each figure; 1 when one is over its limit
// or missing.
inline int RunAndHold(int argc, char** argv, const std::vector<TFigure>& figures) {
  benchmark::Initialize(&argc, argv);
  TMedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::fflush(stdout);
  int failed = 0;
  for (const TFigure& figure : figures) {
    const double value = figure.Value(reporter.Medians);
    const bool over = !(value <= figure.Limit);  // NaN fails too
    std::printf("ratio %s %.3f %.3f\n", figure.Name.c_str(), value, figure.Limit);
    if (over) std::printf("over its limit: %s\n", figure.Name.c_str());
    failed |= over;
  }
  return failed;
}

}  // namespace bench
