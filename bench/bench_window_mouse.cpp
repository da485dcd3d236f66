// The base drawing under the mouse: an 80-corner room with 30 forms on a
// 1000 x 700 chart. One move of a corner drag and its repaint, the release
// (outline rebuilt, undo record, sides table, refit, repaint), and a paint
// with and without the grid and ten ruler segments.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/mainform.h"
#include "forty_corners.h"
#include "platform/scriptedservices.h"
#include "qt/qpaintercanvas.h"
#include "shippedfolders.h"

namespace {

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "bench_window_mouse";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QGuiApplication(argc, argv);
  }();
  return *app;
}

constexpr int kCorners = 80;

// The main window holding the room as built: 80 corners on a circle of
// 10 m, its sides and the diagonals from A, and the 30 forms.
struct Room {
  vx::ScriptedServices services;
  std::filesystem::path root = BenchFolder("vx_bench_window_mouse");
  std::unique_ptr<TfmMain> fm;
  QImage image{1000, 700, QImage::Format_RGB32};

  Room() {
    App();
    fm = CreateApplicationForms(services, ShippedStartFolders(root), {});
    fm->dxRibbon1.SetActiveTabIndex(kBaseDrawingPage);
    fm->BasePoints = std::make_unique<CPointArray>();
    for (int i = 0; i < kCorners; ++i) {
      const double angle = -2 * 3.141592653589793 * i / kCorners;
      fm->BasePoints->AddPoint(CPointArray::PointNameByIndex(i), 1000 * std::cos(angle), 1000 * std::sin(angle));
    }
    const auto name = [](int i) { return CPointArray::PointNameByIndex(i % kCorners); };
    for (int i = 0; i < kCorners; ++i)
      fm->Lines->AddLine(name(i) + name(i + 1), fm->BasePoints->DistanceBetween(i, (i + 1) % kCorners));
    for (int i = 2; i < kCorners - 1; ++i) fm->Lines->AddLine(name(0) + name(i), fm->BasePoints->DistanceBetween(0, i));
    fm->CornerCount = kCorners;
    *fm->Figures = ThirtyForms();
    fm->BaseBuilt = true;
    fm->Chart1.Resize(1000, 700);
    fm->RebuildResultPolygon();
    fm->FitChart1();
  }
  ~Room() {
    fm.reset();
    std::filesystem::remove_all(root);
  }

  void Paint() {
    QPainter painter(&image);
    vxqt::QPainterCanvas canvas(painter, 96);
    fm->Chart1.Paint(canvas);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }

  // The pixel of corner `index` as the chart shows it now.
  vx::PixelPoint Corner(int index) const {
    const CPoint* c = fm->BasePoints->GetPoint(index);
    return {fm->Chart1.XPos(c->X), fm->Chart1.YPos(c->Y)};
  }
};

void BM_CornerDragOneMove(benchmark::State& state) {
  Room room;
  const vx::PixelPoint c = room.Corner(20);
  room.fm->Chart1.Mouse({vx::MouseMessage::LeftDown, c.X, c.Y});
  int step = 0;
  for (auto _ : state) {
    room.fm->Chart1.MouseMove(c.X + (++step % 2), c.Y);
    room.Paint();
  }
  if (!room.fm->Dragging) state.SkipWithError("no corner was grabbed");
}
BENCHMARK(BM_CornerDragOneMove)->Unit(benchmark::kMillisecond);

void BM_CornerDragRelease(benchmark::State& state) {
  Room room;
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const vx::PixelPoint c = room.Corner(20);
    room.fm->Chart1.Mouse({vx::MouseMessage::LeftDown, c.X, c.Y});
    const int dx = ++step % 2 ? 3 : -3;
    room.fm->Chart1.MouseMove(c.X + dx, c.Y);
    state.ResumeTiming();
    room.fm->Chart1.Mouse({vx::MouseMessage::LeftUp, c.X + dx, c.Y});
    room.Paint();
  }
  if (room.fm->UndoList->Empty()) state.SkipWithError("no drag was recorded");
}
BENCHMARK(BM_CornerDragRelease)->Unit(benchmark::kMillisecond);

// state.range(0): 1 with the grid (step 30), 2 with ten ruler segments, 3 both.
void BM_PaintBaseDrawing(benchmark::State& state) {
  Room room;
  if (state.range(0) & 1) {
    room.fm->dxBBShowSetka.SetDown(true);
    room.fm->dxBEShagSetki.SetText("30");
  }
  if (state.range(0) & 2) {
    for (int i = 0; i < 10; ++i) {
      auto segment = std::make_unique<CLine>();
      segment->Point1 = CPointArray::PointNameByIndex(i);
      segment->Point2 = CPointArray::PointNameByIndex(40 + i);
      room.fm->RulerLines1->Add(std::move(segment));
    }
  }
  for (auto _ : state) room.Paint();
}
BENCHMARK(BM_PaintBaseDrawing)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
