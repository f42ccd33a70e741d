// Loading the open project's settings into the ProjectContext.
#pragma once

namespace tavrik {

struct AppState;

// Fills the placeholder-name list. Reports under "InitThingies".
void InitThingies(AppState& app);

// Fills app.Context from the project file (and the two switches from the
// application settings file), loads the custom tag table, and updates the
// main window's "Edit Config (TQA) file" entry and "Always on top" box.
// Requires ProjectDir and ProjectFilePath. Reports under "ReadINI".
void ReadINI(AppState& app);

}  // namespace tavrik
