// The program's main window on screen: the ribbon, the pages and the status
// bar of TfmMain, bound to the logic.
#pragma once

#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QTranslator>
#include <vector>

#include "app/mainform.h"
#include "qt/binder.h"
#include "qt/ribbonwidget.h"

namespace vxqt {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(TfmMain& form, vx::Services& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  RibbonWidget* Ribbon() const { return ribbon_; }
  QWidget* Pages() const { return pages_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // The window sees its keys before the focused control does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Ctrl+Z and Ctrl+Y (Ctrl+Shift+Z) on the drawing, unless the focused
  // edit takes back its own typing; true when taken.
  bool HistoryKey(QWidget* focused, QKeyEvent* key);
  void MirrorForm();
  void MirrorStatus();
  void FollowLanguage();
  // The first size fits the screen; a kept place is used while it still fits.
  void PlaceOnScreen();
  void KeepPlace();

  TfmMain& form_;
  Binder binder_;
  RibbonWidget* ribbon_;
  QWidget* pages_;
  std::vector<QLabel*> statusPanels_;
  QLabel* note_ = nullptr;
  QTimer* noteTimer_ = nullptr;
  int shownNote_ = 0;
  bool shown_ = false;
  // Wheel turn not yet making a whole step.
  int wheelRest_ = 0;
  std::string translatedFile_;
  QTranslator* qtTranslator_ = nullptr;
};

}  // namespace vxqt
