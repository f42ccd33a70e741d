/*
 * Runs the search-and-replace rules over the answer files as one reported command. The rules path
 * is looked up first, so without a rules file no window is touched. The windows are then disabled,
 * and a local guard object restores them when the command's body is left.
 */
#include "generator/search_replace_all.h"

#include "content/entry_operations.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "generator/search_replace_file.h"

namespace tavrik {

void SearchAndReplaceAll(AppState& app) {
  RunReported(app, "frmMAIN:mnuSearchReplaceAll_Click", [&] {
    const auto rules = SearchReplaceFilePath(app);
    if (!rules) return;
    MainView& view = *app.view;
    // Read before anything is disabled, because the guard has to give back the find window's
    // earlier state, which may have been hidden or disabled already.
    const bool findVisible = view.FindWindowVisible();
    const bool findEnabled = view.FindWindowEnabled();
    view.SetMainWindowState(true, false);
    view.SetFindWindowState(findVisible, false);
    app.host.SetBusy(true);
    app.host.PumpEvents();
    // The windows come back also when a file cannot be written.
    struct GiveBack {
      AppState& app;
      bool findVisible;
      bool findEnabled;
      ~GiveBack() {
        app.view->SetMainWindowState(true, true);
        app.view->SetFindWindowState(findVisible, findEnabled);
        app.host.SetBusy(false);
        app.host.PumpEvents();
      }
    } giveBack{app, findVisible, findEnabled};
    RewriteAnswerFiles(
        app, [&](const std::string& text) { return ApplySearchReplaceFile(text, *rules); });
  });
}

}  // namespace tavrik
