// The ribbon on screen: a row with the application menu, the tabs and the
// menus at its right, and below it the groups of the active tab.
#pragma once

#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/ribbon.h"
#include "qt/binder.h"

namespace vxqt {

class RibbonWidget : public QWidget {
  Q_OBJECT

 public:
  RibbonWidget(vx::Ribbon& ribbon, Binder& binder, QWidget* parent = nullptr);
  QTabBar* Tabs() const { return tabs_; }

 signals:
  // After any change of the ribbon's state, the document name included.
  void Changed();

 private:
  void FillApplicationMenu();
  void RefreshRecent();
  void Mirror();

  vx::Ribbon& ribbon_;
  Binder& binder_;
  QTabBar* tabs_;
  QStackedWidget* pages_;
  QToolButton* appButton_;
  QAction* recentHeader_ = nullptr;
  std::vector<QAction*> recentActions_;
  std::vector<std::string> shownRecent_;
};

}  // namespace vxqt
