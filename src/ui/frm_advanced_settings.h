// The advanced settings dialog (frmAdvancedSettings): the answer page extension, the preferred
// editor and the project's external program buttons.
#pragma once

class QWidget;

namespace tavrik {

struct AppState;

// Shows the window modally over `owner` and returns when it has closed.
void ShowAdvancedSettingsDialog(AppState& app, QWidget* owner);

}  // namespace tavrik
