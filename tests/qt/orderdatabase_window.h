// The main window with the order database switched on in code, on a
// fresh file, and what its tests share: typing as the user types, the rows a
// query gives, another program's connection.
#pragma once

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
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/mainform.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"
#include "qt/ribbonwidget.h"
#include "messagelog.h"
#include "modal.h"
#include "startfolders.h"
#include "storage/orderdatabase.h"
#include "storage/reflists.h"
#include "widgets.h"

namespace fs = std::filesystem;

namespace orderwindow {

// Every row a query gives, its columns joined by "|", one row a line.
inline std::string Rows(vx::storage::Database& db, const std::string& sql) {
  std::string out;
  auto st = db.Prepare(sql);
  while (st.Next()) {
    for (int c = 0; c < st.ColumnCount(); ++c) out += (c ? "|" : "") + st.Text(c);
    out += "\n";
  }
  EXPECT_TRUE(st.Status().Ok()) << sql << ": " << st.Status().Message;
  return out;
}

// Every message shown, for a failure's report.
inline std::string Said(const std::vector<std::string>& messages) {
  std::string all;
  for (const std::string& m : messages) all += m + "\n--\n";
  return all;
}

// Each character as a key of its own, Cyrillic as well.
inline void TypeKeys(QWidget* widget, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Another program's connection to the order database.
class OtherProgram {
 public:
  explicit OtherProgram(const fs::path& file) { EXPECT_TRUE(db.Open(file.string()).Ok()); }
  void Lock() { ASSERT_TRUE(db.Execute("BEGIN EXCLUSIVE").Ok()); }
  void Unlock() { ASSERT_TRUE(db.Execute("ROLLBACK").Ok()); }
  vx::storage::Database db;
};

class OrderDatabaseWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_qt_orders_");
    Start();
    ASSERT_TRUE(form->DatabaseOpen());
    auto& db = form->DM->Db;
    ASSERT_TRUE(db.Execute("INSERT INTO Client(FIO,Adres,Tel) VALUES('Иванов','Тверская 1','123'),"
                           "('Петров','Арбат 2','456')")
                    .Ok());
    ASSERT_TRUE(db.Execute("INSERT INTO Factura(Name,Width,KoefX,KoefY) VALUES('Мат',320,0.07,0.07)").Ok());
    ASSERT_TRUE(db.Execute("INSERT INTO FColor(Articul,Name) VALUES('101','Белый')").Ok());
    Show();
  }
  void TearDown() override {
    window.reset();
    form.reset();
    fs::remove_all(root);
  }
  void Start() { form = CreateApplicationForms(services, StartFolders(root), {}, {true, false}); }
  void Show() {
    window = std::make_unique<vxqt::MainWindow>(*form, services);
    services.SetMainWindow(window.get(), form.get());
    window->resize(1280, 820);
    window->show();
    form->ShowOrderDatabase();
    QApplication::processEvents();
    // Keys and Tab go to the focused widget of the active window.
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
  }
  // The program closed as the user closes it, and started again.
  void Restart() {
    window->close();
    QApplication::processEvents();
    window.reset();
    form.reset();
    Start();
    Show();
  }
  fs::path DatabaseFile() const { return vx::PlatformPaths::UnderRoot(root).DataDir / kOrderDatabaseFile; }

  QLineEdit* LineEdit(const char* name) {
    auto* w = Named<QWidget>(*window, name);
    EXPECT_NE(w, nullptr) << name;
    if (!w) return nullptr;
    return qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w) : w->findChild<QLineEdit*>();
  }
  // Typed over what the field holds; left with Tab when `leave`.
  void TypeInto(const char* name, const QString& text, bool leave) {
    QLineEdit* edit = LineEdit(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    QApplication::processEvents();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(edit, text);
    if (leave) QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
  }
  void ClickButton(const char* name) {
    auto* button = Named<QAbstractButton>(*window, name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
    QApplication::processEvents();
  }
  std::string Query(const std::string& sql) { return Rows(form->DM->Db, sql); }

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
  MessageLogServices services;
  std::unique_ptr<TfmMain> form;
  std::unique_ptr<vxqt::MainWindow> window;
};

}  // namespace orderwindow
