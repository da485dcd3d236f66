// The Qt tests run without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
  // A screenshot run may ask for a real display (xcb under Xvfb); a test that
  // needs a screen of another size runs itself again on one (offscreen with
  // its options).
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool keep = std::getenv("VELARIX_SCREENSHOT") || (platform && std::string_view(platform).starts_with("offscreen:"));
  setenv("QT_QPA_PLATFORM", "offscreen", keep ? 0 : 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
