// The firm edition switched on through the desktop's own services: its order
// tab, a texture and a colour chosen in its combos, and the catalogue dialog
// worked through its widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/mainform.h"
#include "basedraw/rooms.h"
#include "firm/catalogue.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"
#include "qt/ribbonwidget.h"
#include "messagelog.h"
#include "modal.h"
#include "platform/numbers.h"
#include "platform/textio.h"
#include "storage/sqlite.h"
#include "startfolders.h"
#include "widgets.h"

namespace fs = std::filesystem;

namespace {

class FirmWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_qt_firm_");
    fs::remove_all(root);
    form = CreateApplicationForms(services, StartFolders(root), {}, EditionSwitches{false, true});
    window = std::make_unique<vxqt::MainWindow>(*form, services);
    services.SetMainWindow(window.get(), form.get());
    window->show();
    QApplication::processEvents();
    // Keys go to the focused widget of the active window.
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    form.reset();
    fs::remove_all(root);
  }

  static void Click(QWidget& in, const char* name) {
    auto* b = in.findChild<QToolButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }
  static void Type(QWidget& in, const char* name, const QString& text) {
    auto* e = in.findChild<QLineEdit*>(name);
    ASSERT_NE(e, nullptr) << name;
    e->setText(text);
    emit e->textEdited(text);
  }
  static void Select(QWidget& in, const char* name, int row) {
    auto* list = in.findChild<QTreeWidget*>(name);
    ASSERT_NE(list, nullptr) << name;
    list->setCurrentItem(list->topLevelItem(row));
  }
  static QStringList Rows(QWidget& in, const char* name) {
    QStringList rows;
    auto* list = in.findChild<QTreeWidget*>(name);
    for (int i = 0; list && i < list->topLevelItemCount(); ++i) rows << list->topLevelItem(i)->text(0);
    return rows;
  }
  // A texture added through the editor.
  static void AddTexture(QDialog& catalogue, const QString& name, const QString& width) {
    WhileModal([&] { Click(catalogue, "BAddFactura"); },
               [&](QDialog& editor) {
                 Type(editor, "TName", name);
                 Type(editor, "EWidth", width);
                 Click(editor, "BSaveFactura");
               });
  }
  static void Choose(QComboBox& combo, int row) {
    combo.setCurrentIndex(row);
    emit combo.activated(row);
    QApplication::processEvents();
  }

  // Typed as a user types: the old text selected, the keys, then Enter.
  static void TypeKeys(QLineEdit* edit, const QString& keys, bool enter = true) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, keys);
    if (enter) QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  template <class W>
  W* Named(const QWidget& in, const char* name) const {
    W* w = in.findChild<W*>(name);
    if (!w) ADD_FAILURE() << "no widget " << name;
    return w;
  }
  // "Применить" on the base-drawing tab, the corner-count dialog answered by `act`.
  void Build(const std::function<void(QDialog&)>& act) {
    WhileModal([&] { QTest::mouseClick(Named<QToolButton>(*window, "dxBBBuild"), Qt::LeftButton); }, act);
    QApplication::processEvents();
  }

  fs::path root;
  MessageLogServices services;
  std::unique_ptr<TfmMain> form;
  std::unique_ptr<vxqt::MainWindow> window;
};

