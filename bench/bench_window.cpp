// Start-up to a shown main window: the whole start-up of the logic, the
// widgets of the ribbon and the pages, and the first layout and paint, with
// the files the program ships in its folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/mainform.h"
#include "platform/scriptedservices.h"
#include "qt/mainwindow.h"
#include "shippedfolders.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_window";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

void BM_StartupToShownWindow(benchmark::State& state) {
  App();
  const auto root = BenchFolder("vx_bench_window");
  const vx::PlatformPaths paths = ShippedStartFolders(root);
  vx::ScriptedServices services;
  for (auto _ : state) {
    auto form = CreateApplicationForms(services, paths, {});
    vxqt::MainWindow window(*form, services);
    window.show();
    window.grab();  // forces the first layout and paint
    benchmark::DoNotOptimize(window.isVisible());
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond);

}  // namespace
