// Pictures of the program's windows for its documentation: opens the main
// windows one after the other on the project the program opened and saves
// a PNG of each.
#pragma once

#include <QString>

namespace tavrik {

struct AppState;
class frmBrindo;

// Saves main-window.png, find-window.png, heading-dialog.png, editor.png,
// editor-preview.png, spelling-dialog.png and wizard-templates.png into the
// folder. Returns when every window is closed again.
void RunScreenshotTour(AppState& app, frmBrindo& window, const QString& folder);

}  // namespace tavrik
