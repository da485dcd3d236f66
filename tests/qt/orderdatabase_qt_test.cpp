// The order database in the window, with the switch turned on in code: a
// new order, the reference lists as a picker, the colour picker; typed
// clients, another program's lock, a read-only file, the ribbon's view
// options, each checked in the rows and in what the user was told.
#include "orderdatabase_window.h"

using namespace orderwindow;

namespace {


TEST_F(OrderDatabaseWindowTest, AnEmptyOrderListSaysSo) {
  auto* grid = Named<QTreeWidget>(*window, "cxGrid1DBTableView1");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->topLevelItemCount(), 0);
  const QImage shot = grid->viewport()->grab().toImage();
  if (const char* path = std::getenv("VELARIX_SCREENSHOT")) shot.save(QString::fromLocal8Bit(path) + ".empty.png");
  // The text lies across the middle of an otherwise blank list.
  const QRgb blank = shot.pixel(1, 1);
  int marked = 0;
  for (int x = 0; x < shot.width(); ++x)
    for (int y = shot.height() / 2 - 4; y <= shot.height() / 2 + 4; ++y) marked += shot.pixel(x, y) != blank;
  EXPECT_GT(marked, 0);
}

// A click on an order that has no room leaves no other order's room on the
// screen: the header shows the order clicked, and no room is open.
TEST_F(OrderDatabaseWindowTest, ClickingAnOrderWithoutARoomClearsTheScreen) {
  ASSERT_TRUE(form->DM->Db.Execute("INSERT INTO Zakaz(NumZakaz) VALUES('пустой')").Ok());
  Named<QAbstractButton>(*window, "cxButton1")->click();
  QApplication::processEvents();
  ASSERT_FALSE(form->RoomIdText.empty());
  auto* orders = Named<QTreeWidget>(*window, "cxGrid1DBTableView1");
  ASSERT_NE(orders, nullptr);
  ASSERT_EQ(orders->topLevelItemCount(), 2);
  // Newest first: the empty order is the second row.
  QTreeWidgetItem* empty = orders->topLevelItem(1);
  QTest::mouseClick(orders->viewport(), Qt::LeftButton, {}, orders->visualItemRect(empty).center());
  QApplication::processEvents();
  EXPECT_TRUE(form->RoomIdText.empty());
  auto* number = Named<QWidget>(*window, "dxBENumZakaz");
  ASSERT_NE(number, nullptr);
  auto* edit = qobject_cast<QLineEdit*>(number) ? qobject_cast<QLineEdit*>(number) : number->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "пустой");
  auto* rooms = Named<QTreeWidget>(*window, "cxGrid2DBTableView1");
  ASSERT_NE(rooms, nullptr);
  EXPECT_EQ(rooms->topLevelItemCount(), 0);
}

// A client typed into the header and then another order clicked: the
// typed client is the first order's, found or added by name and address.
TEST_F(OrderDatabaseWindowTest, AClientTypedThenAnotherOrderClickedIsKept) {
  ASSERT_TRUE(form->DM->Db.Execute("INSERT INTO Zakaz(NumZakaz) VALUES('другой')").Ok());
  Named<QAbstractButton>(*window, "cxButton1")->click();
  QApplication::processEvents();
  const std::int64_t typed = std::stoll(form->OrderIdText);
  const auto lineEdit = [this](const char* name) {
    auto* w = Named<QWidget>(*window, name);
    return w ? (qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w) : w->findChild<QLineEdit*>()) : nullptr;
  };
  for (const auto& [name, text] : {std::pair{"dxBEClient", "Sidorov \"A\""}, {"dxBEAdress", "Nevsky 5"}}) {
    QLineEdit* edit = lineEdit(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromUtf8(text));
  }
  auto* orders = Named<QTreeWidget>(*window, "cxGrid1DBTableView1");
  ASSERT_NE(orders, nullptr);
  ASSERT_EQ(orders->topLevelItemCount(), 2);
  QTest::mouseClick(orders->viewport(), Qt::LeftButton, {}, orders->visualItemRect(orders->topLevelItem(1)).center());
  QApplication::processEvents();
  EXPECT_EQ(form->dxBENumZakaz.Text(), "другой");
  EXPECT_EQ(form->DM->Db.QueryValue("SELECT Client.FIO FROM Zakaz JOIN Client ON Client.IDClient=Zakaz.IDClient "
                                     "WHERE IDZakaz=?",
                                     {typed}),
            vx::storage::SqlValue{std::string("Sidorov \"A\"")});
  EXPECT_EQ(lineEdit("dxBEClient")->text(), "");
}

