// The order database on a temporary file: the schema, the order list, new
// orders, saving and loading a room, the settings row, a failing start.
#include "storage/orderdatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/messagetables.h"
#include "app/optionsform.h"
#include "basedraw/mainfixture.h"
#include "storage/orderdatabase_fixture.h"
#include "storage/reflists.h"
#include "storage/roomtexts.h"

using namespace orderdb;

namespace {

// Re-running schema creation on a database that already holds data must neither report that it
// made anything nor touch the rows. This is checked both through the window's own connection and
// through a second connection opened on the same file.
TEST_F(OrderDatabaseTest, TheSchemaMadeTwiceChangesNothing) {
  // A row is put in first so that the dump compared below has content: a schema step that dropped
  // or re-created a table would empty it, which a dump of empty tables could not show.
  Exec("INSERT INTO Client(FIO) VALUES('x')");
  const std::string before = Dump(Db());
  // The flag starts true, so the check below passes only if CreateSchema actually writes false
  // into it.
  bool made = true;
  ASSERT_TRUE(fm->DM->CreateSchema(&made).Ok());
  EXPECT_FALSE(made);
  // A second OrderDatabase opened on the same file while the window's connection stays open. Its
  // Open reports through the same flag and must also find the schema in place.
  OrderDatabase again;
  ASSERT_TRUE(again.Open((fm->Platform().DataDir / kOrderDatabaseFile).string(), &made).Ok());
  EXPECT_FALSE(made);
  EXPECT_EQ(Dump(Db()), before);
  // Both runs together still leave exactly one Settings row, the one the settings tests read and
  // write with IDSettings=1.
  EXPECT_EQ(Count(Db(), "Settings"), 1);
}

TEST_F(OrderDatabaseTest, TheFileLiesInTheUsersDataFolder) {
  // The database file lives under the data folder that StartFolders derives from the test root. No
  // copy of it may appear in the settings folder.
  EXPECT_TRUE(fs::is_regular_file(Root() / "data" / "velarix" / "dbvelarix.db"));
  EXPECT_FALSE(fs::exists(fs::path(vx::JoinPath(fm->PathSettings, "dbvelarix.db"))));
}

TEST_F(OrderDatabaseTest, TheRibbonShowsTheDatabaseItemsThatWork) {
  // FormShow runs first because the visibility of these items is settled when the window is shown.
  fm->FormShow();
  for (const vx::Control* c : std::initializer_list<const vx::Control*>{
           &fm->dxBLBSelectClient, &fm->dxBLBSelectFactura, &fm->dxBCProfil, &fm->dxBBAllList, &fm->cxGBListZakaz})
    EXPECT_TRUE(c->Visible()) << c->Name();
  // Nothing would fill the printing-picture combo or read it.
  EXPECT_FALSE(fm->dxBCArt.Visible());
}

TEST_F(OrderDatabaseTest, HostileTextsAreStoredAsPlainValues) {
  // A double quote, a bare column name and an SQL statement that would drop Zakaz if it were
  // pasted into the query text. Each must come back byte for byte as it was typed.
  const std::string hostile[] = {"a\"b", "FIO", "'); DROP TABLE Zakaz;--"};
  fm->DealerNik = "AB";
  // Each pass makes a new order, so every hostile text gets its own order, room, client and dealer
  // row.
  for (const std::string& text : hostile) {
    ASSERT_TRUE(fm->NewOrder());
    fm->dxBENumZakaz.SetText(text);
    fm->dxBEClient.SetText(text);
    fm->dxBEAdress.SetText(text);
    fm->dxBECommentClient.SetText(text);
    fm->cxTENameDialer.SetText(text);
    ASSERT_TRUE(fm->SaveOrderToDatabase());
    // RoomIdText holds the open room's id as decimal text. std::stoll throws if it is empty, so a
    // save that left no room fails the test here.
    const RoomRow room = Room(std::stoll(fm->RoomIdText));
    EXPECT_EQ(room.NumZakaz, text);
    EXPECT_EQ(room.FIO, text);
    EXPECT_EQ(room.Adres, text);
    // CommentClient is optional in the row, so a NULL column is compared as an empty string.
    EXPECT_EQ(room.CommentClient.value_or(""), text);
  }
  // Three orders after three passes also proves that Zakaz survived the third text. The client and
  // dealer counts are three because each pass used a different name, so none of them was reused.
  EXPECT_EQ(Count(Db(), "Zakaz"), 3);
  EXPECT_EQ(Count(Db(), "Potolok"), 3);
  EXPECT_EQ(Count(Db(), "Client"), 3);
  EXPECT_EQ(Count(Db(), "Dialer"), 3);
}

TEST_F(OrderDatabaseTest, TheStatusFilterKeepsOrdersWithoutOrWithAGoneClient) {
  Exec("INSERT INTO Client(IDClient, FIO) VALUES(1, 'Иванов'), (2, 'Петров')");
  // Order 4 has no client; order 5's client is deleted below.
  Exec("INSERT INTO Zakaz(IDZakaz, NumZakaz, IDClient, Status) VALUES(1,'n1',1,0),(2,'n2',1,1),(3,'n3',1,2),"
       "(4,'n4',0,0),(5,'n5',2,1)");
  // Deleting client 2 leaves order 5 pointing at a row that no longer exists. The list must still
  // show it, so it cannot rely on a join that drops orders without a client row.
  Exec("DELETE FROM Client WHERE IDClient=2");
  // Each status filter maps to the ids it lists, newest id first. Filter 3 lists every order,
  // whatever its status or client.
  const std::vector<std::pair<int, std::vector<std::int64_t>>> cases = {
      {0, {4, 1}}, {1, {5, 2}}, {2, {3}}, {3, {5, 4, 3, 2, 1}}};
  for (const auto& [status, ids] : cases) {
    std::vector<std::int64_t> got;
    for (const OrderListRow& r : ReadOrderList(Db(), status)) got.push_back(r.IDZakaz);
    EXPECT_EQ(got, ids) << "status " << status;
  }
  // Five rows here means the window's starting filter lists every order. Column 2 holds the
  // client's name: it is empty for order 5, whose client is gone and which comes first, and it
  // reads Иванов for order 1, which comes last.
  fm->RefreshOrderList();
  ASSERT_EQ(fm->cxGrid1DBTableView1.Rows().size(), 5u);
  EXPECT_EQ(fm->cxGrid1DBTableView1.Rows()[0][2], "");
  EXPECT_EQ(fm->cxGrid1DBTableView1.Rows()[4][2], "Иванов");
}

TEST_F(OrderDatabaseTest, NewOrdersAreNumberedForTheDealerAndOwnTheirRoom) {
  // An existing order with status 1 shows under filter 1, so a new order that took the list's
  // first row would get this one instead of itself.
  Exec("INSERT INTO Zakaz(NumZakaz, Status) VALUES('old', 1)");
  fm->DealerNik = "AB";
  fm->cxCBStatus.SetItemIndex(1);
  // Under filter 1 the list's first row is another order, not the new one.
  fm->cxButton1.Click();
  // The number is the dealer's nik, a dash and the counter; the counter is kept in
  // Settings.BeginNumZakaz, which is 1 after the first new order.
  EXPECT_EQ(fm->dxBENumZakaz.Text(), "AB-1");
  EXPECT_EQ(std::get<std::int64_t>(*Db().QueryValue("SELECT BeginNumZakaz FROM Settings WHERE IDSettings=1")), 1);
  // Making the order switches the status filter back to 0.
  EXPECT_EQ(fm->cxCBStatus.ItemIndex(), 0);
  const RoomRow room = Room(std::stoll(fm->RoomIdText));
  // The room made with the order points back at it, and the window's order id is that same id.
  EXPECT_EQ(std::to_string(room.IDZakaz), fm->OrderIdText);
  EXPECT_EQ(room.NumZakaz, "AB-1");
  EXPECT_EQ(room.Name, "Помещение 1");
  fm->cxButton1.Click();
  // A second new order takes the next counter value, 2.
  EXPECT_EQ(fm->dxBENumZakaz.Text(), "AB-2");
}

// Lines, corners, forms, lamps, layout button, offsets and stretch factors all go into one room
// row. After the window is emptied they must come back unchanged from that row alone.
TEST_F(OrderDatabaseTest, ARoomSavedLoadsBackEqual) {
  ASSERT_TRUE(fm->NewOrder());
  Rectangle();
  fm->Figures->Add(std::make_unique<CFigure>("B", FigureKind::Triangle, FigureSubKind::Outward, 30));
  auto lamps = std::make_unique<CFigure>("A", FigureKind::LampGroup, FigureSubKind::None, 0);
  lamps->Name2 = "C";
  lamps->Count = 3;
  fm->Figures->Add(std::move(lamps));
  // Three lamps are added to the lamp list, matching the lamp group figure's Count of 3. The
  // reload is later checked for the same count.
  fm->Lamps->AddGroup(3, {10, 10}, {100, 50}, 1);
  fm->dxBTypeRaskroy4.Click();
  fm->dxBEOtstupP1.SetText("12.5");
  fm->dxBTypeOtstup.SetDown(true);
  fm->dxBEOtstupUp.SetText("7");
  fm->StretchX = 0.05;
  fm->StretchY = 0.06;
  ASSERT_TRUE(fm->SaveOrderToDatabase());
  // The texts are taken after the save with the same serializers the row uses. A field the row
  // loses therefore shows as a difference in these strings.
  const std::string lines = LinesText(*fm->Lines);
  const std::string koord = KoordText(*fm->BasePoints);
  const std::string forms = DopFormsText(*fm->Figures, *fm->Lamps);
  const std::string room = fm->RoomIdText;

  // Emptying the document first ensures that every value checked below can only have come from the
  // database row.
  fm->ResetDocument();
  const RoomRow row = Room(std::stoll(room));
  fm->LoadRoomFromDatabase(row);
  EXPECT_EQ(LinesText(*fm->Lines), lines);
  EXPECT_EQ(KoordText(*fm->BasePoints), koord);
  EXPECT_EQ(DopFormsText(*fm->Figures, *fm->Lamps), forms);
  EXPECT_EQ(fm->Lamps->GetLampCount(), 3);
  EXPECT_TRUE(fm->BaseBuilt);
  EXPECT_TRUE(fm->dxBTypeRaskroy4.Down());
  EXPECT_EQ(fm->dxBEOtstupP1.Text(), "12.5");
  EXPECT_EQ(fm->dxBEOtstupUp.Text(), "7");
  EXPECT_DOUBLE_EQ(fm->StretchX, 0.05);
  EXPECT_DOUBLE_EQ(fm->StretchY, 0.06);
  EXPECT_EQ(fm->RoomIdText, room);
  // A room just loaded counts as unchanged, so leaving it does not ask about saving.
  EXPECT_FALSE(fm->Modified);
}

TEST_F(OrderDatabaseTest, TheRoomLoaderReadsNullsAndOddValues) {
  // The column is written koefY here; SQLite matches column names without regard to case. Loading
  // the textures puts texture 7 into the material combo.
  Exec("INSERT INTO Factura(IDFactura, Name, Width, KoefX, koefY) VALUES(7, 'Мат', 320, 0.07, 0.07)");
  fm->LoadTexturesFromDatabase();
  ASSERT_TRUE(fm->NewOrder());
  const std::int64_t room = std::stoll(fm->RoomIdText);
  struct Case {
    SqlValue PositionShov;
    int Down;  // the layout button down, 0 for none
  };
  // PositionShov read by the loader: NULL selects layout 1, while 0 and the out-of-range 7 leave
  // every layout button up. Values 1, 3 and 6 press their own button.
  const Case cases[] = {{SqlValue{}, 1}, {std::int64_t{0}, 0}, {std::int64_t{1}, 1}, {std::int64_t{3}, 3},
                        {std::int64_t{6}, 6}, {std::int64_t{7}, 0}};
  for (const Case& c : cases) {
    Exec("UPDATE Potolok SET PositionShov=? WHERE IDPotolok=?", {c.PositionShov, room});
    fm->LoadRoomFromDatabase(Room(room));
    vx::Button* b[] = {&fm->dxBTypeRaskroy1, &fm->dxBTypeRaskroy2, &fm->dxBTypeRaskroy3,
                       &fm->dxBTypeRaskroy4, &fm->dxBTypeRaskroy5, &fm->dxBTypeRaskroy6};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b[i]->Down(), i + 1 == c.Down) << "button " << i + 1;
  }
  // A texture id of 0 and a NULL both mean no texture.
  for (const SqlValue& texture : {SqlValue{std::int64_t{0}}, SqlValue{}}) {
    // Texture 7 is set first and checked to show, so clearing the combo afterwards is a change
    // caused by the next load and not a leftover.
    Exec("UPDATE Potolok SET IDFactura=7, IDColor=3 WHERE IDPotolok=?", {room});
    fm->LoadRoomFromDatabase(Room(room));
    EXPECT_NE(fm->dxMaterial.Text(), "");
    Exec("UPDATE Potolok SET IDFactura=? WHERE IDPotolok=?", {texture, room});
    fm->LoadRoomFromDatabase(Room(room));
    EXPECT_EQ(fm->dxMaterial.Text(), "");
    EXPECT_EQ(fm->dxBEArt.Text(), "");
    EXPECT_TRUE(fm->TextureIdText.empty());
  }
  // OtstupLine goes up or down by OtstupLineUp; no value leaves both "0".
  const std::vector<std::tuple<SqlValue, SqlValue, std::string, std::string>> offsets = {
      {std::int64_t{1}, 15.0, "15", "0"}, {std::int64_t{0}, 15.0, "0", "15"}, {SqlValue{}, 15.0, "0", "15"},
      {std::int64_t{1}, SqlValue{}, "0", "0"}};
  // A NULL OtstupLineUp counts as down: the offset goes into the down edit and the up edit reads
  // "0".
  for (const auto& [up, line, upText, downText] : offsets) {
    Exec("UPDATE Potolok SET OtstupLineUp=?, OtstupLine=? WHERE IDPotolok=?", {up, line, room});
    fm->LoadRoomFromDatabase(Room(room));
    EXPECT_EQ(fm->dxBEOtstupUp.Text(), upText);
    EXPECT_EQ(fm->dxBEOtstupDown.Text(), downText);
  }
}

