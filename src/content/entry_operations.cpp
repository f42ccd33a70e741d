/*
 * Carries out the entry commands on app.List and the answer files that its reference lines name. A
 * command first checks the selection through SelectedEntry, and the editing, moving, deleting and
 * replacing work then runs inside RunReported under its own procedure name. Moving and deleting
 * follow one order: change the list in memory, set ListIndex, tell the view, write the list file,
 * mark the site outdated. Editing and labelling share SetCurrentAnswer, which must accept a
 * reference line before CurrentAnswerPath may be used.
 */
#include "content/entry_operations.h"

#include <utility>

#include "content/numbering.h"
#include "content/question_list.h"
#include "content/startup.h"
#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/notify.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {

namespace {

// An empty list passes this test, since the first entry needs no insertion point.
bool NothingSelectedInNonEmptyList(const AppState& app) {
  return app.SelectedEntry() == nullptr && !app.List.empty();
}

// Swaps entries a and b (b = a +/- 1), writes the list and selects b.
bool SwapWithNeighbour(AppState& app, int a, int b, const char* procedure) {
  bool changed = false;
  RunReported(app, procedure, [&] {
    std::swap(app.List[static_cast<std::size_t>(a)], app.List[static_cast<std::size_t>(b)]);
    // Set before the list file is written, so the result tells whether the list in memory changed,
    // even if a later step fails.
    changed = true;
    app.ListIndex = b;
    app.view->ListChanged();
    WriteQuestionList(app);
    MarkSiteOutdated(app);
  });
  return changed;
}

// Turns a failed removal into an exception, so that DeleteEntry stops before it takes the entry
// out of the list.
void RemoveOrFail(const std::string& path) {
  if (!RemoveFile(path)) throw AppError(ErrorNumber::PathFileAccess);
}

}  // namespace

bool BeginAddQuestion(AppState& app) {
  if (NothingSelectedInNonEmptyList(app)) {
    app.host.ShowMessage(
        "Click any existing question in the list to choose an insertion point for your new FAQ.",
        kProgramTitle);
    return false;
  }
  app.EditMode = EditMode::NewFaq;
  return true;
}

bool BeginAddSpecial(AppState& app, EditMode mode) {
  if (NothingSelectedInNonEmptyList(app)) return false;
  app.EditMode = mode;
  return true;
}

EditTarget BeginEditSelection(AppState& app, AnswerEdit& edit) {
  EditTarget target = EditTarget::Nothing;
  RunReported(app, kEditSelectionProc, [&] {
    const FaqEntry* entry = app.SelectedEntry();
    const std::string reference = entry ? entry->ReferenceLine : std::string();
    if (!reference.empty() && reference[0] == '@') {
      app.EditMode = EditMode::EditCommand;
      target = EditTarget::CommandDialog;
      return;
    }
    // Without a selection the reference is empty and is turned down here, which is why entry can
    // be used below without a null test.
    if (!SetCurrentAnswer(app, reference)) return;
    if (!FileExists(app.CurrentAnswerPath)) return;

    edit = AnswerEdit{};
    // The answer is read before EditMode is set: if reading throws, the mode stays as it was and
    // the target remains Nothing.
    edit.answer = ReadAnswer(app.CurrentAnswerPath);
    app.EditMode = EditMode::EditFaq;
    edit.answerFile = reference;
    edit.question = entry->Text;
    // A leading "*" in the list marks a question on hold. The editor gets it as a flag, so "*How?"
    // becomes "How?" with hold true.
    if (!edit.question.empty() && edit.question[0] == '*') {
      edit.question.erase(0, 1);
      edit.hold = true;
    }
    target = EditTarget::AnswerEditor;
  });
  return target;
}

bool MoveUp(AppState& app) {
  const int a = app.SelectedEntry() ? app.ListIndex : -1;
  if (a <= 0) return false;
  return SwapWithNeighbour(app, a, a - 1, kMoveUpProc);
}

bool MoveDown(AppState& app) {
  const int a = app.SelectedEntry() ? app.ListIndex : -1;
  // The size is made an int before 1 is subtracted; an unsigned size of 0 would wrap to a huge
  // number. In a list of three, index 2 is the last and cannot move.
  if (a < 0 || a >= static_cast<int>(app.List.size()) - 1) return false;
  return SwapWithNeighbour(app, a, a + 1, kMoveDownProc);
}

