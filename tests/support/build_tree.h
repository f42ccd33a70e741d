// The programs as the build tree holds them: bin/ with share/tavrik/ beside
// it, where the build copies the program's data files.
#pragma once

#include <string>

#include "core/app_paths.h"

namespace tavrik::testing {

// The build tree's bin/ folder, with trailing separator.
std::string BuildTreeProgramDir();

// The paths a program in that folder uses, read from the process
// environment (which the test programs point at empty folders of their
// own, so only the folders beside the program hold data).
AppPaths BuildTreeAppPaths();

}  // namespace tavrik::testing
