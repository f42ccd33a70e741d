/*
 * Shows a short notice as a beep or a message box, reading the project's setting afresh each time.
 */
#include "core/notify.h"

#include "core/app_state.h"
#include "core/settings.h"

namespace tavrik {

void Notify(AppState& app, std::string_view message) {
  if (ProjectString(app, "App", "NotifyBeepOnly") == "YES") {
    app.host.Beep();
    return;
  }
  app.host.ShowMessage(std::string(message), kProgramTitle);
}

}  // namespace tavrik
