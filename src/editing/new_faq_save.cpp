#include "editing/new_faq_save.h"

#include <algorithm>

#include "content/numbering.h"
#include "content/question_list.h"
#include "content/startup.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/edit_mode.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {

namespace {

// An answer name with folders in it (typed into the answer-file box, or made
// from an odd AnswerFileBaseName) would write outside the FAQ folder.
void ShowUnsafeName(AppState& app, const std::string& name) {
  app.host.ShowMessage("The answer file name " + name + " is not a plain file name." + kCrLf +
                           "Answer file names may not contain folders. Nothing was saved.",
                       kProgramTitle);
}

}  // namespace

bool CheckQuestionGiven(AppState& app, const std::string& question) {
  if (app.EditMode != EditMode::NewFaq && app.EditMode != EditMode::EditFaq) return true;
  if (!question.empty()) return true;
  app.host.ShowMessage(kQuestionMissingText, kProgramTitle);
  return false;
}

std::string CleanQuestion(std::string question) {
  ReplaceAll(question, kCrLf, " ", true);
  ReplaceAll(question, "  ", " ", true);
  return question;
}

SaveResult NewFAQSave(AppState& app, NewFaqBoxes& boxes) {
  SaveResult result = SaveResult::Saved;
  const bool completed = RunReported(app, "frmNewFAQ:NewFAQSave", [&] {
    int p = app.ListIndex;
    boxes.Question = CleanQuestion(boxes.Question);
    const std::string stored = boxes.Hold ? "*" + boxes.Question : boxes.Question;

    if (app.EditMode == EditMode::NewFaq) {
      std::string name = boxes.AnswerFile;
      if (name.empty()) {
        const auto number = GetNextFAQName(app);
        // Without a number there is no name that could not clash with an
        // existing answer; GetNextFAQName has said why.
        if (!number) {
          result = SaveResult::Refused;
          return;
        }
        name = app.Context.AnswerFileBaseName + *number;
        boxes.AnswerFile = name;
      }
      const bool writesAnswer = !StartsWith(name, "@");
      if (writesAnswer && !IsSafeAnswerName(name)) {
        ShowUnsafeName(app, name);
        result = SaveResult::Refused;
        return;
      }
      if (p < 0) p = 0;
      p = std::min(p, static_cast<int>(app.List.size()));
      app.List.insert(app.List.begin() + p, FaqEntry{stored, name});
      // From here on this window edits the new entry, so that a save which
      // fails below and is tried again updates it instead of adding it twice.
      app.EditMode = EditMode::EditFaq;
      app.ListIndex = p;
      app.view->ListChanged();
      WriteQuestionList(app);
      if (writesAnswer) WriteTextFile(AnswerFilePath(app, name), boxes.Answer);
    } else if (app.EditMode == EditMode::EditFaq) {
      if (p < 0 || p >= static_cast<int>(app.List.size()))
        throw AppError(ErrorNumber::SubscriptOutOfRange);
      FaqEntry& entry = app.List[p];
      if (!IsSafeAnswerName(entry.ReferenceLine)) {
        ShowUnsafeName(app, entry.ReferenceLine);
        result = SaveResult::Refused;
        return;
      }
      // An answer saved again keeps its text exactly as it stands.
      WriteFileAtomic(AnswerFilePath(app, entry.ReferenceLine), boxes.Answer + kCrLf,
                      Durability::Synced);
      entry.Text = stored;
      app.view->ListChanged();
      WriteQuestionList(app);
    } else if (app.EditMode == EditMode::EditAny) {
      WriteTextFile(app.EditAnyPath, boxes.Answer);
    }

    MarkSiteOutdated(app);
    app.ListIndex = p < static_cast<int>(app.List.size()) ? p : -1;
    app.view->SelectionChanged();
    WriteProjectSetting(app, "Editor", "LastHTMLTag", IntToText(boxes.TagIndex));
    boxes.SaveEnabled = false;
    CountQuestions(app);
    SetMainCaption(app);
  });
  return completed ? result : SaveResult::Failed;
}

}  // namespace tavrik