TEST_F(FirmWindowTest, TheFirmTabAndItsCatalogue) {
  auto* textures = window->findChild<QComboBox*>("CBFactura");
  auto* colours = window->findChild<QComboBox*>("CBColorFactura");
  ASSERT_NE(textures, nullptr);
  ASSERT_NE(colours, nullptr);
  EXPECT_TRUE(textures->isVisible());
  EXPECT_FALSE(window->findChild<QWidget*>("pnInfoColumns")->isVisible());

  WhileModal([&] { form->BBOpenListFactura.Click(); },
             [&](QDialog& catalogue) {
               EXPECT_EQ(catalogue.windowTitle(), "Справочник материалов");
               AddTexture(catalogue, "Мат", "320");
               AddTexture(catalogue, "Сатин", "150");
               AddTexture(catalogue, "Глянец", "200");
               EXPECT_EQ(Rows(catalogue, "LBFactura"), (QStringList{"Мат (320)", "Сатин (150)", "Глянец (200)"}));
               // The second moves up; the first is hidden.
               Select(catalogue, "LBFactura", 1);
               Click(catalogue, "cxBFactlUp");
               EXPECT_EQ(Rows(catalogue, "LBFactura"), (QStringList{"Сатин (150)", "Мат (320)", "Глянец (200)"}));
               Select(catalogue, "LBFactura", 2);
               Click(catalogue, "BDelFactura");
               EXPECT_EQ(Rows(catalogue, "LBFactura"), (QStringList{"Сатин (150)", "Мат (320)"}));
               // A colour for the texture chosen.
               Select(catalogue, "LBFactura", 1);
               WhileModal([&] { Click(catalogue, "BAddColor"); },
                          [&](QDialog& editor) {
                            Type(editor, "TENameColor", "Белый");
                            Click(editor, "cxButton2");
                          });
               EXPECT_EQ(Rows(catalogue, "LBColor"), (QStringList{"Белый"}));
               if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) catalogue.grab().save(QString::fromLocal8Bit(shot));
               Click(catalogue, "BOk");
             });

  ASSERT_EQ(textures->count(), 2);
  EXPECT_EQ(textures->itemText(1), "Мат");
  Choose(*textures, 1);
  ASSERT_TRUE(form->CurMaterial);
  EXPECT_EQ(form->CurMaterial->Name, "Мат");
  EXPECT_EQ(form->dxBEWidthPol.Text(), "320");
  ASSERT_EQ(colours->count(), 1);
  EXPECT_EQ(colours->currentText(), "Белый");
  ASSERT_TRUE(form->CurColor);
  EXPECT_EQ(form->CurColor->Name, "Белый");
  if (const char* shot = std::getenv("VELARIX_SCREENSHOT")) window->grab().save(QString::fromLocal8Bit(shot) + ".window.png");
}