TEST_F(OrderDatabaseTest, ClientsAreReusedByNameAndAddress) {
  // Each call makes a fresh order, saves it with the given client and address, and returns the
  // order id of its room.
  const auto client = [&](const std::string& name, const std::string& address) {
    EXPECT_TRUE(fm->NewOrder());
    fm->dxBEClient.SetText(name);
    fm->dxBEAdress.SetText(address);
    EXPECT_TRUE(fm->SaveOrderToDatabase());
    return Room(std::stoll(fm->RoomIdText)).IDZakaz;
  };
  // An empty name makes no client at all: the order stores 0 in IDClient and the Client table
  // stays empty.
  const std::int64_t none = client("", "Тверская 1");
  EXPECT_EQ(std::get<std::int64_t>(*Db().QueryValue("SELECT IDClient FROM Zakaz WHERE IDZakaz=?", {none})), 0);
  EXPECT_EQ(Count(Db(), "Client"), 0);
  client("Иванов", "Тверская 1");
  // The same name and address saved again reuses the existing client row.
  client("Иванов", "Тверская 1");
  EXPECT_EQ(Count(Db(), "Client"), 1);
  // The same name at another address is a second client.
  client("Иванов", "Арбат 2");
  EXPECT_EQ(Count(Db(), "Client"), 2);
}

