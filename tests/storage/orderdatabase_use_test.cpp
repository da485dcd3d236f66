// What a user of the order database meets: nothing typed is lost, nothing
// stale is shown, another program's lock or deletion is said once and
// clearly, and the database stays where the user's data belongs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <future>
#include <thread>

#include "platform/numbers.h"
#include "storage/orderdatabase_fixture.h"
#include "storage/reflists.h"
#include "storage/roomtexts.h"

using namespace orderdb;

namespace {

// Reads every byte in binary mode, so the shape test can compare the database file before and
// after a start byte for byte.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Its helpers act through the form's controls, as a user would, so every stored value passes
// through the form's own write and load code.
class OrderDatabaseUseTest : public OrderDatabaseTest {
 protected:
  // The file the other connections in these tests open to lock the database or delete rows behind
  // the form's back.
  fs::path DatabasePath() const { return fm->Platform().DataDir / kOrderDatabaseFile; }
  // An order made by the user, its id.
  std::int64_t NewOrder() {
    // The new id is read back from the form's id text; std::stoll throws if that text is empty or
    // not a number, which ends the test.
    fm->cxButton1.Click();
    return std::stoll(fm->OrderIdText);
  }
  // Selecting a row through SetItemIndex runs the same leave and load code a click would; the list
  // is refreshed only when the id is missing, so a list already shown is not reread first. If the
  // id is still missing, nothing is selected.
  void ChooseOrder(std::int64_t id) {
    // Clicked in the list as it shows; read again only for an order it lacks.
    if (std::none_of(fm->OrderRows.begin(), fm->OrderRows.end(), [&](const OrderListRow& r) { return r.IDZakaz == id; }))
      fm->RefreshOrderList();
    // The loop does not stop at a match; with unique ids, at most one row is selected.
    for (std::size_t i = 0; i < fm->OrderRows.size(); ++i)
      if (fm->OrderRows[i].IDZakaz == id) fm->cxGrid1DBTableView1.SetItemIndex(static_cast<int>(i));
  }
  // The material combo's row that starts with `caption`, chosen.
  void ChooseMaterial(const std::string& caption) {
    // Every row that starts with the caption is selected in turn, so the last match wins. The
    // ASSERT inside this void helper only returns from the helper; the calling test goes on.
    const std::vector<std::string> items = fm->dxMaterial.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].starts_with(caption)) fm->dxMaterial.SetItemIndex(static_cast<int>(i));
    ASSERT_TRUE(fm->dxMaterial.Text().starts_with(caption)) << caption;
  }
  // The column name is pasted into the SQL, so only column names written in this file may be
  // passed; the room id is bound as a parameter. A missing row gives a default SqlValue, which
  // fails the comparisons below.
  SqlValue RoomColumn(const std::string& room, const std::string& column) {
    return Db().QueryValue("SELECT " + column + " FROM Potolok WHERE IDPotolok=?", {std::stoll(room)}).value_or(SqlValue{});
  }
};

// Text typed into the header without leaving the field must still be written when another order is
// chosen, and it must come back when the first order is loaded again.
TEST_F(OrderDatabaseUseTest, AClientTypedIntoTheHeaderIsStoredWhenAnotherOrderIsChosen) {
  const std::int64_t first = NewOrder();
  const std::int64_t second = NewOrder();
  ChooseOrder(first);
  // Typed, never left: the order list is clicked next.
  fm->dxBEClient.SetText("Иванов \"Пётр\"");
  fm->dxBEAdress.SetText("Тверская 1");
  fm->dxBETelClient.SetText("+7 900");
  ChooseOrder(second);
  // An empty client here shows that the second order was loaded from its own row, not left over
  // from the first.
  EXPECT_EQ(fm->dxBEClient.Text(), "");
  ChooseOrder(first);
  EXPECT_EQ(fm->dxBEClient.Text(), "Иванов \"Пётр\"");
  EXPECT_EQ(fm->dxBEAdress.Text(), "Тверская 1");
  EXPECT_EQ(fm->dxBETelClient.Text(), "+7 900");
  // Left, in the second order: the same client by name and address, whose
  // new telephone is kept too.
  ChooseOrder(second);
  fm->dxBEClient.SetText("Иванов \"Пётр\"");
  fm->dxBEAdress.SetText("Тверская 1");
  // Same name and address as before: the form reuses the existing client row and updates its
  // telephone, so both orders show the new number through the join.
  fm->dxBETelClient.SetText("+7 901");
  fm->dxBETelClient.Exit();
  EXPECT_EQ(Count(Db(), "Client"), 1);
  for (const std::int64_t order : {first, second})
    EXPECT_EQ(Db().QueryValue("SELECT Client.Tel FROM Zakaz JOIN Client ON Client.IDClient=Zakaz.IDClient WHERE "
                              "IDZakaz=?",
                              {order}),
              SqlValue{std::string("+7 901")});
  // No message means neither write hit an error or asked a question.
  EXPECT_TRUE(services.Messages.empty());
}

