// Building the room outline from its sides and a fan of diagonals from A,
// as typing one more length does it.
#include <benchmark/benchmark.h>

#include <random>

#include "../tests/basedraw/rooms.h"
#include "basedraw/basebuild.h"
#include "model/line.h"

namespace {

void BM_BuildBaseOutline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(1234);
  CLineArray lines = MeasureRoom(RandomRoom(rng, n, 350.0, 0.0), false, 0.5);
  for (auto _ : state) {
    BaseBuildResult result = BuildBaseOutline(n, lines, {});
    benchmark::DoNotOptimize(result.Area);
  }
  state.counters["lines"] = lines.Count();
}
BENCHMARK(BM_BuildBaseOutline)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond);

// The room one typed length builds in the window benchmarks, on one thread
// (threads 1) and on what the machine offers (threads 0).
void BM_BuildTypedRoomThreads(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(1234);
  CLineArray lines = MeasureRoom(RandomRoom(rng, n, 350.0), false, 0.5);
  BaseBuildOptions options;
  options.Threads = static_cast<int>(state.range(1));
  for (auto _ : state) {
    BaseBuildResult result = BuildBaseOutline(n, lines, options);
    benchmark::DoNotOptimize(result.Area);
  }
}
BENCHMARK(BM_BuildTypedRoomThreads)
    ->ArgNames({"corners", "threads"})
    ->Args({80, 1})
    ->Args({80, 0})
    ->Args({160, 1})
    ->Args({160, 0})
    ->Unit(benchmark::kMillisecond);

// A convex room, whose fan decides each corner where it is placed: the
// build should grow about linearly with the corners (rule 1) where the
// lengths alone weigh whole completions (rule 0).
void BM_BuildConvexRoom(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(1234);
  // Lengths typed to 0.01 cm: at 1000 corners of a 10 m room a side is
  // 3 cm, and a tape's half centimetre would not fix its corners at all.
  CLineArray lines = MeasureRoom(RandomRoom(rng, n, 500.0, 0.0), false, 0.01);
  BaseBuildOptions options;
  options.DiagonalsInside = state.range(1) != 0;
  for (auto _ : state) {
    BaseBuildResult result = BuildBaseOutline(n, lines, options);
    benchmark::DoNotOptimize(result.Area);
  }
}
BENCHMARK(BM_BuildConvexRoom)
    ->ArgNames({"corners", "rule"})
    ->Args({40, 1})
    ->Args({160, 1})
    ->Args({1000, 1})
    ->Args({3200, 1})
    ->Args({160, 0})
    ->Unit(benchmark::kMillisecond);

// The taped room of the window's crossing benchmark (60 corners, a diagonal
// per corner to one in sight, three checks), on one thread and on what the
// machine offers: the builder's part of typing its last length.
void BM_BuildCrossingRoom(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(4310);
  const CrossingRoom r = CrossingRoomWithChecks(rng, n);
  CLineArray lines = MeasureRoom(r.room, r.diagonals, 0.5);
  BaseBuildOptions options;
  options.Threads = static_cast<int>(state.range(1));
  for (auto _ : state) {
    BaseBuildResult result = BuildBaseOutline(n, lines, options);
    benchmark::DoNotOptimize(result.Area);
  }
}
BENCHMARK(BM_BuildCrossingRoom)
    ->ArgNames({"corners", "threads"})
    ->Args({60, 1})
    ->Args({60, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
