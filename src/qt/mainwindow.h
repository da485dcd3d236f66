// The program's main window on screen: the ribbon, the pages and the status
// bar of TfmMain, bound to the logic.
#pragma once

#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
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
  bool event(QEvent* event) override;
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
  // The screen's free room, and the most a window may take of it.
  QRect Available() const;
  QSize Room() const;
  // The least width: what the pages and the ribbon need, within the screen.
  void FollowLeastWidth();
  // Tab goes through the window in the order its parts stand.
  void FollowReadingOrder();
  void KeepPlace();
  // Puts the focus frame round the focused control of this window.
  void MarkFocus(QWidget* focused);

  TfmMain& form_;
  Binder binder_;
  RibbonWidget* ribbon_;
  QWidget* pages_;
  std::vector<QLabel*> statusPanels_;
  QLabel* note_ = nullptr;
  QTimer* noteTimer_ = nullptr;
  // The ring round the focused control, a child of the window itself.
  QPointer<QWidget> focusMark_;
  bool focusMarkPending_ = false;
  int shownNote_ = 0;
  bool shown_ = false;
  // Wheel turn not yet making a whole step.
  int wheelRest_ = 0;
  std::string translatedFile_;
  QTranslator* qtTranslator_ = nullptr;
};

}  // namespace vxqt
