#include <QApplication>

#include "qt/mainwindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velarix");
  vxqt::MainWindow window;
  window.show();
  return QApplication::exec();
}
