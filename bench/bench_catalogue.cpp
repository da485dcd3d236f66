// A film catalogue of 10,000 materials loaded from and saved to its ini file,
// as the program does at start-up and when the materials dialog saves.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/records.h"
#include "platform/inifile.h"

namespace {

constexpr int kMaterials = 10000;

CMaterialArray Catalogue() {
  CMaterialArray list;
  for (int i = 0; i < kMaterials; ++i) {
    auto m = std::make_unique<CMaterial>();
    m->ID = std::to_string(1000 + i);
    m->Name = "Плёнка матовая " + std::to_string(i);
    m->Width = 320;
    m->KoefX = 0.07;
    m->KoefY = 0.05;
    list.Add(std::move(m));
  }
  return list;
}

std::filesystem::path BenchPath() {
  return std::filesystem::temp_directory_path() / ("vx_bench_factura_" + std::to_string(::getpid()) + ".ini");
}

void BM_LoadCatalogue10000(benchmark::State& state) {
  const std::filesystem::path path = BenchPath();
  {
    vx::IniFile ini(path);
    Catalogue().SaveToIni(ini);
    if (!ini.Save()) {
      state.SkipWithError("not written");
      return;
    }
  }
  for (auto _ : state) {
    CMaterialArray list;
    list.LoadFromIni(vx::IniFile(path));
    if (list.Count() != kMaterials) state.SkipWithError("lost materials");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadCatalogue10000)->Unit(benchmark::kMillisecond);

void BM_SaveCatalogue10000(benchmark::State& state) {
  const std::filesystem::path path = BenchPath();
  const CMaterialArray list = Catalogue();
  for (auto _ : state) {
    // The dialog writes the whole catalogue into the file read as it was.
    vx::IniFile ini(path);
    list.SaveToIni(ini);
    if (!ini.Save()) state.SkipWithError("not written");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveCatalogue10000)->Unit(benchmark::kMillisecond);

}  // namespace