TEST_F(OrderDatabaseUseTest, AChosenTextureStoresTheStretchTheScreenShows) {
  Palette();
  Exec("INSERT INTO Factura(IDFactura,Name,Width,KoefX,KoefY) VALUES(4,'Глянец',300,0.03,0.03)");
  fm->ShowOrderDatabase();
  NewOrder();
  const std::string room = fm->RoomIdText;
  ChooseMaterial("1, Мат");
  fm->dxBEKoefRasX.SetText("0.065");
  fm->dxBEKoefRasX.Exit();
  ChooseMaterial("2, Сатин");
  EXPECT_DOUBLE_EQ(fm->StretchX, 0.05);
  // Loading from the database, rather than reading the form, shows what was actually written.
  fm->LoadRoomFromDatabase(Room(std::stoll(room)));
  EXPECT_DOUBLE_EQ(fm->StretchX, 0.05);
  EXPECT_EQ(fm->dxBEKoefRasX.Text(), "0.05");

  // A stored file whose material the database lacks, given a texture.
  services.Messages.clear();
  ASSERT_TRUE(fm->StoreOpenedFile(std::string(VELARIX_TEST_DATA_DIR) + "/storage/square_room.vx"));
  const std::string stored = fm->RoomIdText;
  // Texture 4, inserted above with 0.03 on both axes, is given to the stored room. Both stretches
  // come back as 0.03 after a reload.
  ChooseMaterial("4, Глянец");
  EXPECT_DOUBLE_EQ(fm->StretchY, 0.03);
  fm->LoadRoomFromDatabase(Room(std::stoll(stored)));
  EXPECT_DOUBLE_EQ(fm->StretchX, 0.03);
  EXPECT_DOUBLE_EQ(fm->StretchY, 0.03);
}

TEST_F(OrderDatabaseUseTest, ATextureAddedInThePickerIsTheOneShownAndLaidOut) {
  Palette();
  fm->ShowOrderDatabase();
  NewOrder();
  const std::string room = fm->RoomIdText;
  ChooseMaterial("1, Мат");
  // This runs while the picker window is modal. The static_cast depends on the picker button
  // opening that form. The new row's fields are found by edit name ("FacturaE" plus the column).
  services.WhileModal = [&](vx::Form& form) {
    auto& list = static_cast<TfmAllList&>(form);
    list.dxBarLargeButton1.Click();
    for (const auto& [column, text] : std::vector<std::pair<std::string, std::string>>{
             {"Name", "Новая"}, {"Width", "250"}, {"KoefX", "0.04"}, {"KoefY", "0.045"}}) {
      for (auto& edit : list.Textures.Edits)
        if (edit && edit->Name() == "FacturaE" + column) edit->SetText(text);
    }
    list.dxBarLargeButton3.Click();
  };
  // The picker's answer is Ok, so the main form takes the texture chosen there.
  services.ModalAnswers = {vx::kIdOk};
  fm->dxBLBSelectFactura.Click();
  EXPECT_TRUE(fm->dxMaterial.Text().find("Новая") != std::string::npos) << fm->dxMaterial.Text();
  ASSERT_TRUE(fm->CurMaterial);
  EXPECT_EQ(fm->CurMaterial->Name, "Новая");
  EXPECT_DOUBLE_EQ(fm->CurMaterial->Width, 250);
  EXPECT_DOUBLE_EQ(fm->StretchY, 0.045);
  // The typed 0.045 reaches the room's row, and the row points at the new texture, which gets id 4
  // in this database.
  EXPECT_EQ(RoomColumn(room, "KoefY"), SqlValue{0.045});
  EXPECT_EQ(RoomColumn(room, "IDFactura"), SqlValue{std::int64_t{4}});
}

