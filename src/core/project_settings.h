// Loading the open project's settings into the ProjectContext.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

struct AppState;

// The HTML folder that an IO/HTMLDir value gives, with trailing separator:
// "HTML" of the project folder when the value is empty, the value itself
// when it is an absolute path, else the value inside the project folder.
std::string HtmlFolderOf(std::string_view projectDir, std::string_view htmlDirSetting);

// Fills the placeholder-name list. Reports under "InitThingies".
void InitThingies(AppState& app);

// Fills app.Context from the project file (and the two switches from the
// application settings file), loads the custom tag table, and updates the
// main window's "Edit Config (TQA) file" entry and "Always on top" box.
// Requires ProjectDir and ProjectFilePath. Reports under "ReadINI".
void ReadINI(AppState& app);

}  // namespace tavrik
