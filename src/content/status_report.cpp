#include "content/status_report.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "content/numbering.h"
#include "content/project_files.h"
#include "content/question_list.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/date_time.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/paths.h"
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
  const std::string answer = AnswerFilePath(app, entry.ReferenceLine);
  const std::optional<DateTime> edited = FileModified(answer);
  if (!edited) throw ErrnoError(ENOENT, answer);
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
// page, and when no main page has been made yet: either way the whole site
// wants creating. A missing template stops the report.
bool TemplateChanged(AppState& app, const char* key) {
  const std::string path = ResolveProjectFile(app, ProjectString(app, "Templates", key));
  if (!FileExists(path)) throw ErrnoError(ENOENT, path);
  const std::optional<int> order = CompareModified(path, app.Context.IndexPath);
  return !order || *order > 0;
}

// The path as written, without "." and ".." steps, spelled as on disk.
std::string Normal(const std::string& path) {
  return std::filesystem::path(ResolvePath(path)).lexically_normal().string();
}

// Whether an answer file could be the report's own file: its name, the last
// part of the reference line with ".TXT", is the report's. Only those are
// worth the look at the disk that comparing whole paths takes, which a list
// of millions of entries could not afford.
bool NamedLikeReport(const FaqEntry& entry) {
  const std::string& ref = entry.ReferenceLine;
  const std::size_t slash = ref.find_last_of(kPathSeparator);
  const std::string name = (slash == std::string::npos ? ref : ref.substr(slash + 1)) + ".TXT";
  return EqualsNoCase(name, kReportName);
}

// The question whose answer file is the report's own file, if any.
const FaqEntry* EntryOwningReport(const AppState& app, const std::string& reportPath) {
  const std::string report = Normal(reportPath);
  for (const FaqEntry& entry : app.List) {
    if (!entry.IsQuestion() || !NamedLikeReport(entry)) continue;
    if (EqualsNoCase(Normal(AnswerFilePath(app, entry.ReferenceLine)), report)) return &entry;
  }
  return nullptr;
}

void RefuseReportOverAnswer(AppState& app, const FaqEntry& entry, const std::string& reportPath) {
  app.host.ShowMessage("The status report is written to " + reportPath +
                           ", which is the answer file of this entry:" + kCrLf + kCrLf +
                           entry.Text + kCrLf + entry.ReferenceLine + kCrLf + kCrLf +
                           "Tavrik has left that answer alone and written no report.",
                       kProgramTitle);
}

// Writes the report as a generated file: a link planted at its name is
// replaced, never written through.
void WriteReport(const AppState& app, const std::string& text) {
  OutputFolder faq(app.Context.FaqDir);
  struct stat st {};
  if (::lstat(faq.PathOf(kReportName).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    faq.Remove(kReportName);
  }
  faq.Write(kReportName, text, Durability::Fast);
}

std::string TemplateLine(const char* label, bool changed) {
  return std::string(label) + "\t\t" +
         (changed ? "Changed since you last created HTML" : "Unchanged") + kCrLf;
}

}  // namespace

bool WriteStatusReport(AppState& app) {
  const std::string path = app.Context.FaqDir + kReportName;
  if (const FaqEntry* owner = EntryOwningReport(app, path)) {
    RefuseReportOverAnswer(app, *owner, path);
    return false;
  }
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
      WriteReport(app, TrimSpaces(text) + kCrLf);
    } catch (...) {
      // A report that stops on the way still leaves the lines made so far,
      // so the user can see which entry it stopped at.
      std::string partial;
      for (const std::string& line : lines) partial += line + kCrLf;
      try {
        WriteReport(app, partial);
      } catch (...) {
        // The first error is the one to report.
      }
      throw;
    }
    app.host.OpenInTextEditor(path);
  });
}

}  // namespace tavrik