// The first build after start-up: the count typed on the ribbon, the dialog
// accepted as it shows it. What the radius edits left in the ribbon's typing
// buffer is never taken for the last corner.
TEST_F(FirmWindowTest, TheDialogsLabelIsTheOneBuilt) {
  window->Ribbon()->Tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  auto* count = Named<QLineEdit>(*window, "dxBECountPoints");
  auto* word = Named<QLineEdit>(*window, "dxBEWord");
  // Enter applies the count as "Применить" does: the dialog, left here.
  WhileModal([&] { TypeKeys(count, "6"); }, [](QDialog& d) { d.reject(); });
  QApplication::processEvents();
  EXPECT_EQ(word->text(), "F");
  // Passing through the last-corner edit without typing changes nothing.
  QTest::mouseClick(word, Qt::LeftButton);
  QTest::mouseClick(count, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(word->text(), "F");
  EXPECT_EQ(count->text(), "6");

  Build([&](QDialog& d) {
    EXPECT_EQ(Named<QLineEdit>(d, "TEEndPoint")->text(), "F");
    EXPECT_EQ(Named<QLabel>(d, "LCountPoint")->text(), "6");
    QTest::mouseClick(Named<QToolButton>(d, "cxButton1"), Qt::LeftButton);
  });
  EXPECT_EQ(form->CornerCount, 6);
  EXPECT_EQ(form->Lines->Count(), 6);
  EXPECT_EQ(word->text(), "F");
}

// A last corner typed into the dialog: the count follows every key.
TEST_F(FirmWindowTest, TypingTheLastCornerCountsTheCorners) {
  window->Ribbon()->Tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  Build([&](QDialog& d) {
    auto* label = Named<QLineEdit>(d, "TEEndPoint");
    auto* shown = Named<QLabel>(d, "LCountPoint");
    TypeKeys(label, "h", false);
    EXPECT_EQ(label->text(), "H");
    EXPECT_EQ(shown->text(), "8");
    QTest::keyClick(label, Qt::Key_Backspace);
    EXPECT_EQ(shown->text(), "0");
    QTest::keyClicks(label, "b1");
    EXPECT_EQ(label->text(), "B1");
    EXPECT_EQ(shown->text(), "28");
    QTest::mouseClick(Named<QToolButton>(d, "cxButton1"), Qt::LeftButton);
  });
  EXPECT_EQ(form->CornerCount, 28);
  EXPECT_EQ(form->dxBEWord.Text(), "B1");
}

// A room typed in the firm window as in the plain one: the corner count and
// Enter, the dialog's label taken with Enter, then each length with Enter and
// the diagonals by name. Rectangles and L rooms of generated sizes; the room
// built encloses the area its corners give.
TEST_F(FirmWindowTest, ARoomTypedByItsCornerCountIsBuilt) {
  window->Ribbon()->Tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  auto* count = Named<QLineEdit>(*window, "dxBECountPoints");
  auto* name = Named<QLineEdit>(*window, "ENameLine");
  auto* length = Named<QLineEdit>(*window, "ELenLine");
  // Clockwise, y up, as the builder lays a room out.
  struct Room {
    std::vector<XY> corners;
    std::vector<std::pair<int, int>> diagonals;
  };
  std::mt19937 rng(62);
  std::uniform_real_distribution<double> size(150, 900);
  std::vector<Room> rooms;
  for (int i = 0; i < 3; ++i) {
    const double w = size(rng), h = size(rng);
    rooms.push_back({{{0, 0}, {0, h}, {w, h}, {w, 0}}, {{0, 2}}});
  }
  for (int i = 0; i < 2; ++i) {
    // The arm's width and depth are fractions of the whole, so the notch
    // is a real notch.
    const double w = size(rng), h = size(rng);
    const double wArm = w * std::uniform_real_distribution<double>(0.3, 0.7)(rng);
    const double hArm = h * std::uniform_real_distribution<double>(0.3, 0.7)(rng);
    rooms.push_back({{{0, 0}, {0, h}, {wArm, h}, {wArm, hArm}, {w, hArm}, {w, 0}},
                     {{0, 2}, {0, 3}, {0, 4}, {1, 3}, {2, 4}}});
  }

  for (std::size_t r = 0; r < rooms.size(); ++r) {
    SCOPED_TRACE("room " + std::to_string(r));
    const Room& room = rooms[r];
    const int n = static_cast<int>(room.corners.size());
    WhileModal([&] { TypeKeys(count, QString::number(n)); }, [&](QDialog& d) {
      // Enter on the count has opened the dialog; the desktop gives it the
      // keyboard, and Enter takes the label it shows.
      QApplication::setActiveWindow(&d);
      QApplication::processEvents();
      auto* label = Named<QLineEdit>(d, "TEEndPoint");
      EXPECT_EQ(label->text().toStdString(), CornerLabel(n));
      ASSERT_EQ(QApplication::focusWidget(), label);
      QTest::keyClick(label, Qt::Key_Return);
    });
    // The main window has the keyboard back once the dialog is gone.
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    ASSERT_EQ(form->CornerCount, n);

    services.Messages.clear();
    auto type = [&](QLineEdit* edit, const QString& keys) {
      ASSERT_EQ(QApplication::focusWidget(), edit);
      QTest::keyClicks(edit, keys);
      QTest::keyClick(edit, Qt::Key_Return);
      QApplication::processEvents();
    };
    auto typed = [](double cm) { return QString::number(cm, 'f', 2); };
    for (int i = 0; i < n; ++i) type(length, typed(Length(room.corners, i, (i + 1) % n)));
    for (const auto& [i, j] : room.diagonals) {
      type(name, QString::fromStdString(CornerLabel(i + 1) + CornerLabel(j + 1)));
      type(length, typed(Length(room.corners, i, j)));
    }
    EXPECT_TRUE(services.Messages.empty()) << services.Messages.front();
    ASSERT_TRUE(form->BaseBuilt);
    EXPECT_EQ(form->Lines->Count(), n + static_cast<int>(room.diagonals.size()));
    const double area = TrueArea(room.corners);
    EXPECT_NEAR(form->Area, area, area * 1e-4);
  }
}

// The harpoon buttons are radio buttons: a click on the ticked one keeps it
// ticked, another's click moves the tick and the ribbon's harpoon.
TEST_F(FirmWindowTest, HarpoonButtonsAreRadioButtons) {
  QRadioButton* buttons[4];
  for (int i = 0; i < 4; ++i) {
    buttons[i] = Named<QRadioButton>(*window, ("RBGarpun" + std::to_string(i + 1)).c_str());
    ASSERT_NE(buttons[i], nullptr);
    ASSERT_TRUE(buttons[i]->isVisible());
  }
  const auto ticked = [&](int only) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(buttons[i]->isChecked(), i == only) << i;
      EXPECT_EQ(form->HarpoonButton(i)->Checked(), i == only) << i;
    }
  };
  // On the button's circle: a stretched button takes no click beside its text.
  const auto click = [](QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
  ticked(1);
  click(buttons[1]);
  ticked(1);
  EXPECT_EQ(form->dxBCGarpun.ItemIndex(), 0);
  click(buttons[2]);
  ticked(2);
  EXPECT_EQ(form->dxBCGarpun.ItemIndex(), 2);
  click(buttons[2]);
  ticked(2);
  click(buttons[0]);
  ticked(0);
  EXPECT_EQ(form->dxBCGarpun.ItemIndex(), 1);
}

