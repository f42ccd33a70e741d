/*
 * Turns clicks on Create and View, with the modifier keys held, into generation, viewing or the
 * start of another program. Each command tests the key combinations in turn and returns at the
 * first that fits. Create passes on the result of the generation or program start, while View
 * reports problems to the user and returns nothing.
 */
#include "generator/site_commands.h"

#include "content/question_list.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/settings.h"
#include "generator/generation.h"
#include "generator/view_site.h"

namespace tavrik {

bool CreateCommand(AppState& app, KeyModifiers keys) {
  if (keys.None()) {
    // An empty Confirm/Create setting means the user is asked; any other value skips the question.
    // The setting is tested first, so no dialog opens when it is filled.
    if (ProjectString(app, "Confirm", "Create").empty() &&
        app.host.Ask("Create HTML from your entire FAQ?", "Create HTML?", Buttons::OKCancel) !=
            Answer::OK) {
      return false;
    }
    return MakeTemplateFAQ(app, ViewPrompt::Ask, GenerationScope::WholeSite);
  }
  if (keys.ShiftOnly()) {
    const FaqEntry* selected = app.SelectedEntry();
    // Only a held entry is refused here; having no entry selected does not stop the call to
    // MakeTemplateFAQ.
    if (selected && selected->IsHeld()) {
      app.host.ShowMessage("This question is on Hold.  Please remove the Hold, then try again.",
                           kProgramTitle);
      return false;
    }
    return MakeTemplateFAQ(app, ViewPrompt::Ask, GenerationScope::OnlyCurrent);
  }
  if (keys.CtrlOnly()) {
    const std::string program = ProjectString(app, "AltHTMLProcessor", "FullPathToExe");
    if (program.empty()) return false;
    return app.host.StartProgram(program, WindowMode::Normal);
  }
  if (keys.All()) {
    app.host.ShowMessage("STOP MASHING ON KEYS WHILE YOU CLICK STUFF!!!", kProgramTitle);
  }
  // Key combinations not handled above end here without a message.
  return false;
}

void ViewCommand(AppState& app, KeyModifiers keys) {
  if (keys.None()) {
    ViewMeNow(app, true, "");
    return;
  }
  if (!keys.ShiftOnly()) return;
  RunReported(app, "frmMAIN:cmdViewFAQ_MouseUp", [&] {
    const FaqEntry* selected = app.SelectedEntry();
    if (!selected || selected->ReferenceLine.empty()) return;
    // A heading or other special entry has no answer page of its own, so the view is the same as
    // without keys.
    if (!selected->IsQuestion()) {
      ViewMeNow(app, true, "");
      return;
    }
    const std::string page = AnswerPagePath(app, selected->ReferenceLine);
    // A reference line that names a place outside the project never got a
    // page; nothing there is opened.
    if (IsSafeAnswerName(selected->ReferenceLine) && FileExists(page)) {
      app.host.OpenDocument(page);
    } else {
      app.host.ShowMessage("Can't locate file: " + page, kProgramTitle);
    }
  });
}

}  // namespace tavrik
