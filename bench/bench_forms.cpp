// Rebuilding the contour: 30 forms of the common kinds on a 40-corner room.
#include <benchmark/benchmark.h>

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

}  // namespace