// Another connection deletes the room row. The next layout click must report the deletion once
// and, on Yes, save the work to the file returned by the scripted save dialog.
TEST_F(OrderDatabaseUseTest, WorkOnARoomAnotherProgramDeletedIsSaidAndCanBeKeptAsAFile) {
  NewOrder();
  Rectangle();
  const std::string room = fm->RoomIdText;
  Database other;
  ASSERT_TRUE(other.Open(DatabasePath().string()).Ok());
  ASSERT_TRUE(other.Execute("DELETE FROM Potolok WHERE IDPotolok=?", {std::stoll(room)}).Ok());
  services.Messages.clear();
  const fs::path file = Root() / "kept.vx";
  services.MessageAnswers = {vx::kIdYes};
  services.DialogAnswers = {file.string()};
  fm->dxBTypeRaskroy3.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages[0].Text.find("удалено"), std::string::npos);
  // Once detached from the deleted row, the form holds no room id.
  EXPECT_TRUE(fm->RoomIdText.empty());
  EXPECT_TRUE(fs::is_regular_file(file));
  // Nothing more goes to rows that are gone, and nothing is asked again.
  services.Messages.clear();
  // A second change on the detached room neither writes nor asks. A zero room count shows the
  // deleted row was not put back.
  fm->dxBTypeRaskroy2.Click();
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(Count(Db(), "Potolok"), 0);
}

// An exclusive transaction on a second connection keeps every write and read from the form out of
// the database until COMMIT.
TEST_F(OrderDatabaseUseTest, WhileAnotherProgramHoldsTheDatabaseEachOperationSaysSoOnceAndNothingIsLost) {
  Palette();
  fm->ShowOrderDatabase();
  // The first order is made only to have somewhere to go when leaving the current one below.
  const std::int64_t other = NewOrder();
  const std::int64_t order = NewOrder();
  const std::string room = fm->RoomIdText;
  Rectangle();
  Database lock;
  ASSERT_TRUE(lock.Open(DatabasePath().string()).Ok());
  ASSERT_TRUE(lock.ExecScript("BEGIN EXCLUSIVE;").Ok());
  services.Messages.clear();
  // A change that several writes would make: one message, Russian first.
  fm->dxBTypeRaskroy3.Click();
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_TRUE(services.Messages[0].Text.starts_with("Операция с базой заказов не выполнена:\nБаза заказов занята"))
      << services.Messages[0].Text;
  // Still modified: the failed write is not counted as saved, and it drives the question asked on
  // leaving.
  EXPECT_TRUE(fm->Modified);
  // The reference lists read six tables: still one message.
  services.Messages.clear();
  fm->dxBBAllList.Click();
  EXPECT_EQ(services.Messages.size(), 1u);
  // Leaving the room asks; Cancel stays.
  services.Messages.clear();
  // Leaving with unsaved work asks. Cancel keeps the room id and the pressed layout button.
  services.MessageAnswers = {vx::kIdCancel};
  ChooseOrder(other);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_EQ(fm->RoomIdText, room);
  EXPECT_TRUE(fm->dxBTypeRaskroy3.Down());
  // Free again: the next change writes what failed before.
  ASSERT_TRUE(lock.ExecScript("COMMIT;").Ok());
  services.Messages.clear();
  fm->dxBECommentClient.SetText("после");
  // After the lock is released, a single field exit writes the comment together with the layout
  // and the lines that failed earlier. The layout chosen under the lock is checked as PositionShov
  // 3.
  fm->dxBECommentClient.Exit();
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(RoomColumn(room, "PositionShov"), SqlValue{std::int64_t{3}});
  EXPECT_EQ(RoomColumn(room, "CommentClient"), SqlValue{std::string("после")});
  EXPECT_EQ(RoomColumn(room, "Lines"), SqlValue{LinesText(*fm->Lines)});
  // Written, the room is left without a question.
  ChooseOrder(other);
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(fm->OrderIdText, std::to_string(other));
  (void)order;
}

