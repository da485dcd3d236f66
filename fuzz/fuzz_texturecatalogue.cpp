// The firm's textures database as another program or a hand edit may leave
// it (see sqlrows.h for the input's layout): the firm window lists the
// textures, takes each one's width and stretch with its colours, lays out
// and prints a room in it; the catalogue dialog lists them, and they export
// to an exchange file that reads back. Nothing crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "firm/catalogue.h"
#include "firm/catalogueforms.h"
#include "sqlrows.h"
#include "windowopen.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTables = {"Factura", "FacturaColor"};
constexpr int kMaxTextures = 4;

struct Catalogue {
  fuzzwindow::Session s{"vx_fuzz_catalogue_", {false, true}};
  vx::storage::Database db;
  Catalogue() {
    TfmMain& fm = *s.fm;
    if (!fm.FirmCatalogue || !fm.FirmCatalogue->IsOpen()) std::abort();
    // A room to lay out in each texture.
    const fs::path room = fs::path(VELARIX_SOURCE_DATA_DIR) / ".." / "fuzz" / "corpus" / "ceilingfile" / "firm.vx";
    if (!fm.OpenCeilingFile(room.string())) std::abort();
    if (!db.Open(vx::JoinPath(fm.PathSettings, firm::kCatalogueFileName))) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Catalogue c;
  fuzzwindow::Session& s = c.s;
  TfmMain& fm = *s.fm;
  fuzzrows::Fill(c.db, kTables, std::string_view(reinterpret_cast<const char*>(data), size));
  s.services.MessageAnswers.clear();

  fm.LoadFirmTextures();
  const int textures = std::min(kMaxTextures, fm.Materials->Count());
  for (int row = 0; row < textures; ++row) {
    fm.CBFactura.SetItemIndex(row);
    fm.CBFacturaMF.SetItemIndex(row);
    if (fm.CBColorFactura.Items().size() > 1) fm.CBColorFactura.SetItemIndex(1);
    fuzzwindow::ShowLayoutAndSheets(s);
  }
  {
    const vx::IniFile language(fm.LanguageFile);
    TfmSPMaterials dialog(s.services, *fm.FirmCatalogue, fm.MessageTexts.get(), fm.MessageCaptions.get(), &language);
    dialog.ShowModal();
  }
  std::vector<firm::FactTexture> exported;
  if (fm.FirmCatalogue->Export(exported) && !exported.empty()) {
    const auto back = firm::ReadFactFile(firm::WriteFactFile(exported));
    if (!back || back->size() != exported.size()) std::abort();
  }
  s.services.Messages.clear();
  s.services.Log.clear();
  return 0;
}
