// The film layout of a large room: 40 corners, 10 cut-outs, each layout kind.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "cutting/layout.h"
#include "model/helpers.h"

namespace {

CPointArray LargeRoom() {
  CPointArray room;
  for (int i = 0; i < 40; ++i) {
    const double angle = i * 2 * M_PI / 40;
    const double r = i % 2 == 0 ? 900 : 800;
    room.AddPoint(CornerLabel(i + 1), std::round(r * std::cos(angle) * 10) / 10, std::round(r * std::sin(angle) * 10) / 10);
  }
  for (int h = 0; h < 10; ++h) {
    const double x = -500 + (h % 5) * 220;
    const double y = h < 5 ? -200 : 150;
    auto hole = std::make_unique<CPointArray>();
    hole->AddPoint("h", x, y);
    hole->AddPoint("h", x + 60, y);
    hole->AddPoint("h", x + 60, y + 45);
    hole->AddPoint("h", x, y + 45);
    room.Holes->Add(std::move(hole));
  }
  return room;
}

void BM_LayoutLargeRoom(benchmark::State& state) {
  const CPointArray room = LargeRoom();
  cutting::LayoutParams params;
  params.Width = 320;
  params.KoefX = 0.07;
  params.KoefY = 0.07;
  params.OptimizeStretchY = 0.07;
  params.Segment = "AB";
  params.Kind = static_cast<cutting::LayoutKind>(state.range(0));
  for (auto _ : state) {
    cutting::CutLayout layout = cutting::BuildLayout(room, nullptr, params);
    benchmark::DoNotOptimize(layout.FilmArea);
  }
}
BENCHMARK(BM_LayoutLargeRoom)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
