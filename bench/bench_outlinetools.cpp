// An ellipse's outline generated and built from its lengths, the wait box's
// steps counted.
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

// range(0) corners on an ellipse of half-axes 1000 and range(1).
void BM_EllipseBuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double r2 = static_cast<double>(state.range(1));
  CountingProgress progress;
  for (auto _ : state) {
    CPointArray corners;
    EllipseCorners(n, 1000, r2, false, corners);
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
BENCHMARK(BM_EllipseBuild)->Args({100, 600})->Unit(benchmark::kMillisecond);
// The sizes of concern take seconds each; VELARIX_BENCH_LARGE asks for them.
// 600 is the largest count the ellipse command takes: above it the builder's
// slower strategies, which run when the first drawing has any error, take
// longer than ten seconds (2,200 corners took ten minutes).
const bool kLarge = [] {
  if (std::getenv("VELARIX_BENCH_LARGE")) {
    benchmark::RegisterBenchmark("BM_EllipseBuild", BM_EllipseBuild)
        ->ArgsProduct({{400, 600, 800, 1000, 1600}, {600, 1000}})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
