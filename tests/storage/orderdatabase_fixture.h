// The main window with the order database switched on, on a temporary
// file, and what the tests of the database read back from it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "basedraw/mainfixture.h"
#include "storage/orderdatabase.h"

namespace orderdb {

namespace fs = std::filesystem;
using vx::storage::Database;
using vx::storage::SqlValue;

// Every row of every table, as text: equal dumps, equal databases.
inline std::string Dump(Database& db) {
  std::string out;
  for (const char* table : {"Zakaz", "Potolok", "Client", "Dialer", "Menedger", "Factura", "FColor", "FacturaColor",
                            "Art", "Profil", "Settings"}) {
    auto st = db.Prepare(std::string("SELECT * FROM ") + table);
    out += std::string(table) + ":";
    while (st.Next()) {
      for (int c = 0; c < st.ColumnCount(); ++c) out += st.Text(c) + "|";
      out += "\n";
    }
  }
  return out;
}

inline std::int64_t Count(Database& db, const std::string& table) {
  return std::get<std::int64_t>(*db.QueryValue("SELECT count(*) FROM " + table));
}

class OrderDatabaseTest : public MainWindowFixture {
 protected:
  EditionSwitches Editions() const override { return {true, false}; }
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(fm->DatabaseMode);
    ASSERT_TRUE(fm->DatabaseOpen());
  }
  Database& Db() { return fm->DM->Db; }
  void Exec(const std::string& sql, const std::vector<SqlValue>& values = {}) {
    ASSERT_TRUE(Db().Execute(sql, values).Ok()) << sql;
  }
  // Textures 1 and 2 shown, 3 hidden. Texture 1 links the colours 13, 10,
  // 11 (a hidden colour) and 12 (a hidden link), in that order; texture 2
  // has none.
  void Palette() {
    Exec("INSERT INTO Factura(IDFactura,Name,Width,KoefX,KoefY,Visible) VALUES(1,'Мат',320,0.07,0.06,1),"
         "(2,'Сатин',200,0.05,0.05,1),(3,'Старый',150,0,0,0)");
    Exec("INSERT INTO FColor(IDColor,Articul,Name,Visible) VALUES(10,'A10','Белый',1),(11,'A11','Серый',0),"
         "(12,'A12','Чёрный',1),(13,'A13','Бежевый',1)");
    Exec("INSERT INTO FacturaColor(IDFacCol,IDFactura,IDColor,Visible) VALUES(1,1,13,1),(2,1,10,1),(3,1,11,1),"
         "(4,1,12,0)");
  }
  RoomRow Room(std::int64_t id) {
    auto st = Db().QueryValue("SELECT IDZakaz FROM Potolok WHERE IDPotolok=?", {id});
    for (RoomRow& r : ReadRooms(Db(), std::get<std::int64_t>(*st)))
      if (r.IDPotolok == id) return r;
    ADD_FAILURE() << "no room " << id;
    return {};
  }
};

}  // namespace orderdb
