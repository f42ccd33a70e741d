/*
 * Loads the question list file into app.List, writes it back, and builds the paths of an entry's
 * answer file and page from its reference line. Loading leaves ListIndex at -1; selecting an entry
 * and calling CountQuestions are left to the caller, as OpenProject does.
 */
#include "content/question_list.h"

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/text.h"

namespace tavrik {

void QfileToList(AppState& app) {
  app.List.clear();
  app.ListIndex = -1;
  RunReported(app, "QfileToList", [&] {
    bool complete = true;
    app.List = ParseQuestionList(ReadFileBytes(app.Context.QuestionListPath), complete);
    // Thrown only after the assignment, so the complete entries stay in app.List.
    if (!complete) throw AppError(ErrorNumber::InputPastEnd);
  });
  // Outside the reported block, so the view also learns of a list left empty or short by a failed
  // load.
  app.view->ListChanged();
}

void WriteQuestionList(AppState& app) {
  WriteFileAtomic(app.Context.QuestionListPath, SerializeQuestionList(app.List),
                  Durability::Synced);
}

bool QfileFromList(AppState& app) {
  return RunReported(app, "QfileFromList", [&] { WriteQuestionList(app); });
}

void CountQuestions(AppState& app) {
  app.HeldQuestionCount = 0;
  app.ReleasedQuestionCount = 0;
  for (const auto& e : app.List) {
    if (!e.IsQuestion()) continue;
    if (e.IsHeld()) {
      ++app.HeldQuestionCount;
    } else {
      ++app.ReleasedQuestionCount;
    }
  }
}

bool IsSafeAnswerName(std::string_view referenceLine) {
  if (referenceLine.empty() || referenceLine == "." || referenceLine == "..") return false;
  // A NUL would end the name early in system calls.
  return referenceLine.find_first_of("/\\") == std::string_view::npos &&
         referenceLine.find('\0') == std::string_view::npos;
}

std::string AnswerFilePath(const AppState& app, std::string_view referenceLine) {
  return app.Context.FaqDir + std::string(referenceLine) + ".TXT";
}

std::string AnswerPagePath(const AppState& app, std::string_view referenceLine) {
  return app.Context.HtmlDir + std::string(referenceLine) + "." + app.Context.AnswerExt;
}

std::string ReadAnswer(std::string_view path) { return JoinLines(ReadLines(path)); }

}  // namespace tavrik
