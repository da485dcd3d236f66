// Opening a ceiling file of 40 corners with 30 forms: reading it, building
// the outline from its sides and diagonals and applying the forms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/basedraw/rooms.h"
#include "app/mainform.h"
#include "basedraw/basebuild.h"
#include "ceiling_files.h"
#include "forty_corners.h"
#include "platform/paths.h"
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "shippedfolders.h"
#include "storage/ceilingfile.h"

namespace fs = std::filesystem;

namespace {

// Each benchmark run gets a fresh folder holding the shipped start folders and a 40-corner ceiling
// file, plus a main form made over scripted services; TearDown undoes both.
class CeilingFileFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    root = BenchFolder("vx_bench_ceilingfile");
    const vx::PlatformPaths paths = ShippedStartFolders(root);
    path = (root / "forty.vx").string();
    vx::WriteFileAtomic(path, CeilingFileOf(40));
    fm = CreateApplicationForms(services, paths, {});
  }
  void TearDown(const benchmark::State&) override {
    // The form is destroyed first, then the folder it was made over is removed.
    fm.reset();
    fs::remove_all(root);
  }

  fs::path root;
  std::string path;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
};

BENCHMARK_DEFINE_F(CeilingFileFixture, OpenFortyCornersThirtyForms)(benchmark::State& state) {
  // The first open runs outside the timed loop and checks both that the file opens and that its
  // outline builds, so a broken file is skipped rather than timed. Every later open reuses the
  // same form, which already holds the drawing.
  if (!fm->OpenCeilingFile(path) || !fm->BaseBuilt) {
    state.SkipWithError("the benchmark's file does not open as a built drawing");
    return;
  }
  for (auto _ : state) {
    fm->OpenCeilingFile(path);
    benchmark::DoNotOptimize(fm->Area);
  }
  // The form count comes from the last open inside the loop.
  state.counters["forms"] = fm->Figures->Count();
}
BENCHMARK_REGISTER_F(CeilingFileFixture, OpenFortyCornersThirtyForms)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The reading alone, without the outline build and the forms.
void BM_ReadFortyCornerFile(benchmark::State& state) {
  // The bytes are made once, outside the loop, so only parsing is timed; each iteration gets a
  // fresh reader and an empty CeilingFile.
  const std::string bytes = CeilingFileOf(40);
  for (auto _ : state) {
    vx::LineReader in(bytes);
    CeilingFile file;
    benchmark::DoNotOptimize(ReadCeilingFile(in, file));
  }
}
// Nine repetitions, with only their mean, median and spread reported.
BENCHMARK(BM_ReadFortyCornerFile)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