// An exchange file holding two textures of one name is refused as the
// editor refuses a second one, with the name said; the catalogue stays.
TEST_F(FirmWindowTest, AnImportWithTwoTexturesOfOneNameIsRefused) {
  const fs::path file = root / "Factura.fact";
  const std::vector<firm::FactTexture> textures = {{"1", "Мат MSD", 320, 0.07, 0.07, {"Белый"}},
                                                   {"2", "Сатин", 200, 0.05, 0.05, {}},
                                                   {"3", "Мат MSD", 150, 0.07, 0.07, {"Чёрный"}}};
  ASSERT_TRUE(vx::WriteFileAtomic(file, firm::WriteFactFile(textures)));
  services.Answers = {vx::kIdYes};
  services.FileAnswers = {file.string()};
  WhileModal([&] { form->BBOpenListFactura.Click(); },
             [&](QDialog& catalogue) {
               AddTexture(catalogue, "Глянец", "200");
               Click(catalogue, "cxBImport");
               EXPECT_EQ(Rows(catalogue, "LBFactura"), (QStringList{"Глянец (200)"}));
               Click(catalogue, "BOk");
             });
  ASSERT_EQ(services.Messages.size(), 2u);
  EXPECT_EQ(services.Messages[1], "В файле " + file.string() +
                                      " несколько фактур с одним названием:\n«Мат MSD»\n"
                                      "Названия в справочнике должны быть разными. Справочник не изменен.");
  auto* combo = window->findChild<QComboBox*>("CBFactura");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 1);
}

