#include "ui/gui_program.h"

#include <string>

#include <QApplication>
#include <QGuiApplication>

#include "content/startup.h"
#include "core/app_state.h"
#include "publish/curl_transfer.h"
#include "ui/main_window.h"
#include "ui/program_icon.h"
#include "ui/qt_host.h"
#include "ui/single_instance.h"

namespace tavrik {

int RunGuiProgram(int& argc, char** argv,
                  const std::function<void(AppState&, frmBrindo&)>& whenShown) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tavrik");
  QGuiApplication::setDesktopFileName(kDesktopFileName);
  QApplication::setWindowIcon(ProgramIcon());
  // The program ends with its main window, whatever else is open then.
  QApplication::setQuitOnLastWindowClosed(false);

  QtHost host;
  AppState app(host, AppPaths::ForThisProcess());
  frmBrindo window(app);
  window.SetTransferFactory(MakeTransfer);
  host.SetOwner(&window);
  QObject::connect(&window, &frmBrindo::closed, &application, &QCoreApplication::quit,
                   Qt::QueuedConnection);

  // The program takes its whole command line as one path, spaces and all.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }

  SingleInstance instances;
  instances.OnHandOver(
      [&window](const std::string& projectFile) { window.TakeHandOver(projectFile); });
  const StartupOutcome outcome = Main(app, instances, commandLine);
  if (outcome == StartupOutcome::Exit) return 0;
  window.ShowAfterStartup(outcome);

  if (whenShown) whenShown(app, window);
  return application.exec();
}

}  // namespace tavrik
