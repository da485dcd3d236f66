// What the user feels, through the real main window (Qt, offscreen, the wait
// box real, message boxes answered by the benchmark): one length typed into
// rooms of 30, 80 and 160 corners (and of 60 measured with crossing and check
// diagonals, 160 with a fan through its walls), opening files of 40 corners with 30 forms
// and of 160 corners, and start-up to the first paint. The "paced" argument
// is 0 for a wait box repainted after every step, as it was, and 1 for the
// box paced by its clock; both run in one go so their figures compare.
// Medians: --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "../tests/basedraw/rooms.h"
#include "app/mainform.h"
#include "app/smallforms.h"
#include "basedraw/basebuild.h"
#include "ceiling_files.h"
#include "forty_corners.h"
#include "platform/textio.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"
#include "shippedfolders.h"
#include "storage/ceilingfile.h"

namespace fs = std::filesystem;

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_window_desktop";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The desktop services; a message box is answered at once with its first
// button instead of waiting for a click.
class AnsweringServices : public vxqt::QtServices {
 public:
  int MessageBox(const std::string&, const std::string&, int flags) override {
    return (flags & vx::kMbButtonsMask) == vx::kMbYesNoCancel || (flags & vx::kMbButtonsMask) == vx::kMbYesNo
               ? vx::kIdYes
               : vx::kIdOk;
  }
};

// The program as a user starts it, in a folder of its own.
struct Desktop {
  explicit Desktop(const char* folder, bool paced) : root(BenchFolder(folder)) {
    App();
    form = CreateApplicationForms(services, ShippedStartFolders(root), {});
    window = std::make_unique<vxqt::MainWindow>(*form, services);
    services.SetMainWindow(window.get(), form.get());
    window->resize(1280, 820);
    window->show();
    QApplication::processEvents();
    form->fmProgressBar->RepaintIntervalMs = paced ? 50 : 0;
  }
  ~Desktop() {
    window.reset();
    form.reset();
    fs::remove_all(root);
  }
  void Type(const CLine& line) {
    form->ENameLine.SetText(line.Name);
    form->ELenLine.SetText(vx::FormatFloat(line.Length));
    form->cxBEditValueLine.Click();
    QApplication::processEvents();
  }

  fs::path root;
  AnsweringServices services;
  std::unique_ptr<TfmMain> form;
  std::unique_ptr<vxqt::MainWindow> window;
};

