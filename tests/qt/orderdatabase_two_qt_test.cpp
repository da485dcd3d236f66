// The order database in the window against what else reaches the file: a
// room clicked shows its row as stored, a lock never empties the lists or
// swallows a command, the reference lists store only rows the program can
// use, and a second program's fields survive this one's writes. After each
// step the file is checked as SQLite itself sees it.
#include <spawn.h>
#include <sys/wait.h>

#include <QTabWidget>
#include <random>

#include "orderdatabase_window.h"

extern char** environ;

using namespace orderwindow;

namespace {

// The helper program, another process on the same file.
class OtherProcess {
 public:
  explicit OtherProcess(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> all = {VELARIX_DBOTHER};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
  }
  ~OtherProcess() {
    if (pid_ > 0) Wait();
    if (out_ >= 0) close(out_);
  }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;
  // The first line it says.
  std::string Line() {
    std::string line;
    char c = 0;
    while (read(out_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  int Wait() {
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

class TwoProgramsTest : public OrderDatabaseWindowTest {
 protected:
  // Statements run by the other program, to their end.
  void Other(const std::string& sql) {
    OtherProcess other({DatabaseFile().string(), "exec", sql});
    ASSERT_EQ(other.Wait(), 0) << sql;
  }
  // The file as SQLite sees it: whole, with no twin rows and no room
  // without its order.
  void ExpectSound() {
    EXPECT_EQ(Query("PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(Query("SELECT FIO, Adres FROM Client GROUP BY FIO, Adres HAVING count(*) > 1"), "");
    EXPECT_EQ(Query("SELECT IDFactura, IDColor FROM FacturaColor GROUP BY IDFactura, IDColor HAVING count(*) > 1"),
              "");
    EXPECT_EQ(Query("SELECT IDPotolok FROM Potolok WHERE IDZakaz NOT IN (SELECT IDZakaz FROM Zakaz)"), "");
  }
  void ClickRow(const char* grid, int row) {
    auto* tree = Named<QTreeWidget>(*window, grid);
    ASSERT_NE(tree, nullptr) << grid;
    ASSERT_LT(row, tree->topLevelItemCount()) << grid;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(row)).center());
    QApplication::processEvents();
  }
  int RowCount(const char* grid) { return Named<QTreeWidget>(*window, grid)->topLevelItemCount(); }
  // Typed and applied as the ribbon is used: Enter runs the edit's command.
  void TypeEnter(const char* name, const QString& text) {
    QLineEdit* edit = LineEdit(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  std::string Said() const { return orderwindow::Said(services.Messages); }
};

// --- a room clicked

// A room typed, another room clicked and the first clicked again: the room
// comes back as typed, and leaving it stores nothing emptier.
TEST_F(TwoProgramsTest, ARoomClickedIsShownAsItsRowHoldsItNow) {
  ClickButton("cxButton1");
  TypeInto("cxCBNamePotolok", "Кухня", false);
  ClickButton("cxBAddPotolok");
  ASSERT_EQ(RowCount("cxGrid2DBTableView1"), 2);
  ExpectSound();
  window->Ribbon()->Tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  TypeEnter("dxBECountPoints", "4");
  for (const char* length : {"400", "300", "400", "300"}) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, LineEdit("ELenLine"));
    QTest::keyClicks(focused, length);
    QTest::keyClick(focused, Qt::Key_Return);
    QApplication::processEvents();
  }
  window->Ribbon()->Tabs()->setCurrentIndex(0);
  QApplication::processEvents();
  TypeInto("dxBECommentClient", "позвонить до обеда", true);
  const std::string room = form->RoomIdText;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ClickRow("cxGrid2DBTableView1", 1);
    EXPECT_NE(form->RoomIdText, room);
    ExpectSound();
    EXPECT_EQ(Query("SELECT CountPoint, CommentClient, length(Lines) > 0 FROM Potolok WHERE IDPotolok=" + room),
              "4|позвонить до обеда|1\n");
    ClickRow("cxGrid2DBTableView1", 0);
    ASSERT_EQ(form->RoomIdText, room);
    EXPECT_EQ(form->CornerCount, 4);
    EXPECT_EQ(form->Lines->Count(), 4);
    EXPECT_EQ(LineEdit("dxBECommentClient")->text(), "позвонить до обеда");
  }
  EXPECT_TRUE(services.Messages.empty()) << Said();
}

// --- another program's lock

// A switch of order while another program holds the file: the lists keep
// what they showed and the open order stays open. "Новый заказ" answered
// "Нет" says why it could not make the order, and what was typed is
// stored once the lock ends.
TEST_F(TwoProgramsTest, ALockNeverEmptiesTheListsNorSwallowsACommand) {
  ClickButton("cxButton1");
  ClickButton("cxButton1");
  const std::string open = form->OrderIdText;
  ASSERT_EQ(RowCount("cxGrid1DBTableView1"), 2);
  OtherProgram other(DatabaseFile());
  other.Lock();
  ClickRow("cxGrid1DBTableView1", 1);
  ASSERT_EQ(services.Messages.size(), 1u) << Said();
  EXPECT_NE(services.Messages[0].find("занята другой программой"), std::string::npos) << Said();
  EXPECT_EQ(RowCount("cxGrid1DBTableView1"), 2);
  EXPECT_EQ(RowCount("cxGrid2DBTableView1"), 1);
  EXPECT_EQ(form->OrderIdText, open);

  services.Messages.clear();
  TypeInto("dxBEComment", "без запаха", true);
  services.Messages.clear();
  services.Answers = {vx::kIdNo};
  ClickButton("cxButton1");
  ASSERT_EQ(services.Messages.size(), 2u) << Said();
  EXPECT_EQ(services.Messages[0].rfind("Изменения помещения", 0), 0u) << Said();
  EXPECT_NE(services.Messages[1].find("занята другой программой"), std::string::npos) << Said();
  EXPECT_EQ(form->OrderIdText, open);
  EXPECT_EQ(RowCount("cxGrid1DBTableView1"), 2);
  other.Unlock();

  services.Messages.clear();
  ClickButton("cxButton1");
  EXPECT_TRUE(services.Messages.empty()) << Said();
  EXPECT_EQ(RowCount("cxGrid1DBTableView1"), 3);
  EXPECT_EQ(Query("SELECT CommentProizv FROM Potolok WHERE IDZakaz=" + open), "без запаха\n");
  ExpectSound();
}

// Started while another program writes one change after another for
// longer than one statement waits: the database opens all the same.
TEST_F(TwoProgramsTest, AProgramStartedWhileAnotherWritesOpensTheDatabase) {
  window.reset();
  form.reset();
  OtherProcess other({DatabaseFile().string(), "writes", "3000"});
  ASSERT_EQ(other.Line(), "held");
  Start();
  Show();
  EXPECT_TRUE(form->DatabaseOpen());
  EXPECT_TRUE(services.Messages.empty()) << Said();
  EXPECT_EQ(other.Wait(), 0);
  ExpectSound();
}

// --- the reference lists

// A texture with a name only is not stored (the catalogue could not lay a
// film out with it); completed, it is, and no load calls it faulty.
TEST_F(TwoProgramsTest, ATextureIsStoredOnlyWithAWidthAndStretch) {
  bool openAfterRefusal = false;
  WhileModal([&] { ClickButton("dxBBAllList"); },
             [&](QDialog& lists) {
               Named<QTabWidget>(lists, "cxPCList")->setCurrentIndex(TfmAllList::kTexturesPage);
               QApplication::processEvents();
               Named<QAbstractButton>(lists, "dxBarLargeButton1")->click();
               QApplication::processEvents();
               TypeKeys(Named<QLineEdit>(lists, "FacturaEName"), QString::fromUtf8("Сатин"));
               Named<QAbstractButton>(lists, "dxBarLargeButton4")->click();
               QApplication::processEvents();
               openAfterRefusal = lists.isVisible();
               for (const auto& [edit, text] :
                    {std::pair{"FacturaEWidth", "200"}, {"FacturaEKoefX", "0.05"}, {"FacturaEKoefY", "0.05"}})
                 TypeKeys(Named<QLineEdit>(lists, edit), QString::fromUtf8(text));
               Named<QAbstractButton>(lists, "dxBarLargeButton4")->click();
             });
  EXPECT_TRUE(openAfterRefusal);
  ASSERT_EQ(services.Messages.size(), 1u) << Said();
  EXPECT_NE(services.Messages[0].find("Сатин"), std::string::npos) << Said();
  EXPECT_EQ(Query("SELECT Name, Width, KoefX, KoefY FROM Factura ORDER BY IDFactura"),
            "Мат|320.0|0.07|0.07\nСатин|200.0|0.05|0.05\n");
  services.Messages.clear();
  form->ShowOrderDatabase();
  EXPECT_TRUE(services.Messages.empty()) << Said();
  ExpectSound();
}

// A colour typed on the colours page is offered by the texture's
// "Добавить" at once; a colour the texture has is offered no more.
TEST_F(TwoProgramsTest, TheColourPickerOffersEveryColourTypedAndNoneLinkedTwice) {
  std::vector<int> offered;
  WhileModal([&] { ClickButton("dxBBAllList"); },
             [&](QDialog& lists) {
               Named<QTabWidget>(lists, "cxPCList")->setCurrentIndex(TfmAllList::kTexturesPage);
               Named<QTabWidget>(lists, "cxPCFactura")->setCurrentIndex(TfmAllList::kColourListPage);
               QApplication::processEvents();
               Named<QAbstractButton>(lists, "dxBarLargeButton1")->click();
               QApplication::processEvents();
               TypeKeys(Named<QLineEdit>(lists, "FColorEArticul"), QString::fromUtf8("202"));
               TypeKeys(Named<QLineEdit>(lists, "FColorEName"), QString::fromUtf8("Чёрный"));
               Named<QTabWidget>(lists, "cxPCFactura")->setCurrentIndex(TfmAllList::kTextureListPage);
               QApplication::processEvents();
               for (int round = 0; round < 3; ++round) {
                 WhileModal([&] { Named<QAbstractButton>(lists, "cxBAddColorForFactura")->click(); },
                            [&](QDialog& picker) {
                              auto* grid = Named<QTreeWidget>(picker, "cxGrid5DBTableView1");
                              offered.push_back(grid->topLevelItemCount());
                              Named<QAbstractButton>(picker, grid->topLevelItemCount() ? "cxButton1" : "cxButton2")
                                  ->click();
                            });
                 ExpectSound();
               }
               Named<QAbstractButton>(lists, "dxBarLargeButton4")->click();
             });
  EXPECT_EQ(offered, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(Query("SELECT FColor.Articul FROM FacturaColor JOIN FColor USING (IDColor) ORDER BY IDFacCol"),
            "101\n202\n");
  EXPECT_TRUE(services.Messages.empty()) << Said();
}

// A client typed for the order and then replaced by one picked from the
// list leaves no row behind.
TEST_F(TwoProgramsTest, ATypedClientReplacedByAPickedOneLeavesNoRow) {
  ClickButton("cxButton1");
  TypeInto("dxBEClient", "Сидоров", true);
  TypeInto("dxBEAdress", "Садовая 3", true);
  ASSERT_EQ(Query("SELECT count(*) FROM Client"), "3\n");
  WhileModal([&] { form->dxBLBSelectClient.Click(); },
             [&](QDialog& dialog) { DoubleClickRow(*Named<QTreeWidget>(dialog, "ClientGrid"), 1); });
  EXPECT_EQ(ClientOfOrder(), 2);
  EXPECT_EQ(Query("SELECT FIO FROM Client ORDER BY IDClient"), "Иванов\nПетров\n");
  ExpectSound();
  EXPECT_TRUE(services.Messages.empty()) << Said();
}

// --- two programs on one order

// Each field changed by this program, the other one, both or neither; then
// the address typed here and the order left. A field this program did not
// touch keeps what the other stored; one it changed holds its value.
TEST_F(TwoProgramsTest, EachProgramKeepsTheFieldsItChanged) {
  const char* count = std::getenv("VELARIX_PROPERTY_COUNT");
  const int trials = count ? std::max(1, std::atoi(count)) : 6;
  std::mt19937 random(58);
  struct Field {
    const char* edit;
    const char* query;  // the column as stored, for the open order
    const char* update;  // the other program's write, "?" for the value
  };
  const Field fields[] = {
      {"dxBENumZakaz", "SELECT NumZakaz FROM Zakaz WHERE IDZakaz=%o",
       "UPDATE Zakaz SET NumZakaz='?' WHERE IDZakaz=%o"},
      {"dxBETelClient", "SELECT Tel FROM Client JOIN Zakaz USING (IDClient) WHERE IDZakaz=%o",
       "UPDATE Client SET Tel='?' WHERE IDClient=(SELECT IDClient FROM Zakaz WHERE IDZakaz=%o)"},
      {"dxBECommentClient", "SELECT CommentClient FROM Potolok WHERE IDZakaz=%o",
       "UPDATE Potolok SET CommentClient='?' WHERE IDZakaz=%o"},
      {"dxBEComment", "SELECT CommentProizv FROM Potolok WHERE IDZakaz=%o",
       "UPDATE Potolok SET CommentProizv='?' WHERE IDZakaz=%o"},
  };
  const auto fill = [](std::string text, const std::string& order, const std::string& value) {
    text.replace(text.find("%o"), 2, order);
    if (const std::size_t mark = text.find('?'); mark != std::string::npos) text.replace(mark, 1, value);
    return text;
  };
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE(trial);
    ClickButton("cxButton1");
    const std::string order = form->OrderIdText;
    const std::string t = std::to_string(trial);
    TypeInto("dxBEClient", QString::fromStdString("Клиент " + t), true);
    TypeInto("dxBEAdress", "Адрес 1", true);
    std::vector<std::string> expected;
    for (const Field& f : fields) {
      TypeInto(f.edit, QString::fromStdString(std::string(f.edit) + " " + t), true);
      expected.push_back(std::string(f.edit) + " " + t);
    }
    // The last of them left too: Tab does not leave the ribbon's last edit.
    LineEdit("cxCBNamePotolok")->setFocus();
    QApplication::processEvents();
    // Each field left is stored before the other program comes.
    for (std::size_t i = 0; i < std::size(fields); ++i)
      ASSERT_EQ(Query(fill(fields[i].query, order, "")), expected[i] + "\n") << fields[i].edit;
    ExpectSound();
    // 0 neither, 1 this program, 2 the other, 3 both (the other first).
    std::vector<int> who;
    for (std::size_t i = 0; i < std::size(fields); ++i) who.push_back(static_cast<int>(random() % 4));
    std::string others;
    for (std::size_t i = 0; i < std::size(fields); ++i)
      if (who[i] & 2) {
        expected[i] = "другая " + t;
        others += fill(fields[i].update, order, expected[i]) + ";";
      }
    if (!others.empty()) Other(others);
    for (std::size_t i = 0; i < std::size(fields); ++i)
      if (who[i] & 1) {
        expected[i] = "эта " + t;
        TypeInto(fields[i].edit, QString::fromStdString(expected[i]), true);
      }
    TypeInto("dxBEAdress", "Адрес 2", true);
    ClickButton("cxButton1");
    for (std::size_t i = 0; i < std::size(fields); ++i)
      EXPECT_EQ(Query(fill(fields[i].query, order, "")), expected[i] + "\n") << fields[i].edit << " " << who[i];
    EXPECT_EQ(Query("SELECT FIO, Adres FROM Client JOIN Zakaz USING (IDClient) WHERE IDZakaz=" + order),
              "Клиент " + t + "|Адрес 2\n");
    ExpectSound();
  }
  EXPECT_TRUE(services.Messages.empty()) << Said();
}

}  // namespace