// Drawing commands that store the shape and the forms or the ellipse columns
// apart: under another program's lock each click says so once.
TEST_F(OrderDatabaseUseTest, UnderALockADrawingCommandThatStoresSeveralThingsSaysSoOnce) {
  // Shape, ellipse values and corner count are stored before the lock, so each command below has
  // its input and only its own writes fail.
  NewOrder();
  Rectangle();
  BuildKeepingLengths();
  // Exit after each SetText stores the value while the database is still free.
  for (const auto& [edit, text] : {std::pair{&fm->dxBCountPointByEllipse, "12"}, {&fm->dxBR1ByEllipse, "200"},
                                   {&fm->dxBR2ByEllipse, "100"}}) {
    edit->SetText(text);
    edit->Exit();
  }
  fm->dxBECountPoints.SetText("5");
  fm->dxBECountPoints.Exit();
  Database lock;
  ASSERT_TRUE(lock.Open(DatabasePath().string()).Ok());
  ASSERT_TRUE(lock.ExecScript("BEGIN EXCLUSIVE;").Ok());
  const std::pair<const char*, vx::Button*> commands[] = {
      {"rotate", &fm->dxBBRotate}, {"ellipse", &fm->dxBBuildByCircle}, {"corners", &fm->dxBBBuild}};
  for (const auto& [name, button] : commands) {
    SCOPED_TRACE(name);
    services.Messages.clear();
    // Replacing the room asks first; that question is no failure.
    if (button != &fm->dxBBRotate) services.MessageAnswers = {vx::kIdOk};
    button->Click();
    std::size_t failures = 0;
    for (const auto& m : services.Messages)
      failures += m.Text.starts_with("Операция с базой заказов не выполнена:\nБаза заказов занята");
    EXPECT_EQ(failures, 1u);
    EXPECT_TRUE(fm->Modified);
  }
  ASSERT_TRUE(lock.ExecScript("COMMIT;").Ok());
}

// A second window with its own scripted services opens the same data folder, sees the first
// window's order and deletes its room. The first window's next write must report the deletion.
TEST_F(OrderDatabaseUseTest, TwoWindowsOnOneFileSeeEachOthersOrdersAndDeletions) {
  const std::int64_t order = NewOrder();
  const std::string room = fm->RoomIdText;
  vx::ScriptedServices services2;
  // The second window must start without a message even though the first holds the database open.
  auto fm2 = CreateApplicationForms(services2, StartFolders(Root()), {}, {true, false});
  ASSERT_TRUE(fm2->DatabaseOpen());
  EXPECT_TRUE(services2.Messages.empty());
  fm2->RefreshOrderList();
  ASSERT_EQ(fm2->OrderRows.size(), 1u);
  EXPECT_EQ(fm2->OrderRows[0].IDZakaz, order);
  // The second window deletes the room the first one shows.
  fm2->cxGrid1DBTableView1.SetItemIndex(0);
  services2.MessageAnswers = {vx::kIdYes};
  fm2->cxBDelPotolok.Click();
  // No to the offered file: the room is simply detached, and the count check shows the first
  // window did not write it again.
  services.MessageAnswers = {vx::kIdNo};
  fm->dxBCGarpun.SetItemIndex(2);
  ASSERT_EQ(services.Messages.size(), 1u);
  EXPECT_NE(services.Messages[0].Text.find("удалено"), std::string::npos);
  EXPECT_TRUE(fm->RoomIdText.empty());
  EXPECT_EQ(Count(Db(), "Potolok"), 0);
  (void)room;
}

// While another connection holds an exclusive transaction, a second window's start waits rather
// than failing. The writer commits after about 300 ms, and the new window then works in database
// mode and lists the inserted order.
TEST(OrderDatabaseStart, ASecondWindowStartedWhileTheFirstWritesWaitsForIt) {
  const fs::path root = FreshTestFolder("vx_dbwait_");
  vx::ScriptedServices services;
  auto first = CreateApplicationForms(services, StartFolders(root), {}, {true, false});
  ASSERT_TRUE(first->DatabaseOpen());
  Database writer;
  ASSERT_TRUE(writer.Open((first->Platform().DataDir / kOrderDatabaseFile).string()).Ok());
  ASSERT_TRUE(writer.ExecScript("BEGIN EXCLUSIVE;").Ok());
  // The write ends while the second window starts.
  auto done = std::async(std::launch::async, [&writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return writer.ExecScript("INSERT INTO Zakaz(NumZakaz) VALUES('из другой'); COMMIT;").Ok();
  });
  vx::ScriptedServices services2;
  auto second = CreateApplicationForms(services2, StartFolders(root), {}, {true, false});
  EXPECT_TRUE(done.get());
  EXPECT_TRUE(second->DatabaseMode);
  EXPECT_TRUE(services2.Messages.empty());
  second->RefreshOrderList();
  EXPECT_EQ(second->OrderRows.size(), 1u);
  // The windows are destroyed before the folder is removed, so no open connection holds the file.
  second.reset();
  first.reset();
  fs::remove_all(root);
}

