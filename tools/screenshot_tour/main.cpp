// tavrik-screenshot-tour: the windowed program, which takes the pictures of
// the documentation and ends.
//   tavrik-screenshot-tour OUTPUT_FOLDER [PROJECT]
#include <cstdio>
#include <vector>

#include <QString>
#include <QTimer>

#include "screenshot_tour.h"
#include "ui/gui_program.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tavrik-screenshot-tour OUTPUT_FOLDER [PROJECT]\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // The program sees its own name and the project, as tavrik would.
  std::vector<char*> programArgs{argv[0]};
  for (int i = 2; i < argc; ++i) programArgs.push_back(argv[i]);
  programArgs.push_back(nullptr);
  int programArgc = argc - 1;
  return tavrik::RunGuiProgram(programArgc, programArgs.data(),
                               [folder](tavrik::AppState& app, tavrik::frmBrindo& window) {
                                 QTimer::singleShot(500, &window, [&app, &window, folder] {
                                   tavrik::RunScreenshotTour(app, window, folder);
                                   window.close();
                                 });
                               });
}
