// The order database in the window, with the switch turned on in code: a
// new order, the reference lists as a picker, the colour picker.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/mainform.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"
#include "qt/ribbonwidget.h"
#include "modal.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

class OrderDatabaseWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_qt_orders_");
    form = CreateApplicationForms(services, StartFolders(root), {}, {true, false});
    ASSERT_TRUE(form->DatabaseOpen());
    auto& db = form->DM->Db;
    ASSERT_TRUE(db.Execute("INSERT INTO Client(FIO,Adres,Tel) VALUES('Иванов','Тверская 1','123'),"
                           "('Петров','Арбат 2','456')")
                    .Ok());
    ASSERT_TRUE(db.Execute("INSERT INTO Factura(Name,Width,KoefX,KoefY) VALUES('Мат',320,0.07,0.07)").Ok());
    ASSERT_TRUE(db.Execute("INSERT INTO FColor(Articul,Name) VALUES('101','Белый')").Ok());
    window = std::make_unique<vxqt::MainWindow>(*form, services);
    services.SetMainWindow(window.get(), form.get());
    window->resize(1280, 820);
    window->show();
    form->ShowOrderDatabase();
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    form.reset();
    fs::remove_all(root);
  }

  template <class W>
  static W* Named(const QWidget& parent, const char* name) {
    return parent.findChild<W*>(QString::fromUtf8(name));
  }
  static void DoubleClickRow(QTreeWidget& grid, int row) {
    QTreeWidgetItem* item = grid.topLevelItem(row);
    ASSERT_NE(item, nullptr);
    grid.setCurrentItem(item);
    // The press that selects the row refills the grid: the item is a new one.
    emit grid.itemDoubleClicked(grid.topLevelItem(row), 0);
  }
  std::int64_t ClientOfOrder() {
    return std::get<std::int64_t>(
        *form->DM->Db.QueryValue("SELECT IDClient FROM Zakaz WHERE IDZakaz=?", {std::stoll(form->OrderIdText)}));
  }

  fs::path root;
  vxqt::QtServices services;
  std::unique_ptr<TfmMain> form;
  std::unique_ptr<vxqt::MainWindow> window;
};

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

}  // namespace
