// Making a folder a new FAQ project and opening it. A new project never
// replaces a file: where any file it would write is already there, nothing
// is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

struct AppState;

// The files a new project in `folder` is made of, in the order they are
// written: the project file, then the starter files of its FAQ folder.
std::vector<std::string> NewProjectFiles(std::string_view folder);

// Those of NewProjectFiles that something is already there for (a file, a
// folder or a link, in any letter case), as they are spelled on disk.
std::vector<std::string> ExistingNewProjectFiles(std::string_view folder);

// Makes `folder` (created when missing) a new project with the default files
// and opens it. Refused with a message: the file-system root, and a folder
// where any of NewProjectFiles is already there (the message lists them).
// Errors are reported under "MakeNewFAQ". True when the project is open.
bool MakeNewProject(AppState& app, std::string_view folder);

}  // namespace tavrik
