// The diagonal tree of a large room with its widget: built and every side
// opened (200 corners, 19,700 diagonals), and its texts refreshed after one
// typed length with every side open (80 corners).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "basedraw/outlinetools.h"
#include "platform/scriptedservices.h"
#include "qt/binder.h"
#include "shippedfolders.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_window_tree";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// A room of n corners on a circle with every side and diagonal measured, its
// tree shown in a widget (or headless).
struct TreeRoom {
  TreeRoom(int n, bool widget)
      : root(BenchFolder("vx_bench_tree")),
        fm(CreateApplicationForms(services, ShippedStartFolders(root), {})),
        binder(services) {
    fm->AllLineInTreView = false;
    fm->ViewProcessGreateListDiagonal = false;
    auto corners = std::make_unique<CPointArray>();
    EllipseCorners(n, 1000, 1000, false, *corners);
    auto lines = std::make_unique<CLineArray>();
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      lines->AddLine(corners->GetPoint(i)->Name + corners->GetPoint(j)->Name, corners->DistanceBetween(i, j));
    }
    for (int i = 0; i < n; ++i)
      for (int j = i + 2; j < n; ++j)
        if (!(i == 0 && j == n - 1))
          lines->AddLine(corners->GetPoint(i)->Name + corners->GetPoint(j)->Name, corners->DistanceBetween(i, j));
    fm->BasePoints = std::move(corners);
    fm->Lines = std::move(lines);
    fm->CornerCount = n;
    if (widget) tree.reset(binder.Build(fm->TVSLine));
  }
  ~TreeRoom() {
    tree.reset();
    fm.reset();
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
  vxqt::Binder binder;
  std::unique_ptr<QWidget> tree;
};

void BM_TreeBuildAndOpenAll(benchmark::State& state) {
  App();
  TreeRoom room(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    room.fm->BuildDiagonalTree();
    room.fm->cxBFullExpandClick();
  }
  int nodes = 0;
  for (vx::TreeNode* n = room.fm->TVSLine.First(); n; n = n->Next()) ++nodes;
  state.counters["nodes"] = nodes;
}
BENCHMARK(BM_TreeBuildAndOpenAll)
    ->ArgNames({"corners", "widget"})
    ->ArgsProduct({{200}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_TreeRefreshAfterALength(benchmark::State& state) {
  App();
  TreeRoom room(static_cast<int>(state.range(0)), state.range(1) != 0);
  room.fm->BuildDiagonalTree();
  room.fm->cxBFullExpandClick();
  CLine* line = room.fm->Lines->GetLine(room.fm->CornerCount + 5);
  double length = line->Length;
  for (auto _ : state) {
    // A new length, as typed: one text changes, every text is rewritten.
    length += 0.01;
    line->Length = length;
    room.fm->TVSLine.SetSelected(room.fm->TVSLine.First()->Child(0));
    room.fm->UpdateDiagonalTree(true);
  }
}
BENCHMARK(BM_TreeRefreshAfterALength)
    ->ArgNames({"corners", "widget"})
    ->ArgsProduct({{80}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