// A database left in the settings folder is moved to the data folder on the first start, keeping
// its orders. Moving the settings folder later neither moves the database again nor starts an
// empty one there.
TEST(OrderDatabaseStart, TheOrdersStayWhenTheSettingsFolderMovesAndAnOldDatabaseMovesOnce) {
  const fs::path root = FreshTestFolder("vx_dbplace_");
  const vx::PlatformPaths paths = StartFolders(root);
  // A database of the earlier version, beside the producer settings.
  {
    fs::create_directories(paths.ConfigDir);
    OrderDatabase old;
    ASSERT_TRUE(old.Open((paths.ConfigDir / kOrderDatabaseFile).string()).Ok());
    ASSERT_TRUE(old.Db.Execute("INSERT INTO Zakaz(NumZakaz) VALUES('старый')").Ok());
  }
  vx::ScriptedServices services;
  auto fm = CreateApplicationForms(services, paths, {}, {true, false});
  ASSERT_TRUE(fm->DatabaseOpen());
  EXPECT_TRUE(services.Messages.empty());
  ASSERT_EQ(fm->OrderRows.size(), 1u);
  EXPECT_EQ(fm->OrderRows[0].NumZakaz, "старый");
  // The copy in the settings folder is gone and the data folder holds the file, so a second start
  // has nothing left to move.
  EXPECT_FALSE(fs::exists(paths.ConfigDir / kOrderDatabaseFile));
  EXPECT_TRUE(fs::is_regular_file(paths.DataDir / kOrderDatabaseFile));
  fm.reset();
  // The settings folder moved in the settings dialog.
  const fs::path moved = root / "elsewhere";
  fs::create_directories(moved);
  // The new settings path is written the way the settings dialog stores it, and it takes effect on
  // the next start.
  ASSERT_TRUE(vx::WriteRegistryValue(paths, "SOFTWARE\\Velarix", "PathSettings", moved.string()));
  fm = CreateApplicationForms(services, paths, {}, {true, false});
  ASSERT_TRUE(fm->DatabaseOpen());
  ASSERT_EQ(fm->OrderRows.size(), 1u);
  EXPECT_EQ(fm->OrderRows[0].NumZakaz, "старый");
  // The orders are still read from the data folder, and no database file appears in the moved
  // settings folder.
  EXPECT_FALSE(fs::exists(moved / kOrderDatabaseFile));
  fm.reset();
  fs::remove_all(root);
}

// The viewed order belongs to dealer 2, while the settings name dealer 1. A new order must take
// dealer 1 and its nick in the number ("AA-1"). Rewriting the viewed order must keep dealer 2.
TEST_F(OrderDatabaseUseTest, ANewOrderTakesTheDealerOfTheSettingsNotOfTheOrderViewed) {
  Exec("INSERT INTO Dialer(IDDialer,Nik,Name) VALUES(1,'AA','Первый'),(2,'BB','Второй')");
  Exec("UPDATE Settings SET DefualtIDDialer=1 WHERE IDSettings=1");
  // The form reads the settings again so that it sees the default dealer just written.
  fm->LoadSettingsFromDatabase();
  Exec("INSERT INTO Zakaz(NumZakaz,IDDialer) VALUES('BB-7',2)");
  const std::int64_t viewed = Db().LastInsertId();
  ChooseOrder(viewed);
  EXPECT_EQ(fm->cxTENameDialer.Text(), "Второй");
  const std::int64_t made = NewOrder();
  EXPECT_EQ(fm->dxBENumZakaz.Text(), "AA-1");
  EXPECT_EQ(Db().QueryValue("SELECT IDDialer FROM Zakaz WHERE IDZakaz=?", {made}), SqlValue{std::int64_t{1}});
  // Writing the viewed order again keeps its own dealer.
  ChooseOrder(viewed);
  fm->dxBENumZakaz.SetText("BB-8");
  fm->dxBENumZakaz.Exit();
  EXPECT_EQ(Db().QueryValue("SELECT IDDialer FROM Zakaz WHERE IDZakaz=?", {viewed}), SqlValue{std::int64_t{2}});
}

