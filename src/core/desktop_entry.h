// Desktop entries (the .desktop files of installed programs): finding one by
// its id and the command line its Exec key gives for opening a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_paths.h"

namespace tavrik {

// The path of the desktop entry with that id ("org.gnome.TextEditor.desktop")
// in $XDG_DATA_HOME/applications or one of $XDG_DATA_DIRS/applications;
// nothing when none has it.
std::optional<std::string> FindDesktopEntry(std::string_view id, const AppPaths::EnvReader& getenv);

// The program and arguments that open `filePath` with the entry whose file
// content is `desktopFile`: the Exec key of its [Desktop Entry] group, split
// into words, with %f %F %u %U standing for the file, "%%" for "%" and the
// other field codes dropped. The file is appended when Exec names no field
// for it. Nothing when there is no usable Exec key, or the program needs a
// terminal.
std::optional<std::vector<std::string>> DesktopEntryCommand(std::string_view desktopFile,
                                                            const std::string& filePath);

}  // namespace tavrik
