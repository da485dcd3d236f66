// The firm's catalogue of 200 textures with 20 colours each, loaded whole:
// the texture list, then every texture's colours, as the combos and the
// catalogue dialog read them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "firm/catalogue.h"

namespace {

void BM_LoadFirmCatalogue(benchmark::State& state) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vx_bench_catalogue_" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(path);
  firm::TextureCatalogue db;
  if (!db.Open(path.string())) {
    state.SkipWithError("no database");
    return;
  }
  std::vector<firm::FactTexture> textures;
  for (int i = 0; i < 200; ++i) {
    firm::FactTexture t{{}, "Фактура " + std::to_string(i), 320, 0.07, 0.05, {}};
    for (int j = 0; j < 20; ++j) t.Colours.push_back("Цвет " + std::to_string(j));
    textures.push_back(std::move(t));
  }
  if (!db.Replace(textures)) {
    state.SkipWithError("not filled");
    return;
  }
  for (auto _ : state) {
    CMaterialArray list;
    db.LoadTextures(list);
    int colours = 0;
    for (const CMaterial* m : list) {
      CColorFacturaArray c;
      db.LoadColours(m->ID, c);
      colours += c.Count();
    }
    benchmark::DoNotOptimize(colours);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadFirmCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
