// The Qt tests run without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  // A screenshot run may ask for a real display (xcb under Xvfb).
  setenv("QT_QPA_PLATFORM", "offscreen", std::getenv("VELARIX_SCREENSHOT") ? 0 : 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
