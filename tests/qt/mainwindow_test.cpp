#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "qt/mainwindow.h"

namespace {

TEST(MainWindow, OpensWithTitleAndClosesCleanly) {
  auto* window = new vxqt::MainWindow;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  EXPECT_EQ(window->windowTitle(), "Velarix");
  bool destroyed = false;
  QObject::connect(window, &QObject::destroyed, [&] { destroyed = true; });
  QTimer::singleShot(0, window, &QWidget::close);
  QTimer::singleShot(2000, qApp, &QCoreApplication::quit);  // a guard, not a measurement
  QObject::connect(window, &QObject::destroyed, qApp, &QCoreApplication::quit);
  QApplication::exec();
  EXPECT_TRUE(destroyed);
}

}  // namespace
