#include "ui/frm_settings.h"

namespace tavrik {

// Placeholder until the dialog is written.
bool ShowSettingsDialog(AppState&, QWidget*) { return false; }

}  // namespace tavrik
