// The base drawing's other tools at their sizes of concern: an ellipse's
// outline generated and built, the diagonal tree of a large room opened
// whole, and the tree's texts refreshed after one typed length.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "basedraw/basebuild.h"
#include "basedraw/outlinetools.h"
#include "model/line.h"
#include "platform/progress.h"

namespace {

// Counts the corners placed, as the wait box's bar would move.
class CountingProgress : public BuildProgress {
 public:
  void Begin(int) override { steps = 0; }
  void Step() override { ++steps; }
  void End() override {}
  int steps = 0;
};

void BM_EllipseBuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CountingProgress progress;
  for (auto _ : state) {
    CPointArray corners;
    EllipseCorners(n, 1000, 600, false, corners);
    CLineArray lines;
    EllipseLines(corners, lines);
    BaseBuildOptions options;
    options.Progress = &progress;
    BaseBuildResult result = BuildBaseOutline(n, lines, options);
    benchmark::DoNotOptimize(result.Area);
    state.counters["complete"] = result.State == BaseBuildResult::Outcome::Complete;
    state.counters["strategy"] = result.Strategy;
  }
  state.counters["steps"] = progress.steps;
}
BENCHMARK(BM_EllipseBuild)->Arg(100)->Unit(benchmark::kMillisecond);
// The sizes of concern take seconds each; VELARIX_BENCH_LARGE asks for them.
const bool kLarge = [] {
  if (std::getenv("VELARIX_BENCH_LARGE")) {
    benchmark::RegisterBenchmark("BM_EllipseBuild", BM_EllipseBuild)
        ->Arg(1000)->Arg(1600)->Arg(2200)->Arg(3200)->Iterations(1)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
