// One more length typed into a 30-corner room: the entry is applied, the
// outline built anew (wait box included), the contour after the forms
// rebuilt, the chart refitted and the base drawing painted into an image.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "../tests/basedraw/rooms.h"
#include "app/mainform.h"
#include "platform/scriptedservices.h"
#include "qt/qpaintercanvas.h"
#include "shippedfolders.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_window_typing";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

void BM_TypeOneMoreLength(benchmark::State& state) {
  App();
  const int n = static_cast<int>(state.range(0));
  const auto root = BenchFolder("vx_bench_typing");
  vx::ScriptedServices services;
  auto fm = CreateApplicationForms(services, ShippedStartFolders(root), {});
  fm->cxBETextLineLen.SetDown(true);
  fm->cxBETextLenDiagonal.SetDown(true);
  fm->Chart1.Resize(1000, 700);

  // A measured room, typed in all but its last diagonal.
  std::mt19937 rng(1234);
  const CLineArray measured = MeasureRoom(RandomRoom(rng, n, 350.0), false, 0.5);
  fm->dxBECountPoints.SetText(std::to_string(n));
  fm->dxBECountPoints.Exit();
  fm->dxBBBuild.Click();
  const auto type = [&](const CLine& line) {
    fm->ENameLine.SetText(line.Name);
    fm->ELenLine.SetText(vx::FormatFloat(line.Length));
    fm->cxBEditValueLine.Click();
  };
  for (int i = 0; i + 1 < measured.Count(); ++i) type(*measured.GetLine(i));
  const CLine& last = *measured.GetLine(measured.Count() - 1);

  QImage image(1000, 700, QImage::Format_RGB32);
  for (auto _ : state) {
    type(last);
    QPainter painter(&image);
    vxqt::QPainterCanvas canvas(painter, 96);
    fm->Chart1.Paint(canvas);
    painter.end();

    state.PauseTiming();
    if (!fm->BaseBuilt) state.SkipWithError("the room was not built");
    fm->Lines->RemoveAt(fm->Lines->Count() - 1);
    services.Log.clear();
    state.ResumeTiming();
  }
  state.counters["lines"] = measured.Count();
  fm.reset();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_TypeOneMoreLength)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
