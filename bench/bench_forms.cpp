// Rebuilding the contour of a 40-corner room: 30 forms of the common kinds,
// and 30 forms among which octagonal cut-outs, ellipses from two corners and
// arcs given by their length (all within one 16.7 ms frame).
#include <benchmark/benchmark.h>

#include <string>

#include "forty_corners.h"
#include "forms/resultcontour.h"

namespace {

void BM_ApplyThirtyFormsToFortyCorners(benchmark::State& state) {
  const CPointArray base = FortyCorners();
  const CFigureArray figures = ThirtyForms();
  if (!RebuildResultContour(base, figures, false, 0).Failures.empty()) {
    state.SkipWithError("a form of the benchmark does not apply");
    return;
  }
  for (auto _ : state) {
    ResultContour result = RebuildResultContour(base, figures, false, 0);
    benchmark::DoNotOptimize(result.Area);
  }
}
BENCHMARK(BM_ApplyThirtyFormsToFortyCorners);

void BM_ApplyThirtyCurvedFormsToFortyCorners(benchmark::State& state) {
  const CPointArray base = FortyCorners();
  const CFigureArray figures = ThirtyCurvedForms();
  const ResultContour first = RebuildResultContour(base, figures, false, 0);
  if (!first.Failures.empty()) {
    state.SkipWithError(("form " + std::to_string(first.Failures[0].Figure) + " of the benchmark does not apply").c_str());
    return;
  }
  for (auto _ : state) {
    ResultContour result = RebuildResultContour(base, figures, false, 0);
    benchmark::DoNotOptimize(result.Area);
  }
  state.counters["holes"] = first.Contour->Holes->Count();
}
BENCHMARK(BM_ApplyThirtyCurvedFormsToFortyCorners)->Unit(benchmark::kMillisecond);

}  // namespace