// A file the database can keep whole is stored without a warning. For files with parts it cannot
// keep, the warning comes last, and No cancels the store.
TEST_F(OrderDatabaseUseTest, StoringAFileNamesWhatTheDatabaseCannotKeepFirst) {
  const std::string data = std::string(VELARIX_TEST_DATA_DIR) + "/storage/";
  // The whole file fits: nothing to ask.
  services.Messages.clear();
  ASSERT_TRUE(fm->StoreOpenedFile(data + "square_room.vx"));
  for (const auto& m : services.Messages) EXPECT_EQ(m.Text.find("не сохранится"), std::string::npos);
  for (const char* file : {"full.vx", "user_seams.vx"}) {
    SCOPED_TRACE(file);
    const std::int64_t orders = Count(Db(), "Zakaz");
    services.Messages.clear();
    services.MessageAnswers = {vx::kIdNo};
    EXPECT_FALSE(fm->StoreOpenedFile(data + file));
    ASSERT_FALSE(services.Messages.empty());
    EXPECT_NE(services.Messages.back().Text.find("не сохранится"), std::string::npos);
    // The order count is unchanged: declining the warning adds no order row.
    EXPECT_EQ(Count(Db(), "Zakaz"), orders);
    // Declined, the file stays open as a file.
    EXPECT_GT(fm->CornerCount, 0);
    EXPECT_TRUE(fm->RoomIdText.empty());
  }
}

// Client 1 is used by two orders. Deleting it asks and names the client and the count (": 2."). No
// keeps it; Yes deletes it.
TEST_F(OrderDatabaseUseTest, TheReferenceListsAskBeforeDeletingWhatOrdersUseAndRefuseTextForNumbers) {
  Exec("INSERT INTO Client(IDClient,FIO) VALUES(1,'Иванов'),(2,'Петров')");
  Exec("INSERT INTO Zakaz(NumZakaz,IDClient) VALUES('a',1),('b',1)");
  Palette();
  // No comes first, so the Yes pass finds the same first row still there.
  for (const int answer : {vx::kIdNo, vx::kIdYes}) {
    services.Messages.clear();
    services.MessageAnswers = {answer};
    services.WhileModal = [](vx::Form& form) {
      auto& list = static_cast<TfmAllList&>(form);
      list.Clients.Grid.SetItemIndex(0);
      list.dxBarLargeButton2.Click();
    };
    fm->dxBBAllList.Click();
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_NE(services.Messages[0].Text.find("Иванов"), std::string::npos);
    EXPECT_NE(services.Messages[0].Text.find(": 2."), std::string::npos) << services.Messages[0].Text;
    EXPECT_EQ(Count(Db(), "Client"), answer == vx::kIdYes ? 1 : 2);
  }
  // "320 см" is no width: refused, the row keeps its value and stays chosen.
  for (const char* typed : {"320 см", "1 500"}) {
    services.Messages.clear();
    services.WhileModal = [typed](vx::Form& form) {
      auto& list = static_cast<TfmAllList&>(form);
      list.Textures.Grid.SetItemIndex(0);
      for (auto& edit : list.Textures.Edits)
        if (edit && edit->Name() == "FacturaEWidth") edit->SetText(typed);
      list.Textures.Grid.SetItemIndex(1);
      EXPECT_EQ(list.Textures.Grid.ItemIndex(), 0);
      // Put right, the window closes.
      for (auto& edit : list.Textures.Edits)
        if (edit && edit->Name() == "FacturaEWidth") edit->SetText("330");
      list.dxBarLargeButton4.Click();
    };
    fm->dxBBAllList.Click();
    // One refusal message per typed value, even though the move is tried only once.
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_NE(services.Messages[0].Text.find("не является числом"), std::string::npos);
    EXPECT_EQ(Db().QueryValue("SELECT Width FROM Factura WHERE IDFactura=1"), SqlValue{330.0});
  }
}

// A database file with an unknown table, or with an older Zakaz table, leaves the program out of
// database mode with one message of its own kind, and the file's bytes are not touched.
TEST(OrderDatabaseStart, AFileOfAnotherShapeGetsOneMessageAndIsLeftAsItIs) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"foreign", "CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Text TEXT); INSERT INTO Notes VALUES(1,'x');"},
      {"older", "CREATE TABLE Zakaz (IDZakaz INTEGER PRIMARY KEY, NumZakaz TEXT, DateIn TEXT, IDClient INTEGER, "
                "IDDialer INTEGER);"},
  };
  for (const auto& [name, script] : files) {
    SCOPED_TRACE(name);
    // Each case gets its own folder, so the first file cannot affect the second start.
    const fs::path root = FreshTestFolder("vx_dbshape_");
    const vx::PlatformPaths paths = StartFolders(root);
    fs::create_directories(paths.DataDir);
    const fs::path file = paths.DataDir / kOrderDatabaseFile;
    {
      Database db;
      ASSERT_TRUE(db.Open(file.string()).Ok());
      ASSERT_TRUE(db.ExecScript(script).Ok());
    }
    const std::string before = FileBytes(file);
    vx::ScriptedServices services;
    auto fm = CreateApplicationForms(services, paths, {}, {true, false});
    EXPECT_FALSE(fm->DatabaseMode);
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_NE(services.Messages[0].Text.find(name == "foreign" ? "не является базой заказов" : "другой версии"),
              std::string::npos)
        << services.Messages[0].Text;
    // Byte equality shows that neither a migration nor any other write was attempted on the file.
    EXPECT_EQ(FileBytes(file), before);
    fm.reset();
    fs::remove_all(root);
  }
}