TEST_F(OrderDatabaseWindowTest, AClientPickedByDoubleClickBecomesTheOrdersClient) {
  auto* newOrder = Named<QAbstractButton>(*window, "cxButton1");
  ASSERT_NE(newOrder, nullptr);
  EXPECT_TRUE(newOrder->isVisible());
  newOrder->click();
  QApplication::processEvents();
  ASSERT_FALSE(form->OrderIdText.empty());
  auto* orders = Named<QTreeWidget>(*window, "cxGrid1DBTableView1");
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->topLevelItemCount(), 1);
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) window->grab().save(QString::fromLocal8Bit(shot));

  WhileModal([&] { form->dxBLBSelectClient.Click(); },
             [&](QDialog& dialog) {
               auto* clients = Named<QTreeWidget>(dialog, "ClientGrid");
               ASSERT_NE(clients, nullptr);
               ASSERT_EQ(clients->topLevelItemCount(), 2);
               DoubleClickRow(*clients, 1);
             });
  EXPECT_EQ(ClientOfOrder(), 2);
  EXPECT_EQ(form->dxBEClient.Text(), "Петров");
  EXPECT_EQ(orders->topLevelItem(0)->text(2), "Петров");
}

TEST_F(OrderDatabaseWindowTest, ADoubleClickClosesOnlyAPicker) {
  bool stillOpen = false;
  WhileModal([&] { form->dxBBAllList.Click(); },
             [&](QDialog& dialog) {
               auto* clients = Named<QTreeWidget>(dialog, "ClientGrid");
               ASSERT_NE(clients, nullptr);
               DoubleClickRow(*clients, 0);
               QApplication::processEvents();
               stillOpen = dialog.isVisible();
               if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) {
                 auto* tabs = Named<QTabWidget>(dialog, "cxPCList");
                 auto* textures = Named<QTabWidget>(dialog, "cxPCFactura");
                 ASSERT_TRUE(tabs && textures);
                 for (int page = 0; page < tabs->count() + textures->count() - 1; ++page) {
                   tabs->setCurrentIndex(std::min(page, tabs->count() - 1));
                   if (page >= tabs->count() - 1) textures->setCurrentIndex(page - tabs->count() + 1);
                   QApplication::processEvents();
                   dialog.grab().save(QString::fromLocal8Bit(shot) + ".lists" + QString::number(page) + ".png");
                 }
               }
               auto* close = Named<QAbstractButton>(dialog, "dxBarLargeButton4");
               ASSERT_NE(close, nullptr);
               close->click();
             });
  EXPECT_TRUE(stillOpen);
}

TEST_F(OrderDatabaseWindowTest, CancelInTheColourPickerChangesNothing) {
  WhileModal([&] { form->dxBBAllList.Click(); },
             [&](QDialog& lists) {
               auto* add = Named<QAbstractButton>(lists, "cxBAddColorForFactura");
               ASSERT_NE(add, nullptr);
               WhileModal([&] { add->click(); },
                          [&](QDialog& picker) {
                            EXPECT_EQ(picker.windowTitle(), "Выбор цвета фактуры");
                            if (const char* shot = std::getenv("VELARIX_SCREENSHOT"))
                              picker.grab().save(QString::fromLocal8Bit(shot) + ".picker.png");
                            auto* cancel = Named<QAbstractButton>(picker, "cxButton2");
                            ASSERT_NE(cancel, nullptr);
                            cancel->click();
                          });
               auto* colours = Named<QTreeWidget>(lists, "cxGrid7DBTableView1");
               ASSERT_NE(colours, nullptr);
               EXPECT_EQ(colours->topLevelItemCount(), 0);
             });
  EXPECT_EQ(std::get<std::int64_t>(*form->DM->Db.QueryValue("SELECT count(*) FROM FacturaColor")), 0);
}

