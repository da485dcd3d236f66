#include "qt/mainwindow.h"

namespace vxqt {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Velarix");
  resize(1200, 800);
}

}  // namespace vxqt
