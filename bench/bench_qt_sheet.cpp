// The client sheet of a 40-corner room with 30 forms, every page of it
// rendered into an A4 image at 300 dpi through the Qt canvas: format 0 is
// plain ARGB32, 1 premultiplied ARGB32, 2 RGB32.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "forty_corner_sheet.h"
#include "print/sheets.h"
#include "qt/qpaintercanvas.h"

namespace {

void BM_ClientSheetFortyCornersA4At300Dpi(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  const print::SheetDocument doc = FortyCornerSheet();
  const print::PageGeometry page = print::A4Page(300);
  // Today's plain ARGB32 against the formats the program draws into.
  const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                    QImage::Format_RGB32};
  QImage image(page.Width, page.Height, formats[state.range(0)]);
  int pages = 0;
  for (auto _ : state) {
    // The data fill the first page; the drawings follow on the second.
    for (int p = 0; p == 0 || p < pages; ++p) {
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      vxqt::QPainterCanvas canvas(painter, 300);
      pages = print::DrawClientSheet(doc, canvas, page, p);
      painter.end();
      benchmark::DoNotOptimize(image.constBits());
    }
  }
  if (pages < 1) state.SkipWithError("the sheet drew nothing");
  state.counters["pages"] = pages;
}
BENCHMARK(BM_ClientSheetFortyCornersA4At300Dpi)
    ->ArgName("format")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