// Two textures of one name, as an earlier catalogue could hold them: a file
// saved with the second reopens with the second, its width and its colour.
TEST_F(FirmWindowTest, AFileReopensWithTheTextureItWasSavedWith) {
  auto& catalogue = *form->FirmCatalogue;
  ASSERT_TRUE(catalogue.AddTexture("Мат MSD", 320, 0.07, 0.07).Ok());
  ASSERT_TRUE(catalogue.AddTexture("Мат MSD", 150, 0.05, 0.05).Ok());
  CMaterialArray rows;
  ASSERT_TRUE(catalogue.LoadTextures(rows).Ok());
  ASSERT_EQ(rows.Count(), 2);
  const std::string first = rows.GetMaterial(0)->ID;
  const std::string second = rows.GetMaterial(1)->ID;
  ASSERT_TRUE(catalogue.AddColour(first, "Белый").Ok());
  ASSERT_TRUE(catalogue.AddColour(second, "Чёрный").Ok());
  form->LoadFirmTextures();

  const fs::path source = root / "Кухня.vx";
  fs::copy_file(std::string(VELARIX_TEST_DATA_DIR) + "/storage/full.vx", source);
  QAction* open = FindByText<QAction>(*window, "Открыть");
  QAction* saveAs = FindByText<QAction>(*window, "Сохранить как...");
  ASSERT_TRUE(open && saveAs);
  services.FileAnswers = {source.string()};
  open->trigger();
  QApplication::processEvents();
  auto* textures = Named<QComboBox>(*window, "CBFactura");
  auto* colours = Named<QComboBox>(*window, "CBColorFactura");
  ASSERT_TRUE(textures && colours);
  Choose(*textures, 1);
  ASSERT_EQ(colours->currentText(), "Чёрный");
  const fs::path saved = root / "Кухня 2.vx";
  services.FileAnswers = {saved.string()};
  saveAs->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(fs::exists(saved));

  Choose(*textures, 0);
  services.Answers = {vx::kIdNo};
  services.FileAnswers = {saved.string()};
  open->trigger();
  QApplication::processEvents();
  EXPECT_EQ(textures->currentIndex(), 1);
  ASSERT_TRUE(form->CurMaterial);
  EXPECT_EQ(form->CurMaterial->ID, second);
  EXPECT_EQ(form->CurMaterial->Width, 150);
  EXPECT_EQ(colours->count(), 1);
  EXPECT_EQ(colours->currentText(), "Чёрный");
  ASSERT_TRUE(form->CurColor);
  EXPECT_EQ(form->CurColor->Name, "Чёрный");
}

// --- the import held to the editor's rules

// The editor's rules, written out here: a name with something besides
// blanks and no other texture's, a roll over 0 and at most ten metres,
// coefficients from 0.01 to 0.5; colours named, none twice in a texture.
bool EditorTakes(const std::vector<firm::FactTexture>& textures) {
  const auto trimmed = [](std::string t) {
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  };
  std::vector<std::string> names;
  for (const firm::FactTexture& t : textures) {
    const std::string name = trimmed(t.Name);
    if (name.empty() || std::count(names.begin(), names.end(), name)) return false;
    names.push_back(name);
    if (!(t.Width > 0 && t.Width <= 1000)) return false;
    for (double k : {t.KoefX, t.KoefY})
      if (!(k >= 0.01 && k <= 0.5)) return false;
    std::vector<std::string> colours;
    for (const std::string& c : t.Colours) {
      if (trimmed(c).empty() || std::count(colours.begin(), colours.end(), trimmed(c))) return false;
      colours.push_back(trimmed(c));
    }
  }
  return true;
}

// The catalogue as its file holds it: each visible texture with its
// visible colours, in order.
std::string CatalogueRows(const fs::path& file) {
  vx::storage::Database db;
  EXPECT_TRUE(db.Open(file.string()).Ok());
  std::string out;
  auto integrity = db.Prepare("PRAGMA integrity_check");
  EXPECT_TRUE(integrity.Next());
  EXPECT_EQ(integrity.Text(0), "ok");
  auto t = db.Prepare("SELECT IDFactura, Name, Width, KoefX, KoefY FROM Factura WHERE Visible=1 ORDER BY NumberPP");
  while (t.Next()) {
    out += t.Text(1) + "|" + vx::FormatFloat(t.Double(2)) + "|" + vx::FormatFloat(t.Double(3)) + "|" +
           vx::FormatFloat(t.Double(4)) + ":";
    auto c = db.Prepare("SELECT Name FROM FacturaColor WHERE Visible=1 AND IDFactura=? ORDER BY NumberPP");
    c.BindInt(1, t.Int(0));
    while (c.Next()) out += " " + c.Text(0);
    out += "\n";
  }
  return out;
}

std::string Expected(const std::vector<firm::FactTexture>& textures) {
  std::string out;
  for (const firm::FactTexture& t : textures) {
    out += t.Name + "|" + vx::FormatFloat(t.Width) + "|" + vx::FormatFloat(t.KoefX) + "|" + vx::FormatFloat(t.KoefY) +
           ":";
    for (const std::string& c : t.Colours) out += " " + c;
    out += "\n";
  }
  return out;
}

