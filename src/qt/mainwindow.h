// The program's main window on screen.
#pragma once

#include <QMainWindow>

namespace vxqt {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace vxqt