TEST_F(OrderDatabaseWindowTest, TheMultiMaterialPanelAddsATextureAndArticleFromTheDatabase) {
  auto& db = form->DM->Db;
  ASSERT_TRUE(db.Execute("INSERT INTO Factura(Name,Width,KoefX,KoefY) VALUES('Сатин',200,0.05,0.05)").Ok());
  ASSERT_TRUE(db.Execute("INSERT INTO FColor(Articul,Name) VALUES('202','Чёрный')").Ok());
  ASSERT_TRUE(db.Execute("INSERT INTO FacturaColor(IDFactura,IDColor) VALUES(2,1),(2,2)").Ok());
  form->ShowOrderDatabase();
  // The cutting page opens once the room has a material.
  form->dxMaterial.SetItemIndex(1);
  ASSERT_TRUE(form->CurMaterial);
  window->Ribbon()->Tabs()->setCurrentIndex(kCuttingPage);
  form->dxBLBMultiFactura.Click();
  QApplication::processEvents();

  auto* textures = Named<QComboBox>(*window, "cxDBCBFacturaMF");
  auto* articles = Named<QComboBox>(*window, "cxDBCBArticulMF");
  auto* add = Named<QAbstractButton>(*window, "cxBAddMultFact");
  ASSERT_TRUE(textures && articles && add);
  EXPECT_TRUE(textures->isVisible());
  EXPECT_FALSE(Named<QComboBox>(*window, "cxCBFacturaM")->isVisible());
  ASSERT_EQ(textures->count(), 2);
  // Picked as from the drop-downs.
  textures->setCurrentIndex(1);
  emit textures->activated(1);
  QApplication::processEvents();
  ASSERT_EQ(articles->count(), 2);
  EXPECT_EQ(articles->itemText(1), "202");
  articles->setCurrentIndex(1);
  emit articles->activated(1);
  QApplication::processEvents();
  add->click();
  QApplication::processEvents();
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT"))
    window->grab().save(QString::fromLocal8Bit(shot) + ".multi.png");

  ASSERT_EQ(form->MultiMaterials->Count(), 1);
  EXPECT_EQ(form->MultiMaterials->GetMaterial(0)->ID, "202");
  EXPECT_EQ(form->MultiMaterials->GetMaterial(0)->Name, "Сатин");
  auto* list = Named<QTreeWidget>(*window, "cxLVMultiFact");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(1), "202, Сатин");
}

// --- typed clients

// Name, address and telephone typed one after the other, then the address
// corrected: one client row, the order's, holding what the fields show.
TEST_F(OrderDatabaseWindowTest, ATypedClientIsOneRowThatCorrectionsUpdate) {
  ClickButton("cxButton1");
  TypeInto("dxBEClient", "Петров \"Ванька\"", true);
  TypeInto("dxBEAdress", "ул. Мира 5", true);
  TypeInto("dxBETelClient", "+7 900 111", true);
  TypeInto("dxBEAdress", "ул. Мира 7", true);
  EXPECT_EQ(Query("SELECT FIO, Adres, Tel FROM Client ORDER BY IDClient"),
            "Иванов|Тверская 1|123\nПетров|Арбат 2|456\nПетров \"Ванька\"|ул. Мира 7|+7 900 111\n");
  EXPECT_EQ(Query("SELECT Client.FIO FROM Zakaz JOIN Client ON Client.IDClient=Zakaz.IDClient"),
            "Петров \"Ванька\"\n");
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front();
}

// Typing reaches a client the list already has: the order takes it, and the
// row made for the half typed goes.
TEST_F(OrderDatabaseWindowTest, TypingAKnownClientLeavesNoHalfTypedRow) {
  ClickButton("cxButton1");
  TypeInto("dxBEClient", "Иванов", true);
  TypeInto("dxBEAdress", "Тверская 1", true);
  EXPECT_EQ(Query("SELECT FIO, Adres FROM Client ORDER BY IDClient"), "Иванов|Тверская 1\nПетров|Арбат 2\n");
  EXPECT_EQ(ClientOfOrder(), 1);
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front();
}

// A client typed and not left, then a write of the room (a layout button),
// then a new order: the client is the first order's all the same.
TEST_F(OrderDatabaseWindowTest, AClientTypedBeforeAnotherWriteIsStoredWhenTheOrderIsLeft) {
  ClickButton("cxButton1");
  const std::string first = form->OrderIdText;
  TypeInto("dxBEClient", "Сидоров", false);
  ClickButton("dxBTypeRaskroy4");
  EXPECT_EQ(Query("SELECT PositionShov FROM Potolok WHERE IDZakaz=" + first), "4\n");
  ClickButton("cxButton1");
  EXPECT_NE(form->OrderIdText, first);
  EXPECT_EQ(Query("SELECT Client.FIO FROM Zakaz JOIN Client ON Client.IDClient=Zakaz.IDClient WHERE IDZakaz=" +
                  first),
            "Сидоров\n");
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front();
}

