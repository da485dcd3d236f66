// The firm edition switched on through the desktop's own services: its order
// tab, a texture and a colour chosen in its combos, and the catalogue dialog
// worked through its widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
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
#include "modal.h"
#include "startfolders.h"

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

  fs::path root;
  vxqt::QtServices services;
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

}  // namespace
