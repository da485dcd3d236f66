// Every page of each workshop sheet of the 40-corner room with 30 forms,
// laid out in film, rendered into an A4 image at 300 dpi through the Qt
// canvas. Kinds as the printing tab numbers them: 1 cutting, 2 per panel,
// 3 single layout, 4 coordinate table, 5 manufacturer drawing. Then the
// firm edition's single-layout sheet with its picture, diagonals and
// coordinate column.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cutting/layout.h"
#include "forty_corner_sheet.h"
#include "platform/bitmap.h"
#include "platform/textio.h"
#include "print/sheets.h"
#include "qt/qpaintercanvas.h"

namespace {

// The sheet's copy with the film laid as the main window lays it for `kind`.
print::SheetDocument WorkshopSheet(int kind, bool firm = false) {
  print::SheetDocument doc = FortyCornerSheet();
  cutting::LayoutParams params;
  params.Segment = "AB";
  params.Width = 250;
  params.KoefX = 0.07;
  params.KoefY = 0.07;
  // The single layout keeps its panels in the layout's frame.
  params.WorkshopSheetDown = kind == 3;
  params.CuttingPageShown = false;
  params.Firm = firm;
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
  doc.Firm.FilmMarks = std::move(layout.FirmFilmMarks);
  doc.Firm.WidthMarks = std::move(layout.FirmWidthMarks);
  doc.Material = CMaterial{"G-250", "Глянец", 250, 0.07, 0.07, 0};
  doc.Producer.PrintName = "Цех Север";
  doc.DealerName = "ООО Потолки Плюс";
  doc.ProducerLines = {"Проверил ______", "Принял ______"};
  doc.Options.BaseDiagonals = false;
  doc.Options.DiagonalCorners = {"A", "K"};
  if (kind != 5) print::ToFilmSize(doc);
  return doc;
}

using Render = int (*)(const print::SheetDocument&, vx::Canvas&, const print::PageGeometry&, int);

// Every page of the sheet, again and again; the time of one page is the
// counter "per_page".
void RenderEveryPage(benchmark::State& state, const print::SheetDocument& doc, Render render) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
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

void BM_WorkshopSheetFortyCornersA4At300Dpi(benchmark::State& state) {
  const Render renders[] = {nullptr,
                            &print::DrawCuttingSheet,
                            &print::DrawPanelsSheet,
                            &print::DrawSingleLayoutSheet,
                            &print::DrawCoordinateTableSheet,
                            &print::DrawManufacturerDrawingSheet};
  const int kind = static_cast<int>(state.range(0));
  RenderEveryPage(state, WorkshopSheet(kind), renders[kind]);
}
BENCHMARK(BM_WorkshopSheetFortyCornersA4At300Dpi)->ArgName("kind")->DenseRange(1, 5)->Unit(benchmark::kMillisecond);


// The firm's single-layout sheet of the same room, handed over by the
// single-layout sheet as the printing tab calls it.
void BM_FirmSingleLayoutSheetFortyCornersA4At300Dpi(benchmark::State& state) {
  print::SheetDocument doc = WorkshopSheet(3, true);
  print::FirmSheetData& firm = doc.Firm;
  firm.Edition = true;
  std::string bytes;
  if (vx::ReadFileBytes(std::filesystem::path(VELARIX_SOURCE_DATA_DIR) / "FirmImage.bmp", bytes))
    vx::DecodeBitmap(bytes, firm.Image);
  firm.WebAddress = "www.example.com";
  firm.Version = "3.1.22";
  firm.WorkImg = "Рабочий чертеж";
  firm.ZakazOt = "Заказ от:";
  firm.Company = "ООО Потолки Плюс";
  firm.Texture = "Сатин";
  firm.Colour = "Белый";
  firm.Harpoon = "Невидимый";
  firm.Diagonals = true;
  firm.Coordinates = true;
  for (const print::FormLine& form : doc.Forms) firm.FilmForms.push_back(form.Text);
  RenderEveryPage(state, doc, &print::DrawSingleLayoutSheet);
}
BENCHMARK(BM_FirmSingleLayoutSheetFortyCornersA4At300Dpi)->Unit(benchmark::kMillisecond);

}  // namespace