// The room typed in all its lines but the last, without building on the
// way; each iteration then types that last one, as a user would. `fixes`:
// whether the lines fix the room, so that it is built.
void TypeTheLastLength(benchmark::State& state, Desktop& desk, int corners, const CLineArray& measured,
                       bool fixes = true) {
  TfmMain& fm = *desk.form;
  fm.cxBETextLineLen.SetDown(true);
  fm.cxBETextLenDiagonal.SetDown(true);
  fm.dxBECountPoints.SetText(std::to_string(corners));
  fm.dxBECountPoints.Exit();
  fm.dxBBBuild.Click();
  fm.CBAutoBuild.SetChecked(false);
  for (int i = 0; i + 1 < measured.Count(); ++i) desk.Type(*measured.GetLine(i));
  fm.CBAutoBuild.SetChecked(true);
  const CLine& last = *measured.GetLine(measured.Count() - 1);
  for (auto _ : state) {
    desk.Type(last);
    state.PauseTiming();
    if (fm.BaseBuilt != fixes) {
      state.SkipWithError(fixes ? "the room was not built" : "a room was built from too few lengths");
      break;
    }
    fm.Lines->RemoveAt(fm.Lines->Count() - 1);
    // The list without the line, as before it was typed: the typed line is a
    // new row, not one the list already shows.
    fm.FillLinesGrid();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_TypeOneLength(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Desktop desk("vx_bench_desktop_typing", state.range(1) != 0);
  std::mt19937 rng(1234);
  TypeTheLastLength(state, desk, n, MeasureRoom(RandomRoom(rng, n, 350.0), false, 0.5));
}
BENCHMARK(BM_TypeOneLength)
    ->ArgNames({"corners", "paced"})
    ->Args({30, 0})
    ->Args({30, 1})
    ->Args({80, 0})
    ->Args({80, 1})
    ->Args({160, 0})
    ->Args({160, 1})
    ->Unit(benchmark::kMillisecond);

void BM_OpenFile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Desktop desk("vx_bench_desktop_open", state.range(1) != 0);
  const std::string path = (desk.root / "room.vx").string();
  vx::WriteFileAtomic(path, CeilingFileOf(n));
  for (auto _ : state) {
    const bool opened = desk.form->OpenCeilingFile(path);
    QApplication::processEvents();
    if (!opened || !desk.form->BaseBuilt) state.SkipWithError("the file does not open as a built drawing");
  }
}
BENCHMARK(BM_OpenFile)
    ->ArgNames({"corners", "paced"})
    ->Args({40, 0})
    ->Args({40, 1})
    ->Args({160, 0})
    ->Args({160, 1})
    ->Unit(benchmark::kMillisecond);

// Large outlines must be as easy to work with as small ones. The rooms here
// are convex, measured by their sides and the fan from A, whose diagonals
// decide each corner where it is placed.
void BM_TypeOneLengthConvex(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Desktop desk("vx_bench_desktop_convex", state.range(1) != 0);
  std::mt19937 rng(1234);
  // Typed to 0.01 cm: a tape's half centimetre does not fix the 3 cm sides
  // of 1000 corners round a 10 m room.
  TypeTheLastLength(state, desk, n, MeasureRoom(RandomRoom(rng, n, 500.0, 0.0), false, 0.01));
}
BENCHMARK(BM_TypeOneLengthConvex)
    ->ArgNames({"corners", "paced"})
    ->ArgsProduct({{40, 160, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The same rooms one length short of fixing them: the tick before the last
// length is typed leaves the room incomplete, and answers at once.
void BM_TypeOneLengthConvexOneShort(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Desktop desk("vx_bench_desktop_short", state.range(1) != 0);
  std::mt19937 rng(1234);
  CLineArray lines = MeasureRoom(RandomRoom(rng, n, 500.0, 0.0), false, 0.01);
  lines.RemoveAt(lines.Count() - 1);
  TypeTheLastLength(state, desk, n, lines, false);
}
BENCHMARK(BM_TypeOneLengthConvexOneShort)
    ->ArgNames({"corners", "paced"})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

// A room measured with diagonals that cross (one per corner to an earlier
// corner in sight) and three check diagonals, to 0.01 cm (taped: the third
// argument 1).
void BM_TypeOneLengthCrossingAndChecks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Desktop desk("vx_bench_desktop_crossing", state.range(1) != 0);
  std::mt19937 rng(4310);
  const CrossingRoom r = CrossingRoomWithChecks(rng, n);
  TypeTheLastLength(state, desk, n, MeasureRoom(r.room, r.diagonals, state.range(2) != 0 ? 0.5 : 0.01));
}
BENCHMARK(BM_TypeOneLengthCrossingAndChecks)
    ->ArgNames({"corners", "paced", "taped"})
    ->Args({60, 1, 0})
    ->Args({60, 1, 1})
    ->Unit(benchmark::kMillisecond);

// The fan from A of a star-shaped room, taken through its walls and taped:
// no outline keeps every diagonal inside, so the other turns are weighed up
// to their bound on every length typed.
void BM_TypeOneLengthFanThroughWalls(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Desktop desk("vx_bench_desktop_walls", state.range(1) != 0);
  std::mt19937 rng(4311);
  TypeTheLastLength(state, desk, n, MeasureRoom(RandomRoom(rng, n, 150.0, 0.0), false, 0.5));
}
BENCHMARK(BM_TypeOneLengthFanThroughWalls)
    ->ArgNames({"corners", "paced"})
    ->Args({160, 1})
    ->Unit(benchmark::kMillisecond);

void Ellipse(Desktop& desk, int n) {
  TfmMain& fm = *desk.form;
  fm.dxBCountPointByEllipse.SetText(std::to_string(n));
  fm.dxBCountPointByEllipse.Exit();
  fm.dxBR1ByEllipse.SetText("500");
  fm.dxBR1ByEllipse.Exit();
  fm.dxBR2ByEllipse.SetText("300");
  fm.dxBR2ByEllipse.Exit();
  fm.dxBBuildByCircle.Click();
  QApplication::processEvents();
  desk.window->grab();  // the redraw
}

void BM_EllipseCommand(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Desktop desk("vx_bench_desktop_ellipse", state.range(1) != 0);
  for (auto _ : state) {
    Ellipse(desk, n);
    if (!desk.form->BaseBuilt) state.SkipWithError("the ellipse was not built");
  }
}
BENCHMARK(BM_EllipseCommand)
    ->ArgNames({"corners", "paced"})
    ->ArgsProduct({{600, 3200}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_OpenEllipseFile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Desktop desk("vx_bench_desktop_open_ellipse", state.range(1) != 0);
  Ellipse(desk, n);
  const std::string path = (desk.root / "ellipse.vx").string();
  if (!desk.form->WriteCeilingFile(path)) state.SkipWithError("the ellipse was not saved");
  for (auto _ : state) {
    const bool opened = desk.form->OpenCeilingFile(path);
    QApplication::processEvents();
    desk.window->grab();
    if (!opened || !desk.form->BaseBuilt) state.SkipWithError("the file does not open as a built drawing");
  }
}
BENCHMARK(BM_OpenEllipseFile)
    ->ArgNames({"corners", "paced"})
    ->ArgsProduct({{600, 3200}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_StartupToFirstPaint(benchmark::State& state) {
  App();
  const auto root = BenchFolder("vx_bench_desktop_start");
  const vx::PlatformPaths paths = ShippedStartFolders(root);
  for (auto _ : state) {
    AnsweringServices services;
    auto form = CreateApplicationForms(services, paths, {});
    vxqt::MainWindow window(*form, services);
    services.SetMainWindow(&window, form.get());
    window.show();
    window.grab();  // the first layout and paint
    benchmark::DoNotOptimize(window.isVisible());
  }
  fs::remove_all(root);
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
