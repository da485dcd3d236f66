/*
 * Starts the Qt program. It passes the command-line arguments that follow the program's own name
 * to the logic's start-up, binds the main window to the form that start-up returns, and runs the
 * event loop. Once Services is set, Application sends every event delivery through GuardedCall, so
 * an exception thrown in any handler is caught there.
 */
#include <QApplication>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "platform/paths.h"
#include "qt/mainwindow.h"
#include "qt/qtservices.h"

namespace {

// An exception that escapes an event handler is shown and the program goes
// on.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  // While this is null, events pass straight through, both before the services exist and after the
  // loop ends.
  vx::Services* Services = nullptr;

  bool notify(QObject* receiver, QEvent* event) override {
    bool result = false;
    if (!Services) return QApplication::notify(receiver, event);
    // If the call throws, result keeps its false.
    vx::GuardedCall(*Services, [&] { result = QApplication::notify(receiver, event); });
    return result;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  Application app(argc, argv);
  QApplication::setApplicationName("Velarix");
  QApplication::setApplicationDisplayName("Velarix");

  std::vector<std::string> args;
  for (const QString& arg : QApplication::arguments().mid(1)) args.push_back(arg.toStdString());

  vxqt::QtServices services;
  app.Services = &services;
  std::unique_ptr<TfmMain> form;
  // GuardedCall gives false when start-up threw, and the program then exits with 1.
  if (!vx::GuardedCall(services, [&] {
        form = CreateApplicationForms(services, vx::PlatformPaths::FromEnvironment(std::getenv), args);
      })) {
    return 1;
  }
  // The start-up already said why (no usable producer settings).
  if (form->Terminated) return 1;
  vxqt::MainWindow window(*form, services);
  // This must come before show, because ShowForm tells the main form from other forms by the form
  // passed here.
  services.SetMainWindow(&window, form.get());
  window.show();
  const int code = QApplication::exec();
  // Cleared before the locals unwind, because services is destroyed before app.
  app.Services = nullptr;
  return code;
}
