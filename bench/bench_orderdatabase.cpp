// The order database with 5,000 orders: the order list, loading a room of
// 40 corners and 30 forms, and saving it.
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
#include "platform/scriptedservices.h"
#include "platform/textio.h"
#include "shippedfolders.h"
#include "storage/ceilingfile.h"

namespace fs = std::filesystem;

namespace {

// SetUp makes a fresh folder with a 40-corner ceiling file and a form over it. It fills the
// database with 5,000 clients, orders and rooms, then stores the opened file. The three benchmarks
// share this state.
class OrderDatabaseFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    root = BenchFolder("vx_bench_orderdatabase");
    const vx::PlatformPaths paths = ShippedStartFolders(root);
    const std::string path = (root / "forty.vx").string();
    vx::WriteFileAtomic(path, CeilingFileOf(40));
    fm = CreateApplicationForms(services, paths, {}, {true, false});
    // If the database does not open, SetUp returns with ready still false, and each benchmark then
    // skips.
    if (!fm->DatabaseOpen()) return;
    auto& db = fm->DM->Db;
    {
      // All 15,000 inserts go in one transaction, committed once after the loop.
      vx::storage::Transaction t(db);
      auto client = db.Prepare("INSERT INTO Client(FIO,Adres,Tel) VALUES(?,?,?)");
      auto order = db.Prepare("INSERT INTO Zakaz(NumZakaz,DateIn,IDClient,Status) VALUES(?,?,?,?)");
      auto room = db.Prepare("INSERT INTO Potolok(IDZakaz,Name,CountPoint) VALUES(?,?,4)");
      // i is bound as the order's IDClient and as the room's IDZakaz, pairing row i of each table
      // by the loop index. The order's Status cycles through 0, 1, 2 as i % 3.
      for (int i = 1; i <= 5000; ++i) {
        // Reset clears the prepared statement before every new binding, so each statement is
        // prepared once and run 5,000 times.
        client.Reset();
        client.BindAll({"Клиент " + std::to_string(i), "Улица " + std::to_string(i), "+7 900 " + std::to_string(i)})
            .Run();
        order.Reset();
        order.BindAll({"AB-" + std::to_string(i), "2026-12-12", std::int64_t{i}, std::int64_t{i % 3}}).Run();
        room.Reset();
        room.BindAll({std::int64_t{i}, "Помещение 1"}).Run();
      }
      t.Commit();
    }
    // The fixture is ready only when the file is stored, its outline is built and it carries
    // exactly 30 forms. Only then are the room rows kept.
    ready = fm->StoreOpenedFile(path) && fm->BaseBuilt && fm->Figures->Count() == 30;
    if (ready) rooms = fm->RoomRows;
  }
  void TearDown(const benchmark::State&) override {
    fm.reset();
    fs::remove_all(root);
  }

  fs::path root;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> fm;
  std::vector<RoomRow> rooms;
  bool ready = false;
};

BENCHMARK_DEFINE_F(OrderDatabaseFixture, OrderListOf5000)(benchmark::State& state) {
  if (!ready) {
    state.SkipWithError("the database or the room could not be made");
    return;
  }
  for (auto _ : state) {
    // Only the refresh is timed. The order count is read from the rows the last refresh left.
    fm->RefreshOrderList();
    benchmark::DoNotOptimize(fm->OrderRows.size());
  }
  state.counters["orders"] = static_cast<double>(fm->OrderRows.size());
}
BENCHMARK_REGISTER_F(OrderDatabaseFixture, OrderListOf5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The room rows read from the database and loaded into the window.
BENCHMARK_DEFINE_F(OrderDatabaseFixture, LoadFortyCornerRoom)(benchmark::State& state) {
  if (!ready) {
    state.SkipWithError("the database or the room could not be made");
    return;
  }
  for (auto _ : state) {
    // Each iteration rereads the room list and loads its first row, so the database read is timed
    // together with the load into the window.
    fm->RefreshRoomList();
    fm->LoadRoomFromDatabase(fm->RoomRows.front());
    benchmark::DoNotOptimize(fm->Area);
  }
  state.counters["forms"] = fm->Figures->Count();
}
BENCHMARK_REGISTER_F(OrderDatabaseFixture, LoadFortyCornerRoom)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_DEFINE_F(OrderDatabaseFixture, SaveFortyCornerRoom)(benchmark::State& state) {
  if (!ready) {
    state.SkipWithError("the database or the room could not be made");
    return;
  }
  // The same loaded room is saved again on every iteration.
  for (auto _ : state) benchmark::DoNotOptimize(fm->SaveOrderToDatabase());
}
BENCHMARK_REGISTER_F(OrderDatabaseFixture, SaveFortyCornerRoom)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
