// Every page of each workshop sheet of the 40-corner room with 30 forms,
// laid out in film, rendered into an A4 image at 300 dpi through the Qt
// canvas. Kinds as the printing tab numbers them: 1 cutting, 2 per panel,
// 3 single layout, 4 coordinate table, 5 manufacturer drawing.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "cutting/layout.h"
#include "forty_corner_sheet.h"
#include "print/sheets.h"
#include "qt/qpaintercanvas.h"

namespace {

// The sheet's copy with the film laid as the main window lays it for `kind`.
print::SheetDocument WorkshopSheet(int kind) {
  print::SheetDocument doc = FortyCornerSheet();
  cutting::LayoutParams params;
  params.Segment = "AB";
  params.Width = 250;
  params.KoefX = 0.07;
  params.KoefY = 0.07;
  // The single layout keeps its panels in the layout's frame.
  params.WorkshopSheetDown = kind == 3;
  params.CuttingPageShown = false;
  cutting::CutLayout layout = cutting::BuildLayout(*doc.CutContour, nullptr, params);
  doc.CutContour = std::move(layout.CutContour);
  doc.CutPoints = std::move(layout.CutPoints);
  doc.CutPointRows = std::move(layout.CutPointRows);
  doc.Panels = std::move(layout.Panels);
  doc.FilmArea = layout.FilmArea;
  doc.FilmLength = layout.FilmLength;
  doc.CutStretchX = layout.CutStretchX;
  doc.CutStretchY = layout.CutStretchY;
  doc.CuttingDone = true;
  doc.Material = CMaterial{"G-250", "Глянец", 250, 0.07, 0.07, 0};
  doc.Producer.PrintName = "Цех Север";
  doc.DealerName = "ООО Потолки Плюс";
  doc.ProducerLines = {"Проверил ______", "Принял ______"};
  doc.Options.BaseDiagonals = false;
  doc.Options.DiagonalCorners = {"A", "K"};
  if (kind != 5) print::ToFilmSize(doc);
  return doc;
}

void BM_WorkshopSheetFortyCornersA4At300Dpi(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  const int kind = static_cast<int>(state.range(0));
  const print::SheetDocument doc = WorkshopSheet(kind);
  using Render = int (*)(const print::SheetDocument&, vx::Canvas&, const print::PageGeometry&, int);
  const Render renders[] = {nullptr,
                            &print::DrawCuttingSheet,
                            &print::DrawPanelsSheet,
                            &print::DrawSingleLayoutSheet,
                            &print::DrawCoordinateTableSheet,
                            &print::DrawManufacturerDrawingSheet};
  const Render render = renders[kind];
  const print::PageGeometry page = print::A4Page(300);
  QImage image(page.Width, page.Height, QImage::Format_ARGB32_Premultiplied);
  int pages = 0;
  std::int64_t drawn = 0;
  for (auto _ : state) {
    for (int p = 0; p == 0 || p < pages; ++p) {
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      vxqt::QPainterCanvas canvas(painter, 300);
      pages = render(doc, canvas, page, p);
      painter.end();
      benchmark::DoNotOptimize(image.constBits());
      ++drawn;
    }
  }
  if (pages < 1) state.SkipWithError("the sheet drew nothing");
  state.counters["pages"] = pages;
  // The processor time of one page, in seconds.
  state.counters["per_page"] =
      benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorkshopSheetFortyCornersA4At300Dpi)->ArgName("kind")->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
