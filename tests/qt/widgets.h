// Finding the widgets of a window the way a user does: by their text.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "startfolders.h"
#include "platform/scriptedservices.h"
#include "qt/mainwindow.h"

// The main window shown, with its folders in a folder of the test's own and
// its dialogs answered by the test.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshTestFolder("vx_qt_");
    form = CreateApplicationForms(services, StartFolders(root), {});
    window = std::make_unique<vxqt::MainWindow>(*form, services);
    window->show();
    QApplication::processEvents();
  }
  // A room typed through the logic and built; the widgets under test come after.
  void TypeRoom(int corners, std::initializer_list<std::pair<const char*, const char*>> lines) {
    form->dxBECountPoints.SetText(std::to_string(corners));
    form->dxBECountPoints.Exit();
    form->dxBBBuild.Click();
    for (const auto& [name, length] : lines) {
      form->ENameLine.SetText(name);
      form->ELenLine.SetText(length);
      form->cxBEditValueLine.Click();
    }
  }

  template <class W>
  W* Named(const char* name) const {
    W* w = window->findChild<W*>(name);
    if (!w) ADD_FAILURE() << "no widget " << name;
    return w;
  }

  // An item of a ribbon button's drop-down.
  void Pick(const char* button, const QString& item) {
    QMenu* menu = Named<QToolButton>(button)->menu();
    ASSERT_TRUE(menu);
    for (QAction* a : menu->actions()) {
      if (a->text() == item) {
        a->trigger();
        QApplication::processEvents();
        return;
      }
    }
    ADD_FAILURE() << "no item " << item.toStdString();
  }

  // What a user types over an editor's whole text.
  void Type(const char* editor, const QString& text) {
    QWidget* w = window->findChild<QWidget*>(editor);
    ASSERT_TRUE(w) << editor;
    if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
    QApplication::processEvents();
  }

  void TearDown() override {
    window.reset();
    form.reset();
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
  vx::ScriptedServices services;
  std::unique_ptr<TfmMain> form;
  std::unique_ptr<vxqt::MainWindow> window;
};

// A widget whose text is `text`; large buttons may break their caption over
// two lines.
template <class W>
W* FindByText(const QWidget& window, const QString& text) {
  for (W* w : window.findChildren<W*>()) {
    if (QString(w->text()).replace('\n', ' ') == text) return w;
  }
  return nullptr;
}

// The edit that a label with `label` stands beside.
inline QLineEdit* EditLabelled(const QWidget& window, const QString& label) {
  for (QLineEdit* e : window.findChildren<QLineEdit*>()) {
    QLabel* l = e->parentWidget() ? e->parentWidget()->findChild<QLabel*>() : nullptr;
    if (l && l->text() == label) return e;
  }
  return nullptr;
}
