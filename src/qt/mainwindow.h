// The program's main window on screen: the ribbon, the pages and the status
// bar of TfmMain, bound to the logic.
#pragma once

#include <QLabel>
#include <QMainWindow>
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
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // The window sees its keys before the focused control does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MirrorForm();
  void MirrorStatus();

  TfmMain& form_;
  Binder binder_;
  RibbonWidget* ribbon_;
  QWidget* pages_;
  std::vector<QLabel*> statusPanels_;
  bool shown_ = false;
};

}  // namespace vxqt