// --- another program's lock

// Changes made while another program holds the database each say it is
// busy; a question names the order open; once the lock ends, the next
// operation writes everything the screen holds.
TEST_F(OrderDatabaseWindowTest, WhatALockKeptFromTheDatabaseIsWrittenAfterIt) {
  ClickButton("cxButton1");
  const std::string first = form->OrderIdText;
  const std::string number = form->dxBENumZakaz.Text();
  ASSERT_EQ(Query("SELECT NumZakaz FROM Zakaz WHERE IDZakaz=" + first), number + "\n");
  OtherProgram other(DatabaseFile());
  other.Lock();
  const std::string busy =
      "Операция с базой заказов не выполнена:\nБаза заказов занята другой программой. Повторите действие позже.";
  TypeInto("dxBECommentClient", "позвонить", true);
  ClickButton("dxBTypeRaskroy4");
  ASSERT_EQ(services.Messages.size(), 2u);
  for (const std::string& m : services.Messages) EXPECT_EQ(m.rfind(busy, 0), 0u) << m;
  services.Messages.clear();
  // Leaving the order is asked about; Yes meets the lock again.
  services.Answers = {vx::kIdYes};
  ClickButton("cxButton1");
  EXPECT_EQ(form->OrderIdText, first);
  ASSERT_EQ(services.Messages.size(), 2u);
  EXPECT_EQ(services.Messages[0].rfind("Изменения помещения", 0), 0u) << services.Messages[0];
  EXPECT_EQ(services.Messages[1].rfind(busy, 0), 0u) << services.Messages[1];
  services.Messages.clear();
  // Deleting the order names it, and fails.
  services.Answers = {vx::kIdYes};
  ClickButton("cxButton3");
  ASSERT_EQ(services.Messages.size(), 2u);
  EXPECT_EQ(services.Messages[0], "Удалить заказ " + number + " вместе с его помещениями?");
  EXPECT_EQ(services.Messages[1].rfind(busy, 0), 0u) << services.Messages[1];
  other.Unlock();
  services.Messages.clear();

  ClickButton("cxButton1");
  EXPECT_NE(form->OrderIdText, first);
  EXPECT_EQ(Query("SELECT CommentClient, PositionShov FROM Potolok WHERE IDZakaz=" + first), "позвонить|4\n");
  EXPECT_EQ(Query("SELECT count(*) FROM Zakaz"), "2\n");
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front();
}

// --- reference lists

// "Новый" on the textures page: the colour list is the new texture's (none),
// "Удалить" under it takes nothing away, and a new row left empty is not
// stored. The room's profile is still its own afterwards.
TEST_F(OrderDatabaseWindowTest, ANewTextureRowIsEmptyUntilTypedAndTheRoomKeepsItsProfile) {
  auto& db = form->DM->Db;
  ASSERT_TRUE(db.Execute("INSERT INTO FacturaColor(IDFactura,IDColor) VALUES(1,1)").Ok());
  ASSERT_TRUE(db.Execute("INSERT INTO Profil(Articul,Name,Length) VALUES('1','Стеновой',2.5),('2','Потолочный',2.5)").Ok());
  form->ShowOrderDatabase();
  ClickButton("cxButton1");
  auto* profiles = Named<QComboBox>(*window, "dxBCProfil");
  ASSERT_NE(profiles, nullptr);
  profiles->setCurrentIndex(1);
  emit profiles->activated(1);
  QApplication::processEvents();
  ASSERT_EQ(Query("SELECT IDProfil FROM Potolok"), "2\n");

  WhileModal([&] { ClickButton("dxBBAllList"); },
             [&](QDialog& lists) {
               auto* tabs = Named<QTabWidget>(lists, "cxPCList");
               ASSERT_NE(tabs, nullptr);
               tabs->setCurrentIndex(TfmAllList::kTexturesPage);
               QApplication::processEvents();
               auto* colours = Named<QTreeWidget>(lists, "cxGrid7DBTableView1");
               ASSERT_NE(colours, nullptr);
               ASSERT_EQ(colours->topLevelItemCount(), 1);
               Named<QAbstractButton>(lists, "dxBarLargeButton1")->click();
               QApplication::processEvents();
               EXPECT_EQ(colours->topLevelItemCount(), 0);
               Named<QAbstractButton>(lists, "cxBDeleteColorInFactura")->click();
               QApplication::processEvents();
               Named<QAbstractButton>(lists, "dxBarLargeButton4")->click();
             });
  EXPECT_EQ(Query("SELECT IDFactura, IDColor FROM FacturaColor"), "1|1\n");
  EXPECT_EQ(Query("SELECT Name FROM Factura"), "Мат\n");
  EXPECT_EQ(profiles->currentIndex(), 1);
  EXPECT_EQ(Query("SELECT IDProfil FROM Potolok"), "2\n");
  // Textures loaded again name no faulty row.
  form->ShowOrderDatabase();
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front();
}

