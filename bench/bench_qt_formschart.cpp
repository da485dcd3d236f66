// The forms chart of a busy ceiling, rebuilt and painted as one frame: a
// 40-corner room with 5 film cuts, 5 levels, 5 wall shifts and 20 lamp
// groups of 25 lamps, at 1000 x 700 pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/mainform.h"
#include "forty_corners.h"
#include "platform/scriptedservices.h"
#include "qt/qpaintercanvas.h"
#include "shippedfolders.h"

namespace {

// One QApplication serves the whole process; it is made on the first call and never deleted.
// setenv with 0 leaves any QT_QPA_PLATFORM already set in place.
QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_qt_formschart";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The form is anchored at corners x1 and x2 with lengths l1 and l2. Only film cuts get the Inward
// subkind; every other kind gets None.
std::unique_ptr<CFigure> TwoCornerForm(FigureKind kind, const std::string& x1, const std::string& x2, double l1,
                                       double l2) {
  auto f = std::make_unique<CFigure>(x1, kind, kind == FigureKind::FilmCut ? FigureSubKind::Inward
                                                                           : FigureSubKind::None,
                                     l1);
  f->Name2 = x2;
  f->L2 = l2;
  return f;
}

// Five square pillars across the middle, named after the outline.
CPointArray RoomWithPillars() {
  // Pillars 50 x 50 sit at x = -400, -200, 0, 200 and 400, spanning y from -25 to 25.
  CPointArray room = FortyCorners();
  for (int k = 0; k < 5; ++k) {
    auto hole = std::make_unique<CPointArray>();
    const double x = -400 + 200.0 * k;
    hole->AddPoint("", x, -25);
    hole->AddPoint("", x, 25);
    hole->AddPoint("", x + 50, 25);
    hole->AddPoint("", x + 50, -25);
    room.Holes->Add(std::move(hole));
  }
  // RenameFrom(0) gives the pillars' corners their names after the outline's, which is what
  // BusyForms reads back from them.
  room.RenameFrom(0);
  return room;
}

// The film cuts come first, while the pillars keep their names; the levels
// and wall shifts then work down the outline, each below the ones before.
CFigureArray BusyForms(const CPointArray& room) {
  CFigureArray figures;
  for (int k = 0; k < 5; ++k) {
    // Film cut k joins pillar k's first corner to outline corner 2k, with lengths 5 and 10.
    const std::string pillar = room.Holes->GetHole(k)->GetPoint(0)->Name;
    figures.Add(TwoCornerForm(FigureKind::FilmCut, pillar, CPointArray::PointNameByIndex(2 * k), 5, 10));
  }
  for (int k = 0; k < 10; ++k) {
    // j steps 36, 33 … 9, and each form spans corner j to corner j + 2. For example, k = 0 spans
    // 36 to 38 and k = 9 spans 9 to 11. Even k gives a level, odd k a wall shift.
    const int j = 36 - 3 * k;
    const FigureKind kind = k % 2 == 0 ? FigureKind::Level : FigureKind::ShiftSide;
    figures.Add(
        TwoCornerForm(kind, CPointArray::PointNameByIndex(j), CPointArray::PointNameByIndex(j + 2), 10, 0));
  }
  return figures;
}

void BM_FormsChartOfABusyCeiling(benchmark::State& state) {
  App();
  const auto root = BenchFolder("vx_bench_formschart");
  vx::ScriptedServices services;
  auto form = CreateApplicationForms(services, ShippedStartFolders(root), {});
  const CPointArray room = RoomWithPillars();
  form->BasePoints = std::make_unique<CPointArray>(room);
  form->Figures = std::make_unique<CFigureArray>(BusyForms(room));
  form->BaseBuilt = true;
  // One build before the loop checks the forms apply, and gives the CutContour whose bounds place
  // the lamps.
  form->RebuildResultPolygon();
  if (!form->FormFailures.empty()) {
    state.SkipWithError("a form of the benchmark does not apply");
    return;
  }
  CFloatPoint low;
  CFloatPoint high;
  form->CutContour->GetBounds(low, high);
  for (int g = 0; g < 20; ++g) {
    auto lamps = std::make_unique<CFigure>("", FigureKind::LampGroup, FigureSubKind::None, 0);
    lamps->Count = 25;
    const int id = form->Figures->Add(std::move(lamps));
    // Group g lies at height fraction (g + 1) / 22: g = 0 at 1/22, g = 19 at 20/22. Each group is
    // a band 2 high across the full width.
    const double y = low.Y + (high.Y - low.Y) * (g + 1) / 22;
    form->Lamps->AddGroup(25, CFloatPoint(low.X, y - 1), CFloatPoint(high.X, y + 1), id);
  }
  // cxBETextNamePoint is clicked only when it is not already down, so it ends down whatever its
  // starting state.
  if (!form->cxBETextNamePoint.Down()) form->cxBETextNamePoint.Click();
  // The chart is sized to the image before fitting, so the fit uses the 1000 x 700 frame.
  form->Chart2.Resize(1000, 700);
  form->FitChart2();
  QImage image(1000, 700, QImage::Format_RGB32);
  // Each iteration rebuilds the contour and paints into the same image, with a new painter that
  // ends at the close of the iteration.
  for (auto _ : state) {
    form->RebuildResultPolygon();
    QPainter painter(&image);
    vxqt::QPainterCanvas canvas(painter, 96);
    form->Chart2.Paint(canvas);
  }
  // The counters come from the state the last rebuild left: 20 groups of 25 lamps, and the level
  // lines.
  state.counters["lamps"] = form->Lamps->GetLampCount();
  state.counters["level lines"] = form->LevelLines->Count();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_FormsChartOfABusyCeiling)->Unit(benchmark::kMillisecond);

}  // namespace