// Files with what the editor refuses, each beside a good texture: refused
// with the texture named, and the catalogue as it was.
TEST_F(FirmWindowTest, AnImportTheEditorWouldRefuseKeepsTheCatalogue) {
  const firm::FactTexture good{"1", "Мат", 320, 0.07, 0.07, {"Белый"}};
  struct Case {
    const char* what;
    firm::FactTexture texture;
    bool dropWidth = false;
  };
  const Case cases[] = {
      {"a blank name", {"2", "  ", 200, 0.05, 0.05, {}}},
      {"a missing width", {"2", "Сатин", 200, 0.05, 0.05, {}}, true},
      {"a width of 0", {"2", "Сатин", 0, 0.05, 0.05, {}}},
      {"a stretch of 0.9", {"2", "Сатин", 200, 0.9, 0.05, {}}},
      {"a blank colour", {"2", "Сатин", 200, 0.05, 0.05, {"Белый", ""}}},
      {"a repeated colour", {"2", "Сатин", 200, 0.05, 0.05, {"Белый", "Белый"}}},
  };
  const fs::path catalogueFile = fs::path(form->PathSettings) / firm::kCatalogueFileName;
  std::string before;
  WhileModal([&] { form->BBOpenListFactura.Click(); },
             [&](QDialog& catalogue) {
               AddTexture(catalogue, "Глянец", "200");
               before = CatalogueRows(catalogueFile);
               for (const Case& c : cases) {
                 SCOPED_TRACE(c.what);
                 const fs::path file = root / "bad.fact";
                 std::string bytes = firm::WriteFactFile({good, c.texture});
                 if (c.dropWidth) {
                   const std::size_t at = bytes.rfind("Width=");
                   bytes.erase(at, bytes.find('\n', at) + 1 - at);
                 }
                 ASSERT_TRUE(vx::WriteFileAtomic(file, bytes));
                 services.Messages.clear();
                 services.Answers = {vx::kIdYes};
                 services.FileAnswers = {file.string()};
                 Click(catalogue, "cxBImport");
                 ASSERT_EQ(services.Messages.size(), 2u);
                 EXPECT_EQ(services.Messages[1].rfind("Справочник фактур из файла " + file.string() + " не принят:", 0),
                           0u)
                     << services.Messages[1];
                 const std::string named = c.texture.Name == "  " ? "«»" : "«" + c.texture.Name + "»";
                 EXPECT_NE(services.Messages[1].find(named), std::string::npos)
                     << services.Messages[1];
                 EXPECT_EQ(CatalogueRows(catalogueFile), before);
                 EXPECT_EQ(Rows(catalogue, "LBFactura"), (QStringList{"Глянец (200)"}));
               }
               Click(catalogue, "BOk");
             });
  EXPECT_EQ(window->findChild<QComboBox*>("CBFactura")->count(), 1);
}