// A new texture typed into is stored; a colour comes off a texture only
// after a question that names both.
TEST_F(OrderDatabaseWindowTest, ATypedNewTextureIsStoredAndAColourIsTakenOffOnlyWhenConfirmed) {
  ASSERT_TRUE(form->DM->Db.Execute("INSERT INTO FacturaColor(IDFactura,IDColor) VALUES(1,1)").Ok());
  services.Answers = {vx::kIdNo, vx::kIdYes};
  WhileModal([&] { ClickButton("dxBBAllList"); },
             [&](QDialog& lists) {
               Named<QTabWidget>(lists, "cxPCList")->setCurrentIndex(TfmAllList::kTexturesPage);
               auto* remove = Named<QAbstractButton>(lists, "cxBDeleteColorInFactura");
               ASSERT_NE(remove, nullptr);
               remove->click();
               remove->click();
               Named<QAbstractButton>(lists, "dxBarLargeButton1")->click();
               QApplication::processEvents();
               for (const auto& [edit, text] : {std::pair{"FacturaEName", "Сатин"}, {"FacturaEWidth", "200"},
                                                {"FacturaEKoefX", "0.05"}, {"FacturaEKoefY", "0.05"}}) {
                 QLineEdit* field = Named<QLineEdit>(lists, edit);
                 ASSERT_NE(field, nullptr) << edit;
                 TypeKeys(field, QString::fromUtf8(text));
               }
               Named<QAbstractButton>(lists, "dxBarLargeButton4")->click();
             });
  ASSERT_EQ(services.Messages.size(), 2u) << Said(services.Messages);
  EXPECT_EQ(services.Messages[0], "Убрать цвет \"101 Белый\" из фактуры \"Мат\"?");
  EXPECT_EQ(Query("SELECT count(*) FROM FacturaColor"), "0\n");
  EXPECT_EQ(Query("SELECT Name, Width, KoefX FROM Factura ORDER BY IDFactura"), "Мат|320.0|0.07\nСатин|200.0|0.05\n");
}

// --- a read-only file

