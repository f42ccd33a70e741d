/*
 * Has the host open a named page, or the main page when none is named, after an optional question
 * about outdated pages. A file that is not there leads to a message instead, and all of it runs
 * inside RunReported.
 */
#include "generator/view_site.h"

#include "content/numbering.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/text.h"

namespace tavrik {

void ViewMeNow(AppState& app, bool warnOutdated, const std::string& page) {
  RunReported(app, "frmMAIN:ViewMeNow", [&] {
    // The out-of-date check runs only when the caller wants the warning.
    if (warnOutdated && IsSiteOutdated(app)) {
      const Answer answer = app.host.Ask(
          "FAQ contents or settings have changed, so your FAQ HTML may be out of date." +
              std::string(kCrLf) +
              "Click OK to view anyway or click CANCEL then click &Create to bring your FAQ HTML "
              "up to date.",
          "Outdated HTML!", Buttons::OKCancel);
      if (answer != Answer::OK) return;
    }
    if (!page.empty()) {
      if (FileExists(page)) {
        app.host.OpenDocument(page);
      } else {
        app.host.ShowMessage(page + " not found.  Re-generate it, then try again.", kProgramTitle);
      }
      // A named page never falls back to the main page, even when it is missing.
      return;
    }
    const std::string& index = app.Context.IndexPath;
    if (FileExists(index)) {
      app.host.OpenDocument(index);
    } else {
      app.host.ShowMessage(
          "FAQ index file: " + index + " not found.  Click &Create to generate it, then try again.",
          kProgramTitle);
    }
  });
}

}  // namespace tavrik
