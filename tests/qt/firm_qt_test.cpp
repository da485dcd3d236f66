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
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "firm/catalogue.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"
#include "qt/ribbonwidget.h"
#include "messagelog.h"
#include "modal.h"
#include "platform/textio.h"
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

}  // namespace
