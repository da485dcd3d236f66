// The client sheet of a 40-corner room with 30 forms, every page of it
// rendered into an A4 image at 300 dpi through the Qt canvas.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "app/messagetables.h"
#include "platform/numbers.h"
#include "forms/resultcontour.h"
#include "forty_corners.h"
#include "print/sheets.h"
#include "qt/qpaintercanvas.h"

namespace {

print::SheetDocument FortyCornerSheet() {
  print::SheetDocument doc;
  doc.BasePoints = std::make_unique<CPointArray>(FortyCorners());
  const int n = doc.BasePoints->Count();
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    doc.Lines->AddLine(CPointArray::PointNameByIndex(std::min(i, j)) + CPointArray::PointNameByIndex(std::max(i, j)),
                       vx::RoundTo(doc.BasePoints->DistanceBetween(i, j), -1));
  }
  doc.CornerCount = n;
  const CFigureArray figures = ThirtyForms();
  ResultContour result = RebuildResultContour(*doc.BasePoints, figures, false, 0);
  doc.CutContour = std::move(result.CutContour);
  doc.Area = result.Area;
  const CMessageTextArray names = BuiltinMessageTable(kDopLineNamesSection);
  for (const CFigure* f : figures) doc.Forms.push_back({f->GetDescription(names), f->Kind, f->Count});
  doc.Order.Number = "2026-417";
  doc.Order.Date = "12.12.2026";
  doc.Order.Client = "Сидоров П. П.";
  doc.Seam.Segment = "AB";
  doc.TemplateLines = {"Подпись заказчика ______________", "Гарантия 10 лет"};
  return doc;
}

void BM_ClientSheetFortyCornersA4At300Dpi(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  const print::SheetDocument doc = FortyCornerSheet();
  const print::PageGeometry page = print::A4Page(300);
  QImage image(page.Width, page.Height, QImage::Format_ARGB32);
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
BENCHMARK(BM_ClientSheetFortyCornersA4At300Dpi)->Unit(benchmark::kMillisecond);

}  // namespace
