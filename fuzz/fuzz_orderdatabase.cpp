// The order database's rows as another program or a hand edit may leave them
// (see sqlrows.h for the input's layout): the window reads its settings row,
// the textures, colours and profiles, the order list, each order with its
// dealer and each room, lays out and prints each room that opened, and
// fills the reference lists. Nothing crashes or hangs, whatever the values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sqlrows.h"
#include "storage/reflists.h"
#include "windowopen.h"

namespace {

const std::vector<std::string> kTables = {"Zakaz", "Potolok", "Client", "Dialer", "Menedger", "Factura",
                                          "FColor", "FacturaColor", "Art", "Profil", "Settings"};
// Enough to reach every reader, few enough to stay quick.
constexpr int kMaxOrders = 4;
constexpr int kMaxRooms = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzwindow::Session s("vx_fuzz_orderdb_", {true, false});
  TfmMain& fm = *s.fm;
  if (!fm.DatabaseOpen()) std::abort();
  // Nothing of the last input's order may be written into this one's rows.
  fm.OrderIdText.clear();
  fm.RoomIdText.clear();
  fm.PendingRoomColumns.clear();
  fm.PendingOrderColumns.clear();
  fm.PendingClient = false;
  fm.RoomWriteFailed = false;
  fuzzrows::Fill(fm.DM->Db, kTables, std::string_view(reinterpret_cast<const char*>(data), size));
  // The settings row is always there: the program makes it when missing.
  (void)fm.DM->Db.Execute("INSERT OR IGNORE INTO Settings(IDSettings) VALUES(1)");
  s.services.MessageAnswers.clear();

  fm.LoadSettingsFromDatabase();
  fm.ShowOrderDatabase();
  const int orders = std::min<int>(kMaxOrders, static_cast<int>(fm.OrderRows.size()));
  for (int order = 0; order < orders; ++order) {
    // A click on a row opens the order with its first room.
    fm.cxGrid1DBTableView1.SetItemIndex(order);
    const int rooms = std::min<int>(kMaxRooms, static_cast<int>(fm.RoomRows.size()));
    for (int room = 0; room < rooms; ++room) {
      fm.cxGrid2DBTableView1.SetItemIndex(room);
      if (!fm.RoomIdText.empty()) fuzzwindow::ShowLayoutAndSheets(s);
    }
    s.services.Messages.clear();
    s.services.Log.clear();
  }
  // Every reference list read and shown.
  if (auto lists = fm.MakeReferenceLists(); lists->Loaded()) {
    for (RefTablePage* page : {&lists->Clients, &lists->Dealers, &lists->Managers, &lists->Textures, &lists->Colours,
                               &lists->Pictures}) {
      const int rows = std::min<int>(kMaxOrders, static_cast<int>(page->Grid.Rows().size()));
      for (int row = 0; row < rows; ++row) page->Grid.SetItemIndex(row);
    }
    lists->Textures.Grid.SetItemIndex(0);
    lists->RefreshTextureColors();
  }
  s.services.Messages.clear();
  s.services.Log.clear();
  return 0;
}
