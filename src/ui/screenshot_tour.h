// Pictures of the program's windows for its documentation: with
// TAVRIK_SCREENSHOT_DIR set, the program opens its main windows one after
// the other on the project it opened, saves a PNG of each and ends.
#pragma once

#include <QString>

namespace tavrik {

struct AppState;
class frmBrindo;

// The folder named by TAVRIK_SCREENSHOT_DIR; empty when it is not set.
QString ScreenshotFolder();

// Saves main-window.png, find-window.png, heading-dialog.png and
// editor.png into the folder. Returns when every window is closed again.
void RunScreenshotTour(AppState& app, frmBrindo& window, const QString& folder);

}  // namespace tavrik
