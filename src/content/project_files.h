// Names of project files as the project file gives them.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

struct AppState;

// A template or side-file name from the project file: used as given (an
// absolute path, or relative to the current folder) when such a file
// exists, otherwise looked up in the project's FAQ folder.
std::string ResolveProjectFile(const AppState& app, std::string_view name);
// True when the name is found either way.
bool ProjectFileExists(const AppState& app, std::string_view name);

}  // namespace tavrik
