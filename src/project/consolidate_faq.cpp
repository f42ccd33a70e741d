/*
 * Joins the open project's entries and their answer files into one string and writes it as a
 * single text file in the FAQ folder. ConsolidateFAQ wraps ConsolidateProject, which first makes
 * sure that the target is not itself an answer file, then builds and writes the text under
 * RunReported with the windows disabled. ConsolidateFAQ then decides from the size and the editor
 * setting whether the file is to be opened. An empty optional is passed up whenever nothing was
 * written.
 */
#include "project/consolidate_faq.h"

#include "content/question_list.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {
namespace {

constexpr const char* kConsolidateProcedure = "ConsolidateFAQ";
constexpr const char* kRule = "=====================================";

std::string AnswerOf(const AppState& app, const FaqEntry& entry) {
  std::string answer;
  // A reference line that is no plain file name names nothing in the FAQ
  // folder, and gives an empty answer like a missing file.
  if (IsSafeAnswerName(entry.ReferenceLine)) {
    ReadWholeFile(AnswerFilePath(app, entry.ReferenceLine), answer);
  }
  return answer;
}

// The question whose answer file is the consolidated file, if any.
const FaqEntry* EntryOwning(const AppState& app, const std::string& name) {
  for (const FaqEntry& entry : app.List) {
    // Reference lines carry no extension, so .TXT is added before comparing, and case is ignored:
    // a question with the reference wholefaq owns WholeFAQ.TXT. Headings and commands are passed
    // over.
    if (entry.IsQuestion() && EqualsNoCase(entry.ReferenceLine + ".TXT", name)) return &entry;
  }
  return nullptr;
}

void RefuseOverAnswer(AppState& app, const FaqEntry& entry, const std::string& path) {
  app.host.ShowMessage("The consolidated FAQ is written to " + path +
                           ", which is the answer file of this entry:" + kCrLf + kCrLf +
                           entry.Text + kCrLf + entry.ReferenceLine + kCrLf + kCrLf +
                           "Tavrik has left that answer alone and written no file.",
                       kProgramTitle);
}

// The main and find windows are disabled, and the hourglass shown, while
// the file is written; they come back also when it fails.
class WindowsDisabled {
 public:
  // The find window's state is read before it is disabled, since the destructor puts back what it
  // was; the main window is simply enabled again.
  explicit WindowsDisabled(AppState& app)
      : app_(app),
        findVisible_(app.view->FindWindowVisible()),
        findEnabled_(app.view->FindWindowEnabled()) {
    app_.view->SetMainWindowState(true, false);
    app_.view->SetFindWindowState(findVisible_, false);
    app_.host.SetBusy(true);
    app_.host.PumpEvents();
  }
  ~WindowsDisabled() {
    app_.view->SetMainWindowState(true, true);
    app_.view->SetFindWindowState(findVisible_, findEnabled_);
    app_.host.SetBusy(false);
    app_.host.PumpEvents();
  }
  WindowsDisabled(const WindowsDisabled&) = delete;
  WindowsDisabled& operator=(const WindowsDisabled&) = delete;

 private:
  AppState& app_;
  bool findVisible_;
  bool findEnabled_;
};

}  // namespace

std::string WholeFaqText(const AppState& app, const EntryList& entries) {
  std::string text;
  for (const FaqEntry& entry : entries) {
    text += entry.Text + kCrLf;
    if (!entry.IsQuestion()) continue;
    text += std::string(kRule) + kCrLf + AnswerOf(app, entry) + kCrLf + kCrLf + kRule + kCrLf;
  }
  return text;
}

std::optional<Consolidated> ConsolidateProject(AppState& app) {
  if (const FaqEntry* owner = EntryOwning(app, kWholeFaqName)) {
    RefuseOverAnswer(app, *owner, app.Context.FaqDir + kWholeFaqName);
    return std::nullopt;
  }
  Consolidated done;
  const bool written = RunReported(app, kConsolidateProcedure, [&] {
    // The folder is opened before the windows are disabled, so a failure there never touches them.
    // When a later step throws, the destructor enables them again before the error is handled
    // outside this lambda.
    OutputFolder faq(app.Context.FaqDir);
    WindowsDisabled disabled(app);
    const std::string text = WholeFaqText(app, app.List);
    faq.Write(kWholeFaqName, text, Durability::Synced);
    // Set last, so it is filled only after the write has returned.
    done = {faq.PathOf(kWholeFaqName), text.size()};
  });
  if (!written) return std::nullopt;
  return done;
}

std::optional<ConsolidateOutcome> ConsolidateFAQ(AppState& app) {
  const std::optional<Consolidated> done = ConsolidateProject(app);
  if (!done) return std::nullopt;
  const bool editorSet = !ProjectString(app, "App", "HTMLEditor").empty();
  // With no external editor set, 63999 bytes still open and 64000 do not; with one set, the size
  // does not matter.
  if (editorSet || done->size < kOwnEditorLimit) return ConsolidateOutcome{done->path, true};
  app.host.ShowMessage("Your FAQ has been consolidated in " + app.Context.FaqDir + kWholeFaqName +
                           kCrLf + kCrLf + "It's too large to edit in Tavrik's own editor, though.",
                       kProgramTitle);
  return ConsolidateOutcome{done->path, false};
}

}  // namespace tavrik