// Drops the right of root to write files it may only read, for this thread,
// as long as it lives; an ordinary user has no such right to drop.
class WithoutOverride {
 public:
  WithoutOverride() {
    if (geteuid() != 0) return;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutOverride() {
    if (dropped_) syscall(SYS_capset, &header_, saved_);
  }
  WithoutOverride(const WithoutOverride&) = delete;
  WithoutOverride& operator=(const WithoutOverride&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool dropped_ = false;
};

// A database file that can only be read is said once at the start; as
// answered, its orders are shown and nothing the user does tries to write
// (no further message), or the program works with files.
TEST_F(OrderDatabaseWindowTest, AReadOnlyDatabaseIsSaidOnceAtTheStart) {
  ClickButton("cxButton1");
  const std::string number = form->dxBENumZakaz.Text();
  const std::string before = Query("SELECT * FROM Zakaz") + Query("SELECT * FROM Potolok");
  window.reset();
  form.reset();
  fs::permissions(DatabaseFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  WithoutOverride readOnly;
  for (const int answer : {vx::kIdYes, vx::kIdNo}) {
    SCOPED_TRACE(answer);
    services.Messages.clear();
    services.Answers = {answer};
    Start();
    Show();
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_NE(services.Messages[0].find("только для чтения"), std::string::npos) << services.Messages[0];
    EXPECT_NE(services.Messages[0].find(DatabaseFile().string()), std::string::npos) << services.Messages[0];
    if (answer == vx::kIdNo) {
      EXPECT_FALSE(form->DatabaseOpen());
      break;
    }
    ASSERT_TRUE(form->DatabaseOpen());
    auto* orders = Named<QTreeWidget>(*window, "cxGrid1DBTableView1");
    ASSERT_EQ(orders->topLevelItemCount(), 1);
    QTest::mouseClick(orders->viewport(), Qt::LeftButton, {}, orders->visualItemRect(orders->topLevelItem(0)).center());
    QApplication::processEvents();
    EXPECT_EQ(form->dxBENumZakaz.Text(), number);
    TypeInto("dxBECommentClient", "позвонить", true);
    TypeInto("dxBEClient", "Сидоров", true);
    ClickButton("dxBTypeRaskroy4");
    for (const char* command : {"cxButton1", "cxButton3", "dxBBAllList"})
      EXPECT_FALSE(Named<QAbstractButton>(*window, command)->isEnabled()) << command;
    EXPECT_EQ(services.Messages.size(), 1u) << Said(services.Messages);
    EXPECT_EQ(Query("SELECT * FROM Zakaz") + Query("SELECT * FROM Potolok"), before);
    window.reset();
    form.reset();
  }
}

// --- the ribbon's view options

// Toggled in the ribbon's menus, as the user does.
TEST_F(OrderDatabaseWindowTest, RibbonViewOptionsOutliveARestart) {
  const char* options[] = {"Показывать сетку", "Подписывать углы", "Подписывать длины сторон"};
  std::vector<bool> toggled;
  for (const char* caption : options) {
    QAction* option = FindByText<QAction>(*window, caption);
    ASSERT_NE(option, nullptr) << caption;
    ASSERT_TRUE(option->isCheckable()) << caption;
    toggled.push_back(!option->isChecked());
    option->trigger();
    QApplication::processEvents();
    ASSERT_EQ(option->isChecked(), toggled.back()) << caption;
  }
  Restart();
  for (std::size_t i = 0; i < std::size(options); ++i)
    EXPECT_EQ(FindByText<QAction>(*window, options[i])->isChecked(), toggled[i]) << options[i];
  const auto flag = [](bool on) { return on ? "1" : "0"; };
  EXPECT_EQ(Query("SELECT ViewSetka, ViewPointChart, ViewLengthChart FROM Settings"),
            std::string(flag(toggled[0])) + "|" + flag(toggled[1]) + "|" + flag(toggled[2]) + "\n");
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front();
}

// With the database on, OK in the settings dialog writes only what changed:
// an untouched dialog writes neither the settings row nor the user's copy of
// the producer settings (so the shipped file stays in use); a setting the
// row keeps changes the row alone, one only the file keeps writes the file.
TEST_F(OrderDatabaseWindowTest, OkWritesTheSettingsOnlyWhenOneChanged) {
  const fs::path user = fs::path(form->PathSettings) / "Settings.ini";
  const auto ok = [&](const char* tick) {
    WhileModal([&] { form->dxBarButton8.Click(); },
               [&](QDialog& dialog) {
                 if (tick) {
                   auto* box = dialog.findChild<QAbstractButton*>(tick);
                   ASSERT_NE(box, nullptr) << tick;
                   auto* pages = dialog.findChild<QTabWidget*>();
                   ASSERT_NE(pages, nullptr);
                   for (int page = 0; page < pages->count(); ++page)
                     if (pages->widget(page)->isAncestorOf(box))
                       QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
                   ASSERT_TRUE(box->isVisible()) << tick;
                   QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
                 }
                 QToolButton* button = FindByText<QToolButton>(dialog, "Ok");
                 ASSERT_NE(button, nullptr);
                 QTest::mouseClick(button, Qt::LeftButton);
               });
  };
  const std::string row = "SELECT * FROM Settings";
  fs::remove(user);
  const std::string first = Query(row);
  ok(nullptr);
  EXPECT_FALSE(fs::exists(user));
  EXPECT_EQ(Query(row), first);

  ok("CBPrintError");
  EXPECT_FALSE(fs::exists(user));
  const std::string second = Query(row);
  EXPECT_NE(second, first);
  ok(nullptr);
  EXPECT_FALSE(fs::exists(user));
  EXPECT_EQ(Query(row), second);

  ok("CBPrintBaseGraph");
  ASSERT_TRUE(fs::exists(user));
  EXPECT_EQ(Query(row), second);
  EXPECT_TRUE(services.Messages.empty()) << Said(services.Messages);
}

}  // namespace
