// The windowed program from start to end: the application object, the host,
// the main window, start-up and the event loop.
#pragma once

#include <functional>

namespace tavrik {

struct AppState;
class frmBrindo;

// Runs the program with its command line; returns the exit status. A
// command line of --help or --version alone is answered on standard output
// with no application object made, so it needs no display.
// `whenShown`, when given, runs once the main window has first been shown
// (tools that drive the windows use it).
int RunGuiProgram(int& argc, char** argv,
                  const std::function<void(AppState&, frmBrindo&)>& whenShown = {});

}  // namespace tavrik
