#include "content/status_report.h"

#include <string>
#include <vector>

#include "content/numbering.h"
#include "content/project_files.h"
#include "content/question_list.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/date_time.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {
namespace {

constexpr const char* kReportName = "Q-REPORT.TXT";

struct Counts {
  int held = 0;
  int released = 0;
  int redo = 0;
  int none = 0;
  int other = 0;
};

// The legend and the column heads that open the entry lines.
std::vector<std::string> KeyLines() {
  return {
      "Key to HTML values:",
      "\tHeld\tThe entry is on hold; no HTML will be generated",
      "\t N/A \tHeading or other non-question entry",
      "\tNONE\tNo HTML has been generated yet from this entry",
      "\tREDO\tEntry has been edited since HTML was last generated - HTML is out of date",
      "\tOK\tHTML is up to date",
      "",
      "Answer file\tEdited\t\tHTML\tQuestion",
      "===========\t======\t\t====\t========",
  };
}

std::string EntryLine(AppState& app, std::size_t index, Counts& counts) {
  const FaqEntry& entry = app.List[index];
  if (!entry.IsQuestion()) {
    ++counts.other;
    return entry.ReferenceLine + "\tN/A\t\tN/A\t" + entry.ListText();
  }
  const std::optional<DateTime> edited = FileModified(AnswerFilePath(app, entry.ReferenceLine));
  if (!edited) throw AppError(ErrorNumber::FileNotFound);
  const PageStatus status = EntryPageStatus(app, index);
  switch (status) {
    case PageStatus::Held:
      ++counts.held;
      break;
    case PageStatus::None:
      ++counts.none;
      break;
    case PageStatus::Redo:
      ++counts.redo;
      break;
    case PageStatus::Ok:
    case PageStatus::NotApplicable:
      break;
  }
  if (status != PageStatus::Held) ++counts.released;
  return entry.ReferenceLine + ".TXT\t" + DefaultShortDate(*edited) + "\t\t" +
         PageStatusText(status) + entry.ListText();
}

// True when the template named by Templates/`key` is newer than the main
// page. Either file missing stops the report.
bool TemplateChanged(AppState& app, const char* key) {
  const std::string path = ResolveProjectFile(app, ProjectString(app, "Templates", key));
  const std::optional<int> order = CompareModified(path, app.Context.IndexPath);
  if (!order) throw AppError(ErrorNumber::FileNotFound);
  return *order > 0;
}

std::string TemplateLine(const char* label, bool changed) {
  return std::string(label) + "\t\t" +
         (changed ? "Changed since you last created HTML" : "Unchanged") + kCrLf;
}

}  // namespace

bool WriteStatusReport(AppState& app) {
  const std::string path = app.Context.FaqDir + kReportName;
  std::vector<std::string> lines = KeyLines();
  Counts counts;
  return RunReported(app, "frmMain:CmdAddQ_MouseDown", [&] {
    try {
      for (std::size_t i = 0; i < app.List.size(); ++i) lines.push_back(EntryLine(app, i, counts));

      const bool mainChanged = TemplateChanged(app, "Main");
      const bool answerChanged = TemplateChanged(app, "Answer");
      std::string text = TemplateLine("Main Template:", mainChanged) +
                         TemplateLine("Answer Template:", answerChanged);
      if (mainChanged || answerChanged) {
        text += std::string(" *** Please CREATE HTML for entire FAQ *** ") + kCrLf;
      }
      text += std::string(kCrLf) + "Summary:" + kCrLf;
      text += IntToText(counts.held) + "\tHeld questions" + kCrLf;
      text += IntToText(counts.released) + "\tReleased questions" + kCrLf;
      text += IntToText(counts.held + counts.released) + "\tTotal questions" + kCrLf + kCrLf;
      text += IntToText(counts.redo) + "\tQuestions whose HTML needs to be re-created" + kCrLf;
      text += IntToText(counts.none) + "\tQuestions for which HTML has never been generated" +
              kCrLf + kCrLf;
      text += IntToText(counts.other) + "\tHeadings, subheadings, etc." + kCrLf + kCrLf;
      text += JoinLines(lines);
      WriteTextFile(path, text, Durability::Fast);
    } catch (...) {
      // A report that stops on the way still leaves the lines made so far,
      // so the user can see which entry it stopped at.
      std::string partial;
      for (const std::string& line : lines) partial += line + kCrLf;
      try {
        WriteFileAtomic(path, partial, Durability::Fast);
      } catch (...) {
        // The first error is the one to report.
      }
      throw;
    }
    app.host.OpenInTextEditor(path);
  });
}

}  // namespace tavrik