TEST_F(OrderDatabaseTest, ANewDealersNikIsCutByCharacters) {
  // The nik is the first three characters of the dealer's name. "Ёжик" gives "Ёжи", six bytes of
  // UTF-8, where cutting three bytes would split the second letter. "Яр" is shorter than three
  // characters and stays whole.
  for (const auto& [name, nik] : std::vector<std::pair<std::string, std::string>>{{"Ёжик", "Ёжи"}, {"Яр", "Яр"}}) {
    ASSERT_TRUE(fm->NewOrder());
    fm->cxTENameDialer.SetText(name);
    ASSERT_TRUE(fm->SaveOrderToDatabase());
    EXPECT_EQ(std::get<std::string>(*Db().QueryValue("SELECT Nik FROM Dialer WHERE Name=?", {name})), nik);
  }
}

TEST_F(OrderDatabaseTest, ASaveThatFailsHalfwayLeavesTheDatabaseAsItWas) {
  ASSERT_TRUE(fm->NewOrder());
  Rectangle();
  fm->dxBEClient.SetText("Новый клиент");
  fm->cxTENameDialer.SetText("Новый дилер");
  // The room's update fails after the client and the dealer were added.
  Exec("CREATE TRIGGER Fail BEFORE UPDATE OF DopForms ON Potolok BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::string before = Dump(Db());
  // An unchanged dump requires the failed save to take back those earlier inserts as well, not
  // only the statement that failed.
  EXPECT_FALSE(fm->SaveOrderToDatabase());
  EXPECT_EQ(Dump(Db()), before);
  ASSERT_FALSE(services.Messages.empty());
  // The database's own error text reaches the user's message.
  EXPECT_NE(services.Messages.back().Text.find("disk full"), std::string::npos);
  // The document stays.
  EXPECT_EQ(fm->CornerCount, 4);
}

// Every setting is given a non-default value and saved, then overwritten with other values, then
// loaded. A setting the row does not carry would keep the second value and fail below.
TEST_F(OrderDatabaseTest, EverySettingSurvivesTheRow) {
  fm->TypeRaskroy = 2;
  fm->KoefType = 1;
  fm->AllLineInTreView = false;
  fm->MaxError = 2.5;
  fm->NotPayS = 1.25;
  fm->PrintClientName = "Клиент \"А\"";
  fm->PrintProizvName = "Цех";
  fm->MinWidthPol = 12;
  fm->CountPrintProizv = 3;
  fm->PrintDialog = true;
  fm->cxRGTypeLenLine.SetItemIndex(1);
  fm->cxBETextLineLen.SetDown(true);
  fm->dxBEShagSetki.SetText("45");
  fm->cxCBStatus.SetItemIndex(2);
  fm->TableView = false;
  fm->dxBDrawLengthLinePrint.SetDown(false);
  fm->SaveSettingsToDatabase();
  fm->TypeRaskroy = 0;
  fm->KoefType = 0;
  fm->AllLineInTreView = true;
  fm->MaxError = 0;
  fm->NotPayS = 0;
  fm->PrintClientName = fm->PrintProizvName = "";
  fm->MinWidthPol = 0;
  fm->CountPrintProizv = 1;
  fm->PrintDialog = false;
  fm->cxRGTypeLenLine.SetItemIndex(0);
  fm->cxBETextLineLen.SetDown(false);
  fm->dxBEShagSetki.SetText("30");
  fm->cxCBStatus.SetItemIndex(3);
  fm->TableView = true;
  fm->dxBDrawLengthLinePrint.SetDown(true);
  fm->LoadSettingsFromDatabase();
  EXPECT_EQ(fm->TypeRaskroy, 2);
  EXPECT_EQ(fm->KoefType, 1);
  EXPECT_FALSE(fm->AllLineInTreView);
  EXPECT_DOUBLE_EQ(fm->MaxError, 2.5);
  EXPECT_DOUBLE_EQ(fm->NotPayS, 1.25);
  EXPECT_EQ(fm->PrintClientName, "Клиент \"А\"");
  EXPECT_EQ(fm->PrintProizvName, "Цех");
  EXPECT_DOUBLE_EQ(fm->MinWidthPol, 12);
  EXPECT_EQ(fm->CountPrintProizv, 3);
  EXPECT_TRUE(fm->PrintDialog);
  EXPECT_EQ(fm->cxRGTypeLenLine.ItemIndex(), 1);
  EXPECT_TRUE(fm->cxBETextLineLen.Down());
  EXPECT_EQ(fm->dxBEShagSetki.Text(), "45");
  EXPECT_EQ(fm->cxCBStatus.ItemIndex(), 2);
  EXPECT_FALSE(fm->TableView);
  EXPECT_FALSE(fm->dxBDrawLengthLinePrint.Down());
  // DefLanguage was not set here, and it comes back as the default language file.
  EXPECT_EQ(fm->DefLanguage, "Velarix_rus.lng");

  // The row's values pass the files' checks: a grid step of 0 is refused.
  Exec("UPDATE Settings SET ShagSetka='0', DefLanguage='../x.lng', MaxError='abc' WHERE IDSettings=1");
  // The row's ShagSetka of '0', DefLanguage of '../x.lng' and MaxError of 'abc' fail the same
  // checks the files apply. The grid step keeps the "30" set before this load, and the language
  // stays the default.
  fm->LoadSettingsFromDatabase();
  EXPECT_EQ(fm->dxBEShagSetki.Text(), "30");
  EXPECT_EQ(fm->DefLanguage, "Velarix_rus.lng");
  // An empty language is the default one, not a file without a name.
  fm->DefLanguage = "Другой.lng";
  Exec("UPDATE Settings SET DefLanguage='' WHERE IDSettings=1");
  // An empty DefLanguage in the row loads as the default file name. It replaces the "Другой.lng"
  // set just before.
  fm->LoadSettingsFromDatabase();
  EXPECT_EQ(fm->DefLanguage, "Velarix_rus.lng");
}

// Each column read into the program and written back: a column that no
// setting carries, or two that share one, comes back changed.
TEST_F(OrderDatabaseTest, EveryColumnOfTheSettingsRowComesBack) {
  using V = SqlValue;
  // Values other than those the defaults save.
  const std::vector<std::pair<std::string, SqlValue>> row = {
      {"TypeRaskroy", V{std::int64_t{1}}},          {"TypeKoef", V{std::int64_t{1}}},
      {"DublLinesTV", V{std::int64_t{0}}},          {"ViewCreatTV", V{std::int64_t{0}}},
      {"ViewErrorTriangle", V{std::int64_t{1}}},    {"ViewDialogSaveLines", V{std::int64_t{1}}},
      {"MaxError", V{2.5}},                         {"TypeError", V{std::int64_t{1}}},
      {"ViewPrintError", V{std::int64_t{1}}},       {"NotPaySummObrez", V{1.25}},
      {"ProcPayObrez", V{40.0}},                    {"ViewRealSumm", V{std::int64_t{0}}},
      {"RoundPerim", V{std::int64_t{1}}},           {"ViewRealPerim", V{std::int64_t{0}}},
      {"TypeCalcUsadka", V{std::int64_t{1}}},       {"NamePrintClient", V{std::string("Клиент \"А\"")}},
      {"NamePrintProizv", V{std::string("Цех")}},   {"Rotate180End", V{std::int64_t{0}}},
      {"IgnorPolMinWidth", V{std::int64_t{0}}},     {"MinWidthPol", V{12.0}},
      {"TypeSortXY", V{std::int64_t{1}}},           {"NumPolotna", V{std::int64_t{1}}},
      {"TypeSysKoord", V{std::int64_t{1}}},         {"CountPrintClient", V{std::int64_t{2}}},
      {"CountPrintProizv", V{std::int64_t{3}}},     {"ViewDialogSelPrinter", V{std::int64_t{1}}},
      {"TypeLenLinePrintEdin", V{std::int64_t{1}}}, {"ViewPointChart", V{std::int64_t{0}}},
      {"ViewLengthChart", V{std::int64_t{1}}},      {"ViewLengthDiagonChart", V{std::int64_t{1}}},
      {"ViewPointShovChart", V{std::int64_t{0}}},   {"ViewSetka", V{std::int64_t{1}}},
      {"ShagSetka", V{std::string("45")}},          {"OptimRaskroy", V{std::int64_t{1}}},
      {"ViewZakaz", V{std::int64_t{2}}},            {"ViewTable", V{std::int64_t{0}}},
      {"ViewPointPrint", V{std::int64_t{0}}},       {"ViewLengthPrint", V{std::int64_t{0}}},
      {"ViewLengthDiagonPrint", V{std::int64_t{0}}},
  };
  // Builds one UPDATE with a placeholder per column. With empty true every column is bound to
  // NULL, so after it nothing in the row holds a value from the list.
  const auto setAll = [&](bool empty) {
    std::string sql = "UPDATE Settings SET ";
    std::vector<SqlValue> values;
    for (const auto& [column, value] : row) {
      sql += (values.empty() ? "" : ", ") + column + "=?";
      values.push_back(empty ? SqlValue{} : value);
    }
    Exec(sql + " WHERE IDSettings=1", values);
  };
  // Saving the defaults first and checking that each column differs from its listed value proves
  // that every listed value is a real change.
  fm->SaveSettingsToDatabase();
  for (const auto& [column, value] : row) {
    EXPECT_NE(Db().QueryValue("SELECT " + column + " FROM Settings WHERE IDSettings=1"), value) << column;
  }
  // Values written into the row, loaded into the program, and the row then emptied. The save that
  // follows can only fill a column from a setting the program took from it.
  setAll(false);
  fm->LoadSettingsFromDatabase();
  setAll(true);
  fm->SaveSettingsToDatabase();
  // A column that no setting reads, or two columns that feed one setting, would come back NULL or
  // changed here.
  for (const auto& [column, value] : row) {
    EXPECT_EQ(Db().QueryValue("SELECT " + column + " FROM Settings WHERE IDSettings=1"), value) << column;
  }
}

TEST_F(OrderDatabaseTest, TheSettingsDialogWritesTheRowAndTheFileOnlyWhatTheRowLacks) {
  // Reads one key from the settings file. "no file" stands in when no file opens, so the
  // comparisons below still fail in that case.
  const auto fileValue = [&](const char* section, const char* key) {
    const std::optional<vx::IniFile> file = fm->OpenSettingsFile();
    return file ? file->ReadString(section, key, "") : std::string("no file");
  };
  const std::string maxError = fileValue("Error", "Max");
  // The first showing, cancelled, only creates fmOptions so that its OnShow can be replaced before
  // the dialog is shown again.
  services.ModalAnswers = {vx::kIdCancel};
  fm->dxBarButton8Click();
  ASSERT_TRUE(fm->fmOptions);
  TfmOptions& o = *fm->fmOptions;
  // The replacement still calls FormShow first, so the dialog fills its fields before the two
  // edits are overwritten.
  o.OnShow = [&o] {
    o.FormShow();
    o.cxTEMaxError.SetText("2,5");
    o.cxTELenProfil.SetText("275");
  };
  services.ModalAnswers = {vx::kIdOk};
  fm->dxBarButton8Click();
  // "2,5", typed with a comma, is stored in the row as the number 2.5. The file keeps its old
  // Error/Max, because the row has that column.
  EXPECT_EQ(Db().QueryValue("SELECT MaxError FROM Settings WHERE IDSettings=1"), SqlValue{2.5});
  EXPECT_EQ(fileValue("Error", "Max"), maxError);
  // The profile length has no column: the file keeps it for the next start.
  EXPECT_EQ(fileValue("CalcPlochadPerim", "LenBaget"), "275");
}

TEST_F(OrderDatabaseTest, DeletingAnOrderAsksAndForgetsIt) {
  ASSERT_TRUE(fm->NewOrder());
  // The delete asks first: No leaves the order. Yes removes the order together with its room and
  // clears both ids.
  services.MessageAnswers = {vx::kIdNo};
  fm->cxButton3.Click();
  EXPECT_EQ(Count(Db(), "Zakaz"), 1);
  services.MessageAnswers = {vx::kIdYes};
  fm->cxButton3.Click();
  EXPECT_EQ(Count(Db(), "Zakaz"), 0);
  EXPECT_EQ(Count(Db(), "Potolok"), 0);
  EXPECT_TRUE(fm->OrderIdText.empty());
  EXPECT_TRUE(fm->RoomIdText.empty());
}

TEST_F(OrderDatabaseTest, TheControlsStoreTheirColumnInTheOpenRoom) {
  ASSERT_TRUE(fm->NewOrder());
  const std::int64_t room = std::stoll(fm->RoomIdText);
  // Reads one column of the open room. It returns a NULL value when no row is found, so a missing
  // room fails the comparison rather than the read.
  const auto column = [&](const std::string& name) {
    return Db().QueryValue("SELECT " + name + " FROM Potolok WHERE IDPotolok=?", {room}).value_or(SqlValue{});
  };
  Rectangle();
  EXPECT_EQ(column("CountPoint"), SqlValue{std::int64_t{4}});
  EXPECT_EQ(column("Lines"), SqlValue{LinesText(*fm->Lines)});
  EXPECT_EQ(column("Koord"), SqlValue{KoordText(*fm->BasePoints)});
  // Each action, taken on its own control, must reach its own column right away, without an
  // explicit save. The item text for TypeGarpun is taken when this list is built.
  const std::vector<std::pair<std::function<void()>, std::pair<std::string, SqlValue>>> cases = {
      {[&] { fm->dxBTypeRaskroy3.Click(); }, {"PositionShov", std::int64_t{3}}},
      {[&] { fm->dxBCLineRaskr.SetText("BC"); }, {"LineForShov", std::string("BC")}},
      {[&] { fm->dxBEOtstupP2.SetText("4.5"); }, {"OtstupP2", 4.5}},
      {[&] { fm->dxBEOtstupDown.SetText("3"); }, {"OtstupLine", 3.0}},
      {[&] { fm->dxBCGarpun.SetItemIndex(2); }, {"TypeGarpun", fm->dxBCGarpun.Items()[2]}},
      {[&] {
         // The comment is typed and the edit is then left with Exit, as the user leaves the field.
         fm->dxBECommentClient.SetText("a\"b");
         fm->dxBECommentClient.Exit();
       },
       {"CommentClient", std::string("a\"b")}},
  };
  for (const auto& [act, expected] : cases) {
    act();
    EXPECT_EQ(column(expected.first), expected.second) << expected.first;
  }
  // A form added stores the forms text; an ellipse its count and radii.
  fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
  fm->dxBCutPoint.Click();
  fm->dxENamePoint.SetText("B");
  fm->dxEL1.SetText("30");
  fm->dxEL2.SetText("30");
  fm->cxBAddFig.Click();
  ASSERT_EQ(fm->Figures->Count(), 1);
  EXPECT_EQ(column("DopForms"), SqlValue{DopFormsText(*fm->Figures, *fm->Lamps)});
  fm->dxRibbon1.SetActiveTabIndex(kBaseDrawingPage);
  // Count and radii are typed and each edit is left, before the room is built as an ellipse.
  for (const auto& [edit, text] : {std::pair{&fm->dxBCountPointByEllipse, "12"}, {&fm->dxBR1ByEllipse, "200"},
                                   {&fm->dxBR2ByEllipse, "100"}}) {
    edit->SetText(text);
    edit->Exit();
  }
  // The ellipse replaces a room with a form: asked first.
  services.MessageAnswers = {vx::kIdOk};
  fm->dxBBuildByCircle.Click();
  EXPECT_EQ(column("CountPoint"), SqlValue{std::int64_t{12}});
  EXPECT_EQ(column("Ellipse"), SqlValue{std::int64_t{1}});
  EXPECT_EQ(column("EllipseR1"), SqlValue{200.0});
  EXPECT_EQ(column("Lines"), SqlValue{LinesText(*fm->Lines)});
  // A new document is no room: nothing reaches the row any more.
  fm->ResetDocument();
  fm->dxBTypeRaskroy5.Click();
  EXPECT_EQ(column("PositionShov"), SqlValue{std::int64_t{3}});
}

// The mirrored state and the removed diagonal AC are never saved explicitly. They must reach the
// room as the edits happen, since the reload below reads the row.
TEST_F(OrderDatabaseTest, ARemovedDiagonalAndTheMirrorReachTheRoom) {
  ASSERT_TRUE(fm->NewOrder());
  const std::string room = fm->RoomIdText;
  Rectangle();
  BuildKeepingLengths();
  fm->dxBBInvert.Click();
  ASSERT_TRUE(fm->dxBBInvert.Down());
  Enter("BD", "500");
  // An empty length for AC removes that diagonal from the lines.
  Enter("AC", "");
  ASSERT_EQ(fm->Lines->FindByName("AC"), nullptr);
  ASSERT_TRUE(fm->dxBBInvert.Down());
  fm->LoadRoomFromDatabase(Room(std::stoll(room)));
  EXPECT_EQ(fm->Lines->FindByName("AC"), nullptr);
  EXPECT_NE(fm->Lines->FindByName("BD"), nullptr);
  EXPECT_TRUE(fm->dxBBInvert.Down());
}

TEST_F(OrderDatabaseTest, NewMakesANewOrderAndAsksOnlyForAFileViewed) {
  fm->DealerNik = "AB";
  // The new document of the start, untouched, holds nothing to ask about.
  fm->dxBarLargeButton1.Click();
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(Count(Db(), "Zakaz"), 1);
  ASSERT_FALSE(fm->RoomIdText.empty());
  EXPECT_EQ(std::to_string(Room(std::stoll(fm->RoomIdText)).IDZakaz), fm->OrderIdText);
  EXPECT_EQ(fm->dxBENumZakaz.Text(), "AB-1");
  EXPECT_FALSE(fm->Modified);
  // The room's changes are in the database already: nothing to ask.
  Rectangle();
  ASSERT_TRUE(fm->Modified);
  services.Messages.clear();
  fm->dxBarLargeButton1.Click();
  EXPECT_EQ(Count(Db(), "Zakaz"), 2);
  EXPECT_EQ(fm->dxBENumZakaz.Text(), "AB-2");
  EXPECT_TRUE(services.Messages.empty());
  // A changed document that is no room is asked about; Cancel keeps it.
  fm->OrderIdText.clear();
  fm->RoomIdText.clear();
  Rectangle();
  services.MessageAnswers = {vx::kIdCancel};
  fm->dxBarLargeButton1.Click();
  EXPECT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(Count(Db(), "Zakaz"), 2);
  EXPECT_EQ(fm->CornerCount, 4);
}

TEST_F(OrderDatabaseTest, TheTextureListsLeaveOutWhatIsHidden) {
  Palette();
  // Collects the texture ids in the order ReadTextures returns them, with or without the hidden
  // ones.
  const auto textures = [&](bool visibleOnly) {
    std::vector<std::int64_t> ids;
    for (const TextureRow& t : ReadTextures(Db(), visibleOnly)) ids.push_back(t.IDFactura);
    return ids;
  };
  EXPECT_EQ(textures(true), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(textures(false), (std::vector<std::int64_t>{1, 2, 3}));
  // Each colour once, however many textures there are.
  const struct {
    std::int64_t texture;
    bool visibleOnly;
    std::vector<std::string> articles;
  } cases[] = {
      {1, true, {"A13", "A10"}},
      {1, false, {"A13", "A10", "A11", "A12"}},
      {2, true, {}},
      {99, true, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    vx::storage::SqlStatus status;
    for (const TextureColourRow& r : ReadTextureColours(Db(), c.texture, c.visibleOnly, &status))
      got.push_back(r.Articul);
    EXPECT_TRUE(status.Ok());
    EXPECT_EQ(got, c.articles) << "texture " << c.texture << (c.visibleOnly ? " shown" : " all");
  }
}

TEST_F(OrderDatabaseTest, TheMultiMaterialPanelAddsFromTheDatabaseCombos) {
  Palette();
  fm->ShowOrderDatabase();
  // Hidden texture 3 is left out of the panel's combo. The first texture's shown colours fill the
  // article combo.
  EXPECT_EQ(fm->cxDBCBFacturaMF.Items(), (std::vector<std::string>{"Мат", "Сатин"}));
  EXPECT_EQ(fm->cxDBCBArticulMF.Items(), (std::vector<std::string>{"A13", "A10"}));
  fm->dxBLBMultiFactura.Click();
  ASSERT_TRUE(fm->cxGBMultiFactura.Visible());
  EXPECT_EQ(fm->cxPCMultyFact.ActivePageIndex(), TfmMain::kDatabaseChoicePage);

  // Item 1 of the article combo is A10. The width edit is emptied, so the entry takes the
  // texture's width of 320.
  fm->cxDBCBArticulMF.SetItemIndex(1);
  fm->cxTEWidthFact.SetText("");
  fm->cxBAddMultFact.Click();
  // A texture without colours adds with no article.
  fm->cxDBCBFacturaMF.SetItemIndex(1);
  EXPECT_TRUE(fm->cxDBCBArticulMF.Items().empty());
  EXPECT_EQ(fm->cxDBCBArticulMF.Text(), "");
  fm->cxTEWidthFact.SetText("");
  fm->cxBAddMultFact.Click();

  ASSERT_EQ(fm->MultiMaterials->Count(), 2);
  const CMaterial& first = *fm->MultiMaterials->GetMaterial(0);
  // The entry's ID is the chosen article and its Name the texture's name. KoefY comes from the
  // texture row.
  EXPECT_EQ(first.ID, "A10");
  EXPECT_EQ(first.Name, "Мат");
  EXPECT_EQ(first.WorkWidth, 320);
  EXPECT_EQ(first.KoefY, 0.06);
  // A row with an article shows it before the texture's name ("A10, Мат"). The entry without one
  // shows the name alone.
  EXPECT_EQ(fm->cxLVMultiFact.Rows(),
            (std::vector<std::vector<std::string>>{{"1", "A10, Мат", "320"}, {"2", "Сатин", "200"}}));
  // A new document keeps the database page.
  fm->ResetDocument();
  // Emptying the document keeps the panel on the database choice page.
  EXPECT_EQ(fm->cxPCMultyFact.ActivePageIndex(), TfmMain::kDatabaseChoicePage);
}

// A form whose corner a deletion took keeps its mark through the database
// as through a file: made on the forms tab, saved and reopened, its row is
// still marked, the list says why naming the corner, and the area is the
// room's. A room text stored before the mark existed opens as it did.
TEST_F(OrderDatabaseTest, AFormWhoseCornerWasLostStaysMarkedThroughTheDatabase) {
  ASSERT_TRUE(fm->NewOrder());
  Rectangle();
  fm->dxRibbon1.SetActiveTabIndex(kFormsPage);
  Protrusion("A", 100, 200, 100);
  CircleCutOut("C", 24, 100, 20, 30);
  // Row 0 is the protrusion at A. Deleting it marks the circle cut-out as having lost its corner,
  // with no message.
  fm->cxListView1.SetItemIndex(0);
  fm->cxBDelFig.Click();
  // The text after the assertion is only evaluated when it fails, so front() is read only when the
  // list holds a message.
  ASSERT_TRUE(services.Messages.empty()) << services.Messages.front().Text;
  ASSERT_EQ(fm->Figures->Count(), 1);
  ASSERT_TRUE(fm->Figures->GetFigure(0)->CornerLost);
  const auto rows = fm->cxListView1.Rows();
  ASSERT_EQ(rows.size(), 1u);
  // The list row starts with the "(!) " mark. rfind at position 0 is a starts-with test.
  ASSERT_EQ(rows[0][0].rfind("(!) ", 0), 0u) << rows[0][0];
  // The hint numbers the row and fills message 169 with the name of the corner, C.
  const std::string why = "1. " + FormatTemplate(GetMessageText(fm->MessageTexts.get(), 169), {"C"});
  ASSERT_EQ(fm->cxListView1.Hint(), why);
  const double area = fm->Area;
  // The room's full area: the marked circle cuts nothing out of it.
  ASSERT_DOUBLE_EQ(area, 120000);
  ASSERT_TRUE(fm->SaveOrderToDatabase());
  const std::string room = fm->RoomIdText;

  fm->ResetDocument();
  ASSERT_TRUE(fm->LoadRoomFromDatabase(Room(std::stoll(room))));
  ASSERT_EQ(fm->Figures->Count(), 1);
  EXPECT_TRUE(fm->Figures->GetFigure(0)->CornerLost);
  EXPECT_EQ(fm->Figures->GetFigure(0)->Name, "C");
  EXPECT_EQ(fm->cxListView1.Rows(), rows);
  EXPECT_EQ(fm->cxListView1.Hint(), why);
  EXPECT_DOUBLE_EQ(fm->Area, area);
  // After the reload there is still no hole in the cut contour, so the marked form still cuts
  // nothing.
  EXPECT_TRUE(fm->CutContour->Holes == nullptr || fm->CutContour->Holes->Count() == 0);

  // The same room as an earlier program stored it, without the mark: the
  // circle stands at the corner now named C, as it always did.
  std::string text = *Room(std::stoll(room)).DopForms;
  ASSERT_NE(text.find(";(!);"), std::string::npos) << text;
  // ";(!);" (five characters) becomes ";;", an empty second-corner field, as a row stored without
  // the mark would read.
  text.replace(text.find(";(!);"), 5, ";;");
  Exec("UPDATE Potolok SET DopForms=? WHERE IDPotolok=?", {SqlValue{text}, SqlValue{std::int64_t{std::stoll(room)}}});
  fm->ResetDocument();
  ASSERT_TRUE(fm->LoadRoomFromDatabase(Room(std::stoll(room))));
  ASSERT_EQ(fm->Figures->Count(), 1);
  EXPECT_FALSE(fm->Figures->GetFigure(0)->CornerLost);
  EXPECT_TRUE(fm->FormFailures.empty());
  ASSERT_TRUE(fm->CutContour->Holes);
  EXPECT_EQ(fm->CutContour->Holes->Count(), 1);
  // Read without the mark, the circle is an ordinary cut-out at C again. It reports no failure,
  // makes one hole, and takes area off the room.
  EXPECT_LT(fm->Area, area);
}

TEST_F(OrderDatabaseTest, AClickOnARoomLoadsItAndItsChangesGoThere) {
  ASSERT_TRUE(fm->NewOrder());
  const std::string first = fm->RoomIdText;
  // Adds a second room named Кухня to the same order.
  fm->cxCBNamePotolok.SetText("Кухня");
  fm->cxBAddPotolok.Click();
  ASSERT_EQ(fm->RoomRows.size(), 2u);
  // Selecting row 1 in the room grid loads that room and makes its id the window's room id.
  fm->cxGrid2DBTableView1.SetItemIndex(1);
  ASSERT_EQ(fm->RoomIdText, std::to_string(fm->RoomRows[1].IDPotolok));
  fm->dxBECommentClient.SetText("вторая");
  // The comment typed now goes into the second room's row only; the first room keeps its own.
  fm->dxBECommentClient.Exit();
  EXPECT_EQ(Room(std::stoll(fm->RoomIdText)).CommentClient, "вторая");
  EXPECT_NE(Room(std::stoll(first)).CommentClient, "вторая");
}

TEST_F(OrderDatabaseTest, AnOrderWithoutARoomToShowClearsTheScreen) {
  Exec("INSERT INTO Zakaz(NumZakaz) VALUES('пустой')");
  const std::int64_t empty = Db().LastInsertId();
  Exec("INSERT INTO Zakaz(NumZakaz) VALUES('битый')");
  const std::int64_t damaged = Db().LastInsertId();
  // This room's Lines text cannot be read, so selecting this order reports one message.
  Exec("INSERT INTO Potolok(Name,IDZakaz,Lines) VALUES('Зал',?,'AB;x;y;z')", {damaged});
  // Index of an order id in the window's order rows, or -1 when it is not listed.
  auto rowOf = [&](std::int64_t id) {
    for (std::size_t i = 0; i < fm->OrderRows.size(); ++i)
      if (fm->OrderRows[i].IDZakaz == id) return static_cast<int>(i);
    return -1;
  };
  for (const std::int64_t id : {empty, damaged}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(fm->NewOrder());
    fm->cxButton1Click();
    // A four-corner room is on screen before the other order is selected. The assertions below
    // check that the selection takes it off the screen.
    Rectangle();
    ASSERT_EQ(fm->CornerCount, 4);
    services.Messages.clear();
    fm->cxGrid1DBTableView1.SetItemIndex(rowOf(id));
    // The other order's room is gone from the screen; what is typed now
    // belongs to the order chosen.
    EXPECT_EQ(services.Messages.size(), id == damaged ? 1u : 0u);
    EXPECT_NE(fm->CornerCount, 4);
    EXPECT_EQ(fm->OrderIdText, std::to_string(id));
    EXPECT_TRUE(fm->RoomIdText.empty());
    EXPECT_EQ(fm->dxBENumZakaz.Text(), id == empty ? "пустой" : "битый");
  }
}

TEST_F(OrderDatabaseTest, ChoosingAnOrderAsksAboutAChangedFileFirst) {
  Exec("INSERT INTO Zakaz(NumZakaz) VALUES('другой')");
  fm->RefreshOrderList();
  ASSERT_EQ(fm->OrderRows.size(), 1u);
  // A document that is no room of the database, changed.
  Rectangle();
  ASSERT_TRUE(fm->Modified);
  // Cancel keeps the changed document and takes the grid's selection back to -1, so no order is
  // chosen.
  services.MessageAnswers = {vx::kIdCancel};
  fm->cxGrid1DBTableView1.SetItemIndex(0);
  EXPECT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(fm->CornerCount, 4);
  EXPECT_TRUE(fm->OrderIdText.empty());
  EXPECT_EQ(fm->cxGrid1DBTableView1.ItemIndex(), -1);
  // No discards the changes and loads the chosen order.
  services.MessageAnswers = {vx::kIdNo};
  fm->cxGrid1DBTableView1.SetItemIndex(0);
  EXPECT_EQ(fm->dxBENumZakaz.Text(), "другой");
  EXPECT_NE(fm->CornerCount, 4);
}

TEST_F(OrderDatabaseTest, TheProfileArticleAndRoomChoicesReachTheirRows) {
  Exec("INSERT INTO Profil(IDProfil, Articul, Name, Length) VALUES(4, '12', 'Стеновой', 250), "
       "(7, '15', 'Потолочный', 200), (9, '16', 'Щелевой', 300)");
  Palette();
  fm->ShowOrderDatabase();
  // Profiles are shown as "(article) name" in id order. The first is chosen on loading, and its
  // id, 4, becomes the window's profile id.
  EXPECT_EQ(fm->dxBCProfil.Items(), (std::vector<std::string>{"(12) Стеновой", "(15) Потолочный", "(16) Щелевой"}));
  EXPECT_EQ(fm->dxBCProfil.ItemIndex(), 0);
  EXPECT_EQ(fm->ProfileIdText, "4");
  fm->cxButton1.Click();
  const std::int64_t room = std::stoll(fm->RoomIdText);
  const auto column = [&](const std::string& name) {
    return Db().QueryValue("SELECT " + name + " FROM Potolok WHERE IDPotolok=?", {room}).value_or(SqlValue{});
  };
  // Item 1 is the profile with id 7, and it is stored at once in the open room.
  fm->dxBCProfil.SetItemIndex(1);
  EXPECT_EQ(column("IDProfil"), SqlValue{std::int64_t{7}});
  // The texture chosen by its caption; its colours become the articles.
  const std::vector<std::string> materials = fm->dxMaterial.Items();
  // Material captions begin with the texture's id and name, so "1, Мат" picks texture 1.
  const auto mat = std::find_if(materials.begin(), materials.end(), [](const std::string& c) { return c.starts_with("1, Мат"); });
  ASSERT_NE(mat, materials.end());
  fm->dxMaterial.SetItemIndex(static_cast<int>(mat - materials.begin()));
  EXPECT_EQ(column("IDFactura"), SqlValue{std::int64_t{1}});
  // The article combo lists all four colours linked to texture 1, hidden ones included. Item 1 is
  // A10, which is colour 10.
  ASSERT_EQ(fm->dxBEArt.Items().size(), 4u);
  fm->dxBEArt.SetItemIndex(1);
  EXPECT_EQ(column("IDColor"), SqlValue{std::int64_t{10}});
  // Reloading the room restores the profile, the article and the material caption from the stored
  // ids.
  fm->LoadRoomFromDatabase(Room(room));
  EXPECT_EQ(fm->dxBCProfil.ItemIndex(), 1);
  EXPECT_EQ(fm->dxBEArt.ItemIndex(), 1);
  EXPECT_EQ(fm->dxMaterial.Text(), *mat);

  // Renaming and deleting take the room chosen in the list; deleting asks.
  fm->cxCBNamePotolok.SetText("Зал");
  // Renaming and deleting act on the room chosen in the list. The delete asks: No keeps the room,
  // Yes removes it and clears the room id.
  fm->cxBEditPotolok.Click();
  EXPECT_EQ(Room(room).Name, "Зал");
  services.MessageAnswers = {vx::kIdNo};
  fm->cxBDelPotolok.Click();
  EXPECT_EQ(Count(Db(), "Potolok"), 1);
  services.MessageAnswers = {vx::kIdYes};
  fm->cxBDelPotolok.Click();
  EXPECT_EQ(Count(Db(), "Potolok"), 0);
  EXPECT_TRUE(fm->RoomIdText.empty());

  // Without profiles the room has none.
  Exec("DELETE FROM Profil");
  // With no profiles the combo is empty and the profile id is cleared.
  fm->LoadProfilesFromDatabase();
  EXPECT_TRUE(fm->dxBCProfil.Items().empty());
  EXPECT_TRUE(fm->ProfileIdText.empty());
}

TEST_F(OrderDatabaseTest, ATexturePickedFromTheListsStoresItsColourOrNone) {
  Palette();
  fm->ShowOrderDatabase();
  ASSERT_TRUE(fm->NewOrder());
  const std::int64_t room = std::stoll(fm->RoomIdText);
  // Row 0 is texture 1 with its first colour chosen; row 1 has no colour.
  const struct {
    int row;
    SqlValue texture, colour;
    std::size_t articles;
  } cases[] = {{0, std::int64_t{1}, std::int64_t{13}, 4}, {1, std::int64_t{2}, SqlValue{}, 0}};
  for (const auto& c : cases) {
    // While the list window is shown modally, the hook selects a texture row. OK then hands that
    // choice to the open room.
    services.WhileModal = [&](vx::Form& form) { static_cast<TfmAllList&>(form).Textures.Grid.SetItemIndex(c.row); };
    services.ModalAnswers = {vx::kIdOk};
    fm->dxBLBSelectFactura.Click();
    EXPECT_EQ(Db().QueryValue("SELECT IDFactura FROM Potolok WHERE IDPotolok=?", {room}), c.texture);
    // Row 1's texture has no colours, so IDColor stays NULL and the article combo is empty.
    EXPECT_EQ(Db().QueryValue("SELECT IDColor FROM Potolok WHERE IDPotolok=?", {room}).value_or(SqlValue{}), c.colour);
    // The article combo offers the texture's colours.
    ASSERT_TRUE(fm->TextureColors);
    EXPECT_EQ(fm->dxBEArt.Items().size(), c.articles);
    EXPECT_NE(fm->dxMaterial.Text(), "");
  }
}

TEST_F(OrderDatabaseTest, AnOpenedFileBecomesAnOrderOnlyWhenItReadWhole) {
  const std::string data = std::string(VELARIX_TEST_DATA_DIR) + "/storage/";
  const std::string before = Dump(Db());
  // A file cut short is refused as a whole: no order, no client and no room row is left behind.
  EXPECT_FALSE(fm->StoreOpenedFile(data + "damaged_cut_short.vx"));
  EXPECT_EQ(Dump(Db()), before);
  EXPECT_TRUE(fm->OrderIdText.empty());

  ASSERT_TRUE(fm->StoreOpenedFile(data + "square_room.vx"));
  EXPECT_EQ(Count(Db(), "Zakaz"), 1);
  const RoomRow room = Room(std::stoll(fm->RoomIdText));
  EXPECT_EQ(std::to_string(room.IDZakaz), fm->OrderIdText);
  // The stored room carries the file's lines and corner count. The file names no texture of the
  // database, so IDFactura stays empty and the document counts as unchanged.
  EXPECT_EQ(room.Lines, LinesText(*fm->Lines));
  EXPECT_EQ(room.CountPoint, fm->CornerCount);
  EXPECT_FALSE(room.IDFactura);
  EXPECT_FALSE(fm->Modified);
}

TEST_F(OrderDatabaseTest, OpeningAFileAsksWhetherToStoreIt) {
  const std::string path = std::string(VELARIX_TEST_DATA_DIR) + "/storage/square_room.vx";
  const struct {
    int answer;
    std::int64_t orders;
    bool opened, stored;
  } cases[] = {{vx::kIdCancel, 0, false, false}, {vx::kIdNo, 0, true, false}, {vx::kIdYes, 1, true, true}};
  for (const auto& c : cases) {
    // Each case starts from a new, untouched document, so the only question asked is whether to
    // store the file.
    fm->ResetDocument();
    // The new document is untouched: only the question to store.
    services.MessageAnswers = {c.answer};
    services.DialogAnswers = {path};
    fm->dxBarLargeButton2Click();
    // Cancel opens nothing, No opens the file without storing it, and Yes opens and stores it. The
    // order count is cumulative, so only the Yes case raises it to 1.
    EXPECT_EQ(Count(Db(), "Zakaz"), c.orders) << c.answer;
    EXPECT_EQ(fm->CornerCount > 0, c.opened) << c.answer;
    EXPECT_EQ(!fm->RoomIdText.empty(), c.stored) << c.answer;
    EXPECT_TRUE(fm->DatabaseMode);
  }
}

TEST_F(OrderDatabaseTest, AnOpenedFileKeepsTheTextureItNames) {
  Exec("INSERT INTO Factura(IDFactura, Name, Width, KoefX, koefY) VALUES(5, 'Белый мат', 320, 0.07, 0.07)");
  fm->LoadTexturesFromDatabase();
  // The file's material with the texture's id in place of its own.
  std::ifstream in(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The five characters "\nM1, " start the file's material line. They are replaced so that the
  // line names texture 5 of the database instead.
  const std::size_t at = bytes.find("\nM1, ");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 5, "\n5, ");
  const std::string path = (Root() / "textured.vx").string();
  std::ofstream(path, std::ios::binary) << bytes;

  services.Messages.clear();
  // The file holds what the database cannot keep: asked once, and stored.
  services.MessageAnswers = {vx::kIdYes};
  ASSERT_TRUE(fm->StoreOpenedFile(path));
  EXPECT_EQ(services.Messages.size(), 1u);
  const RoomRow room = Room(std::stoll(fm->RoomIdText));
  EXPECT_EQ(room.IDFactura, 5);
  fm->ResetDocument();
  fm->LoadRoomFromDatabase(room);
  // The caption is the texture's id and name, followed by its width and its two stretch factors.
  EXPECT_EQ(fm->dxMaterial.Text(), "5, Белый мат (320, X=0.07, Y=0.07)");
}

// Rows another program wrote with numbers the program refuses when typed:
// a texture is left out of the list, a room does not open.
TEST_F(OrderDatabaseTest, TexturesAndRoomsWithNumbersOutOfRangeAreNotUsed) {
  // Width 0, a stretch of 1.5 and a text stretch each make their texture unusable. Only Мат is
  // listed, and a single message names the first one left out.
  Exec("INSERT INTO Factura(IDFactura, Name, Width, KoefX, KoefY) VALUES(1, 'Мат', 320, 0.07, 0.06),"
       "(2, 'Ноль', 0, 0.05, 0.05), (3, 'Тянется', 320, 1.5, 0.05), (4, 'Текст', 320, 'abc', 0.05)");
  services.Messages.clear();
  fm->LoadTexturesFromDatabase();
  ASSERT_EQ(fm->Materials->Count(), 1);
  EXPECT_EQ(fm->Materials->GetMaterial(0)->Name, "Мат");
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages[0].Text.find("Ноль"), std::string::npos) << services.Messages[0].Text;

  Exec("INSERT INTO Zakaz(IDZakaz, NumZakaz) VALUES(1, 'A-1')");
  Exec("INSERT INTO Potolok(IDPotolok, IDZakaz, Name, CountPoint, Lines, IDFactura, KoefX, KoefY) VALUES(1, 1, 'Зал', 4,"
       "'AB=400;BC=300;CD=400;AD=300;AC=500;', 1, 0.07, 0.06)");
  // Room 1 holds valid values, so it loads and builds. It is the document that every failed load
  // below must leave in place.
  ASSERT_TRUE(fm->LoadRoomFromDatabase(Room(1)));
  ASSERT_TRUE(fm->BaseBuilt);
  struct Case {
    const char* column;
    SqlValue value;
  };
  for (const Case& c : {Case{"KoefX", 5.0}, Case{"KoefY", -0.1}, Case{"CountPoint", 5000.0}, Case{"OtstupP1", 1e300},
                        Case{"EllipseR2", -2e6}, Case{"KoefX", std::string("abc")}, Case{"PositionShov", std::string("x")}}) {
    // Room 2 is inserted afresh in each pass and deleted at its end, so reusing IDPotolok 2 does
    // not clash with the previous pass.
    Exec("INSERT INTO Potolok(IDPotolok, IDZakaz, Name, CountPoint, Lines) VALUES(2, 1, 'Кухня', 3, 'AB=300;BC=400;AC=500;')");
    Exec(std::string("UPDATE Potolok SET ") + c.column + "=? WHERE IDPotolok=2", {c.value});
    services.Messages.clear();
    // Each bad column makes the load fail with one message. Room 1, with its four corners, stays
    // open.
    EXPECT_FALSE(fm->LoadRoomFromDatabase(Room(2))) << c.column;
    EXPECT_EQ(services.Messages.size(), 1u) << c.column;
    EXPECT_EQ(fm->RoomIdText, "1") << c.column;
    EXPECT_EQ(fm->CornerCount, 4) << c.column;
    Exec("DELETE FROM Potolok WHERE IDPotolok=2");
  }
}

TEST(OrderDatabaseStart, AnUnusableFileLeavesTheProgramInFileMode) {
  // Two unusable files: a folder where the file should be, and 2048 bytes of text that are not a
  // database.
  for (const bool folder : {true, false}) {
    const fs::path root = FreshTestFolder("vx_dbstart_");
    vx::PlatformPaths paths = StartFolders(root);
    fs::create_directories(paths.DataDir);
    const fs::path file = paths.DataDir / "dbvelarix.db";
    if (folder) fs::create_directories(file);
    else std::ofstream(file) << std::string(2048, 'g');
    vx::ScriptedServices services;
    // The same edition switches as the database fixture uses, so the program tries to start with
    // the database.
    auto fm = CreateApplicationForms(services, paths, {}, {true, false});
    EXPECT_FALSE(fm->DatabaseMode);
    EXPECT_FALSE(fm->cxGBListZakaz.Visible() && fm->DatabaseMode);
    // The message names the database file that could not be used.
    ASSERT_FALSE(services.Messages.empty());
    EXPECT_NE(services.Messages.front().Text.find("dbvelarix.db"), std::string::npos);
    fm.reset();
    fs::remove_all(root);
  }
}

// The mark of a form that lost its corner goes in front of the second
// corner, which the row keeps once; a hand-made second corner that starts
// with the mark does not come back as it.
TEST(RoomTexts, TheLostCornerMarkComesBackWithTheSecondCorner) {
  struct Case {
    bool lost;
    const char* name2;
    bool lostRead;
    const char* name2Read;
  };
  // A lost corner survives the round trip, whether or not there is a second corner. A second
  // corner typed as "(!)B" without the flag reads back as "B", not lost.
  for (const Case& c : {Case{true, "", true, ""}, Case{true, "B", true, "B"}, Case{false, "B", false, "B"},
                        Case{false, "", false, ""}, Case{false, "(!)B", false, "B"}}) {
    CFigureArray figures;
    auto f = std::make_unique<CFigure>("C", FigureKind::CircleCutOut, FigureSubKind::CutOut, 100);
    f->Name2 = c.name2;
    f->CornerLost = c.lost;
    f->L2 = 20;
    f->L3 = 30;
    figures.Add(std::move(f));
    CLampArrayArray lamps;
    CFigureArray read;
    // Texts are written and read with the room's own serializer and parser, so each case checks
    // the round trip through the row's text.
    ASSERT_TRUE(ParseDopFormsText(DopFormsText(figures, lamps), read, lamps)) << c.name2;
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetFigure(0)->CornerLost, c.lostRead) << c.name2;
    EXPECT_EQ(read.GetFigure(0)->Name2, c.name2Read) << c.name2;
    EXPECT_EQ(read.GetFigure(0)->Name, "C");
    // The other fields of the form, here L3, still read correctly after the mark, so the mark
    // shifts no field.
    EXPECT_EQ(read.GetFigure(0)->L3, 30);
  }
}

TEST(RoomTexts, DamagedTextsAreRefused) {
  for (const char* text : {"AB=", "AB", "A(1;2", "A(1"}) {
    CLineArray lines;
    std::vector<NamedPlace> places;
    // The test passes when either parser refuses the text. Because && stops early, the coordinate
    // parser runs only on a text the lines parser accepted.
    EXPECT_FALSE(ParseLinesText(text, lines) && ParseKoordText(text, places)) << text;
  }
  for (const char* text : {"A;99999;", "A;0;;1;x;", "A;0;;0;1;2;3;4;5;6;0;16;0;-1;0;5;"}) {
    CFigureArray figures;
    CLampArrayArray lamps;
    // Each of these form texts must be refused as a whole, not partly read.
    EXPECT_FALSE(ParseDopFormsText(text, figures, lamps)) << text;
  }
}

}  // namespace
