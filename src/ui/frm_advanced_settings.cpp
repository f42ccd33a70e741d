#include "ui/frm_advanced_settings.h"

namespace tavrik {

void ShowAdvancedSettingsDialog(AppState& app, QWidget* owner) {
  (void)app;
  (void)owner;
}

}  // namespace tavrik