// Generated catalogues: an import is taken exactly when the editor would
// take every texture and colour of it, and then the catalogue is the file's.
TEST_F(FirmWindowTest, AnImportIsTakenExactlyWhenTheEditorWouldTakeIt) {
  const char* count = std::getenv("VELARIX_PROPERTY_COUNT");
  const int trials = count ? std::max(1, std::atoi(count)) : 24;
  std::mt19937 random(5807);
  const auto pick = [&](const auto& pool) { return pool[random() % std::size(pool)]; };
  const std::string names[] = {"Мат", "Сатин", "Глянец", "", " ", "Мат"};
  const double widths[] = {130, 320, 1000, 0.5, 0, -5, 1000.5};
  const double koefs[] = {0.05, 0.07, 0.01, 0.5, 0, 0.005, 0.9};
  const std::string colours[] = {"Белый", "Чёрный", "Бежевый", "", "Белый"};
  const fs::path catalogueFile = fs::path(form->PathSettings) / firm::kCatalogueFileName;
  const fs::path file = root / "generated.fact";
  int taken = 0;
  WhileModal([&] { form->BBOpenListFactura.Click(); },
             [&](QDialog& catalogue) {
               for (int trial = 0; trial < trials; ++trial) {
                 SCOPED_TRACE(trial);
                 std::vector<firm::FactTexture> textures(1 + random() % 3);
                 for (firm::FactTexture& t : textures) {
                   t.Name = pick(names);
                   // Most values good, so that whole files are taken as well.
                   t.Width = random() % 3 ? 200 : pick(widths);
                   t.KoefX = random() % 3 ? 0.05 : pick(koefs);
                   t.KoefY = random() % 3 ? 0.06 : pick(koefs);
                   for (int c = random() % 3; c > 0; --c) t.Colours.push_back(pick(colours));
                 }
                 const bool takes = EditorTakes(textures);
                 const std::string before = CatalogueRows(catalogueFile);
                 ASSERT_TRUE(vx::WriteFileAtomic(file, firm::WriteFactFile(textures)));
                 services.Answers = {vx::kIdYes};
                 services.FileAnswers = {file.string()};
                 Click(catalogue, "cxBImport");
                 EXPECT_EQ(CatalogueRows(catalogueFile), takes ? Expected(textures) : before);
                 taken += takes;
               }
               Click(catalogue, "BOk");
             });
  // Both kinds of file were met.
  EXPECT_GT(taken, 0);
  EXPECT_LT(taken, trials);
  // What was taken loads without a word.
  services.Messages.clear();
  form->LoadFirmTextures();
  EXPECT_TRUE(services.Messages.empty()) << services.Messages.front();
}

// --- the panel's date

// Days typed into the panel's "Дата": taken exactly when the calendar has
// them, and then the order date is the same day; anything else keeps both
// dates and says why in the status bar, as plain text.
TEST_F(FirmWindowTest, ThePanelsDateTakesOnlyDaysOfTheCalendar) {
  auto* date = Named<QLineEdit>(*window, "DEDateZakaz");
  ASSERT_NE(date, nullptr);
  auto* note = Named<QLabel>(*window, "StatusNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->textFormat(), Qt::PlainText);
  const auto daysIn = [](int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
  };
  std::vector<std::pair<std::string, std::string>> typed = {
      {"31.02.2026", ""}, {"завтра", ""}, {"<b>1</b>", ""}, {"29.02.2024", "29.02.2024"},
      {"29.02.2100", ""}, {"1.2.2026", "01.02.2026"}, {"00.01.2026", ""}, {"15.13.2026", ""}};
  std::mt19937 random(1058);
  for (int i = 0; i < 24; ++i) {
    const int day = 1 + random() % 31, month = 1 + random() % 12, year = 1999 + random() % 203;
    char text[16], shown[16];
    std::snprintf(text, sizeof text, "%d.%d.%d", day, month, year);
    std::snprintf(shown, sizeof shown, "%02d.%02d.%04d", day, month, year);
    typed.emplace_back(text, day <= daysIn(month, year) ? shown : "");
  }
  for (const auto& [text, day] : typed) {
    SCOPED_TRACE(text);
    const std::string was = form->dxDateZakaz.Text();
    // Each character a key of its own, Cyrillic as well, then Enter.
    date->setFocus();
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : QString::fromStdString(text))
      QTest::sendKeyEvent(QTest::Click, date, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(date, Qt::Key_Return);
    QApplication::processEvents();
    if (day.empty()) {
      EXPECT_EQ(form->DEDateZakaz.Text(), was);
      EXPECT_EQ(form->dxDateZakaz.Text(), was);
      EXPECT_EQ(note->text().toStdString(),
                "Дата " + text + " не принята: введите существующую дату в виде ДД.ММ.ГГГГ или ДД.ММ.ГГ");
    } else {
      EXPECT_EQ(form->DEDateZakaz.Text(), day);
      EXPECT_EQ(form->dxDateZakaz.Text(), day);
    }
    EXPECT_EQ(date->text().toStdString(), form->DEDateZakaz.Text());
  }
}

}  // namespace
