// The windowed program from start to end: the application object, the host,
// the main window, start-up and the event loop.
#pragma once

namespace tavrik {

// Runs the program with its command line; returns the exit status.
int RunGuiProgram(int& argc, char** argv);

}  // namespace tavrik
