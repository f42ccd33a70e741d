#include "ui/gui_program.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QGuiApplication>

#include "content/startup.h"
#include "core/app_state.h"
#include "core/version.h"
#include "publish/curl_transfer.h"
#include "ui/gui_arguments.h"
#include "ui/main_window.h"
#include "ui/program_icon.h"
#include "ui/qt_host.h"
#include "ui/single_instance.h"

namespace tavrik {

int RunGuiProgram(int& argc, char** argv,
                  const std::function<void(AppState&, frmBrindo&)>& whenShown) {
  // --help and --version are answered before Qt looks for a display.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const std::optional<GuiOptionCommand> option = GuiOptionOf(args)) {
    return RunGuiOption(*option, ProgramVersion(), std::cout);
  }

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