// Each event gives at most one message box: choosing the first order right after the start asks
// nothing, and storing a file whose material is missing names that material once.
TEST_F(OrderDatabaseUseTest, OneBoxPerEvent) {
  // The first order chosen after the start: the untouched new document
  // holds nothing to ask about.
  Exec("INSERT INTO Zakaz(NumZakaz) VALUES('первый')");
  fm->RefreshOrderList();
  services.Messages.clear();
  fm->cxGrid1DBTableView1.SetItemIndex(0);
  EXPECT_TRUE(services.Messages.empty());
  EXPECT_EQ(fm->dxBENumZakaz.Text(), "первый");
  // A stored file whose material is missing says so once.
  const std::string path = (Root() / "room.vx").string();
  {
    std::string bytes = FileBytes(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx");
    // Only the material: the multi-material and user-piece blocks go.
    bytes = bytes.substr(0, bytes.find("\nVer3MF\n") + 1);
    std::ofstream(path, std::ios::binary) << bytes;
  }
  services.Messages.clear();
  // Two scripted answers, in order: Ok to the first question, then Yes to the second.
  services.MessageAnswers = {vx::kIdOk, vx::kIdYes};
  ASSERT_TRUE(fm->StoreOpenedFile(path));
  std::size_t material = 0;
  // Only messages that begin with the material word are counted, so other questions on the way do
  // not change the count.
  for (const auto& m : services.Messages) material += m.Text.find("Фактура") == 0;
  EXPECT_EQ(material, 1u);
}

// A firm's day: twenty orders with rooms, texts with quotes and Cyrillic,
// texture and article choices, renames and deletions; after a restart
// every order, room, client and coefficient is as the screen showed it.
TEST_F(OrderDatabaseUseTest, AFirmsDayComesBackAfterARestartAsShown) {
  // Twenty orders are varied by i's remainders: even i get a second room, i%3==0 a typed stretch,
  // i%3==1 a rename, i%4==2 lose the kitchen again, and i%5==4 (4, 9, 14, 19) are deleted, leaving
  // 16 orders.
  Palette();
  fm->ShowOrderDatabase();
  struct Shown {
    std::string Room, Number, Client, Address, Phone, Comment, Lines, Koord, Material, Article;
    double StretchX = 0, StretchY = 0;
  };
  // Each vector follows the room list's order, so index r can be compared with the row at r after
  // the restart.
  std::map<std::int64_t, std::vector<Shown>> day;  // order -> its rooms, in list order
  // Captures the screen for one room under the name given, so the same function records before and
  // after the restart.
  const auto shown = [&](const std::string& room) {
    return Shown{room,
                 fm->dxBENumZakaz.Text(),
                 fm->dxBEClient.Text(),
                 fm->dxBEAdress.Text(),
                 fm->dxBETelClient.Text(),
                 fm->dxBECommentClient.Text(),
                 LinesText(*fm->Lines),
                 KoordText(*fm->BasePoints),
                 fm->dxMaterial.Text(),
                 fm->dxBEArt.Text(),
                 fm->StretchX,
                 fm->StretchY};
  };
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const std::int64_t order = NewOrder();
    const std::string n = std::to_string(i);
    fm->dxBEClient.SetText("Клиент \"" + n + "\" O'Брайен");
    // The SQL-like address only survives if every write binds its values.
    fm->dxBEAdress.SetText("ул. Ленина, д. " + n + "; '); DROP TABLE Zakaz;--");
    fm->dxBETelClient.SetText("+7 (900) 000-0" + n);
    fm->dxBETelClient.Exit();
    MainWindowFixture::Room(4, {{"AB", std::to_string(300 + i * 10)}, {"BC", "250"},
                                {"CD", std::to_string(300 + i * 10)}, {"AD", "250"}});
    // The diagonal AC is the rectangle's, e.g. for i=0 hypot(300,250)=390.5125..., so the room
    // closes.
    Enter("AC", vx::FormatFloat(std::hypot(300 + i * 10, 250)));
    ChooseMaterial(i % 2 ? "2, Сатин" : "1, Мат");
    // Article index 0 for i%4==0 and 1 for the other even i; odd i keep the default.
    if (i % 2 == 0) fm->dxBEArt.SetItemIndex(i % 4 == 0 ? 0 : 1);
    if (i % 3 == 0) {
      fm->dxBEKoefRasY.SetText("0.04");
      fm->dxBEKoefRasY.Exit();
    }
    fm->dxBECommentClient.SetText("Комментарий «" + n + "» \"в кавычках\"");
    fm->dxBECommentClient.Exit();
    // The order's first room is recorded under the name "Помещение 1", which must match the name
    // in the room list after the restart.
    day[order].push_back(shown("Помещение 1"));
    if (i % 2 == 0) {
      fm->cxCBNamePotolok.SetText("Кухня \"" + n + "\"");
      fm->cxBAddPotolok.Click();
      // Index 1 is the kitchen just added; it gets its own rectangle and the second texture.
      fm->cxGrid2DBTableView1.SetItemIndex(1);
      Rectangle();
      ChooseMaterial("2, Сатин");
      day[order].push_back(shown("Кухня \"" + n + "\""));
    }
    if (i % 3 == 1) {
      // Renamed: the room chosen in the list.
      fm->cxGrid2DBTableView1.SetItemIndex(0);
      fm->cxCBNamePotolok.SetText("Спальня 'угловая'");
      fm->cxBEditPotolok.Click();
      day[order][0].Room = "Спальня 'угловая'";
    }
    if (i % 4 == 2) {
      // The kitchen goes.
      fm->cxGrid2DBTableView1.SetItemIndex(1);
      services.MessageAnswers = {vx::kIdYes};
      fm->cxBDelPotolok.Click();
      // Only even i reach this branch, so the kitchen exists and is the last room recorded.
      day[order].pop_back();
    }
    if (i % 5 == 4) {
      services.MessageAnswers = {vx::kIdYes};
      fm->cxButton3.Click();
      day.erase(order);
    }
  }
  // Only the deletion questions may have been shown during the day.
  EXPECT_TRUE(services.Messages.size() == 0 || std::all_of(services.Messages.begin(), services.Messages.end(),
                                                            [](const auto& m) { return m.Text.starts_with("Удалить"); }));
  EXPECT_EQ(Db().QueryValue("PRAGMA integrity_check"), SqlValue{std::string("ok")});

  // The next morning.
  fm.reset();
  fm = CreateApplicationForms(services, StartFolders(Root()), {}, Editions());
  ASSERT_TRUE(fm->DatabaseOpen());
  // The status filter is set to index 3 before the list is counted against the 16 recorded orders.
  fm->cxCBStatus.SetItemIndex(3);
  ASSERT_EQ(fm->OrderRows.size(), day.size());
  services.Messages.clear();
  for (const auto& [order, rooms] : day) {
    SCOPED_TRACE(order);
    ChooseOrder(order);
    ASSERT_EQ(fm->RoomRows.size(), rooms.size());
    for (std::size_t r = 0; r < rooms.size(); ++r) {
      // The first room is shown when the order is chosen; later rooms are selected in the grid.
      if (r > 0) fm->cxGrid2DBTableView1.SetItemIndex(static_cast<int>(r));
      const Shown now = shown(fm->RoomRows[r].Name);
      const Shown& then = rooms[r];
      EXPECT_EQ(now.Room, then.Room);
      EXPECT_EQ(now.Number, then.Number);
      EXPECT_EQ(now.Client, then.Client);
      EXPECT_EQ(now.Address, then.Address);
      EXPECT_EQ(now.Phone, then.Phone);
      EXPECT_EQ(now.Lines, then.Lines);
      EXPECT_EQ(now.Koord, then.Koord);
      EXPECT_EQ(now.Material, then.Material);
      EXPECT_EQ(now.Article, then.Article);
      EXPECT_DOUBLE_EQ(now.StretchX, then.StretchX);
      EXPECT_DOUBLE_EQ(now.StretchY, then.StretchY);
      // The comment is compared for the first room of each order only.
      if (r == 0) {
        EXPECT_EQ(now.Comment, then.Comment);
      }
    }
  }
  EXPECT_TRUE(services.Messages.empty());
}

}  // namespace
