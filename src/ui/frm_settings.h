// The settings dialog (frmSettings): the project's title, appearance, main
// page and upload account.
#pragma once

class QWidget;

namespace tavrik {

struct AppState;

// Shows the dialog modally over `owner` (which takes no input meanwhile) and
// returns when it has closed: true when the settings were saved.
bool ShowSettingsDialog(AppState& app, QWidget* owner);

}  // namespace tavrik
