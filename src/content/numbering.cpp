#include "content/numbering.h"

#include "content/question_list.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/text_lines.h"

namespace tavrik {

std::optional<std::string> GetNextFAQName(AppState& app) {
  try {
    const int n = ProjectInteger(app, "IO", "HighFAQNum");
    const std::string t = std::to_string(n);
    std::string result = t;
    if (!EqualsNoCase(ProjectString(app, "ReallyArcaneStuff", "PadAnswerFileNumbers"), "NO") &&
        t.size() < 5) {
      result = std::string(5 - t.size(), '0') + t;
    }
    // The counter is 16 bits wide; a name is never handed out twice, so an
    // exhausted counter is an error rather than a wrap-around.
    if (n >= 32767) throw AppError(ErrorNumber::Overflow);
    // Written through the raw cache so that a failed write stops the
    // allocation: a counter that did not advance would repeat the name.
    app.ini.Write(app.Context.ProjectFilePath, "IO", "HighFAQNum", std::to_string(n + 1));
    return result;
  } catch (...) {
    ReportErrorWithoutDescription(app, "GetNextFAQName", CurrentExceptionAsAppError());
    return std::nullopt;
  }
}

bool UpdateRayQandA(AppState& app) {
  if (!FileExists(app.Context.QuestionListPath)) {
    app.host.ShowMessage("Missing file: " + app.Context.QuestionListPath + kCrLf +
                             "Can't continue to create web pages without this file.",
                         kProgramTitle);
    return false;
  }
  return RunReported(app, "UpdateRayQandA", [&] {
    app.QuestionTable.clear();
    // The lines are walked in the file's bytes rather than copied out, so
    // that a list of millions of empty lines costs no more than its bytes.
    const std::string bytes = ReadFileBytes(app.Context.QuestionListPath);
    std::string_view question;
    bool haveQuestion = false;
    ForEachLine(bytes, [&](std::string_view line) {
      if (line.empty() || line[0] == ';') return;
      if (!haveQuestion) {
        question = line;
      } else if (line[0] != '@') {
        app.QuestionTable.push_back({std::string(question), std::string(line)});
      }
      haveQuestion = !haveQuestion;
    });
  });
}

void MarkSiteOutdated(AppState& app) { WriteProjectSetting(app, "APP", "OldHTML", "1"); }

bool IsSiteOutdated(AppState& app) { return ProjectString(app, "App", "OldHTML") == "1"; }

PageStatus EntryPageStatus(AppState& app, std::size_t listIndex) {
  const FaqEntry& e = app.List.at(listIndex);
  if (!e.IsQuestion()) return PageStatus::NotApplicable;
  if (e.IsHeld()) return PageStatus::Held;
  const std::string page = AnswerPagePath(app, e.ReferenceLine);
  if (!FileExists(page)) return PageStatus::None;
  auto order = CompareModified(page, AnswerFilePath(app, e.ReferenceLine));
  if (!order) throw AppError(ErrorNumber::FileNotFound);
  return *order < 0 ? PageStatus::Redo : PageStatus::Ok;
}

const char* PageStatusText(PageStatus status) {
  switch (status) {
    case PageStatus::Held:
      return "held";
    case PageStatus::None:
      return "NONE";
    case PageStatus::Redo:
      return "REDO";
    case PageStatus::Ok:
      return "OK";
    case PageStatus::NotApplicable:
      return "N/A";
  }
  return "";
}

}  // namespace tavrik
