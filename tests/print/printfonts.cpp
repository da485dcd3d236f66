#include "printfonts.h"

#include <map>

#include "platform/recordingcanvas.h"

#ifdef VELARIX_TEST_QT_FONTS
#include <QGuiApplication>

#include "qt/qtservices.h"
#endif

namespace printfonts {

std::shared_ptr<vx::Canvas> TextMeasure(int ppi) {
  static std::map<int, std::shared_ptr<vx::Canvas>> canvases;
  std::shared_ptr<vx::Canvas>& canvas = canvases[ppi];
  if (canvas) return canvas;
#ifdef VELARIX_TEST_QT_FONTS
  // Qt knows no font before an application exists; this one lives as long
  // as the tests, as the fonts it loads do.
  if (!QCoreApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velarix_test_print";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
  }
  canvas = vxqt::MakeMeasuringCanvas(ppi);
#else
  canvas = std::make_shared<vx::RecordingCanvas>(ppi);
#endif
  return canvas;
}

}  // namespace printfonts