bool DeleteEntry(AppState& app) {
  const FaqEntry* selected = app.SelectedEntry();
  if (!selected) return false;
  const int a = app.ListIndex;
  // A copy, because erasing from the list would leave the selected pointer and the reference line
  // taken from it dangling.
  const FaqEntry entry = *selected;
  bool removed = false;
  RunReported(app, kDeleteProc, [&] {
    if (app.host.Ask(std::string("You are about to delete this item:") + kCrLf + kCrLf +
                         entry.ListText() + kCrLf + kCrLf +
                         "Click OK to delete or click Cancel if you don't want to delete it.",
                     "OK to DELETE?", Buttons::OKCancel) != Answer::OK) {
      return;
    }
    const std::string& r = entry.ReferenceLine;
    // Only a plain file name may lead to files: "../x" or "/etc/x" would
    // make the delete reach outside the project's folders.
    if (IsSafeAnswerName(r)) {
      const std::string answerPath = AnswerFilePath(app, r);
      // The second question is asked only when the file exists and the setting isn't "1".
      // Answering No keeps the answer file, but the generated page and the list entry still go.
      if (FileExists(answerPath) &&
          (ProjectString(app, "APP", "DelAnswerFiles") == "1" ||
           app.host.Ask("OK to delete " + answerPath, "Delete Answer file?", Buttons::YesNo) ==
               Answer::Yes)) {
        RemoveOrFail(answerPath);
      }
      const std::string pagePath = AnswerPagePath(app, r);
      if (FileExists(pagePath)) RemoveOrFail(pagePath);
    }

    // Files go first, so when a removal throws, the entry stays in the list and the delete can be
    // tried again.
    app.List.erase(app.List.begin() + a);
    removed = true;
    const int size = static_cast<int>(app.List.size());
    // The selection stays at the same position, now the following entry, or moves to the new last
    // one. Deleting index 2 of three selects 1; deleting the only entry gives -1, no selection.
    app.ListIndex = a < size ? a : size - 1;
    app.view->ListChanged();
    WriteQuestionList(app);
    MarkSiteOutdated(app);
    CountQuestions(app);
    SetMainCaption(app);
  });
  return removed;
}

std::vector<std::string> AnswerFilesToRewrite(const AppState& app) {
  std::vector<std::string> paths;
  for (const std::string& name : ListFolder(app.Context.FaqDir, "FAQ*.TXT")) {
    // The name is joined on directly, so FaqDir has to end with a path separator.
    paths.push_back(app.Context.FaqDir + name);
  }
  return paths;
}

int RewriteAnswerFiles(AppState& app,
                       const std::function<std::string(const std::string&)>& rewrite) {
  int written = 0;
  for (const std::string& path : AnswerFilesToRewrite(app)) {
    std::string text;
    bool readable = false;
    try {
      readable = ReadWholeFile(path, text);
    } catch (const AppError&) {
      readable = false;
    }
    if (!readable) continue;
    // Every readable file is written back, even when rewrite changed nothing. A failed write ends
    // the loop, and files before it keep their new text.
    WriteTextFile(path, rewrite(text));
    ++written;
  }
  return written;
}

void ReplaceInAnswers(AppState& app) {
  if (app.FindText.empty()) return;
  const bool done = RunReported(app, kReplaceInAnswersProc, [&] {
    const std::string find = app.FindText;
    const std::string replacement = app.ReplaceText;
    const bool matchCase = app.MatchCase;
    RewriteAnswerFiles(app, [&](const std::string& text) {
      return ReplaceEach(text, find, replacement, matchCase);
    });
  });
  if (done) Notify(app, "Done");
}

bool SetCurrentAnswer(AppState& app, std::string_view referenceLine) {
  // The name is set even when the reference line is then refused, so after false the name and the
  // path may belong to different entries.
  app.CurrentAnswerName = std::string(referenceLine);
  // A reference line such as "../notes" would have the editor read and
  // later overwrite a file outside the FAQ folder.
  if (!IsSafeAnswerName(referenceLine)) return false;
  app.CurrentAnswerPath = AnswerFilePath(app, referenceLine);
  return true;
}

std::optional<std::string> AnswerLabelForSelection(AppState& app) {
  const FaqEntry* entry = app.SelectedEntry();
  if (!entry || entry->ReferenceLine.empty()) return std::nullopt;
  const std::string& r = entry->ReferenceLine;
  if (r[0] == '@') return std::string();
  if (!SetCurrentAnswer(app, r)) return std::nullopt;
  if (!FileExists(app.CurrentAnswerPath)) return std::nullopt;
  return r;
}

}  // namespace tavrik
