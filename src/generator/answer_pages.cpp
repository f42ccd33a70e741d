#include "generator/answer_pages.h"

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/text.h"
#include "generator/placeholders.h"

namespace tavrik {

void WriteOutputPage(OutputFolder& folder, const std::string& name, std::string_view text) {
  std::string bytes = TrimSpaces(text);
  bytes += kCrLf;
  try {
    folder.Write(name, bytes, Durability::Fast);
  } catch (const AppError& e) {
    // A page we may not write over is deleted first, so that the new one
    // is a page of ours again; a page we cannot delete either stops the run.
    if (e.number() != kErrPermissionDenied || !folder.Exists(name)) throw;
    if (!folder.Remove(name)) throw AppError(kErrPathFileAccess);
    folder.Write(name, bytes, Durability::Fast);
  }
}

void WriteAnswerPage(GenerationRun& run, const QuestionFacts& entry, int position) {
  AppState& app = run.app;
  const ProjectContext& c = app.Context;
  const std::string pageName = entry.ReferenceLine + "." + c.AnswerExt;
  SetLabel(app, "Creating answer page " + std::to_string(position) + " (" + pageName + ")");

  WriteLog(app, "MakeTemplateFAQ deleting old html file " + c.HtmlDir + pageName);
  // The new page replaces the old one in a single step, below; deleting it
  // first would only leave a moment without a page.
  WriteLog(app, "MakeTemplateFAQ processing " + c.FaqDir + entry.ReferenceLine + ".TXT");
  AnswerInProgress answer = AnswerToHtml(app, ReadFileBytes(entry.AnswerPath));

  std::string keyWords;
  const std::optional<std::string> keyFile = run.faqFiles.Find(entry.ReferenceLine + ".KEY");
  if (keyFile) ReadWholeFile(*keyFile, keyWords);
  std::string page = FillAnswerPage(app, run.settings, run.answerTemplate, entry, answer.html,
                                    keyFile ? &keyWords : nullptr);

  WriteLog(app, "MakeTemplateFAQ writing new " + c.HtmlDir + pageName);
  // The page as written and read back: spaces at both ends go, and the line
  // break the write adds is the one the read drops.
  run.page.currentQuestion = QuestionText(entry.QuestionLine);
  page = FillPagePlaceholders(app, run.page, TrimSpaces(page), position);
  WriteOutputPage(*run.htmlFiles, pageName, page);

  if (run.keepAnswers) run.answers[entry.ReferenceLine] = std::move(answer);
}

std::string AnswerHtmlAgain(GenerationRun& run, const QuestionFacts& entry) {
  const auto kept = run.answers.find(entry.ReferenceLine);
  if (kept == run.answers.end()) {
    return AnswerToHtml(run.app, ReadFileBytes(entry.AnswerPath)).html;
  }
  for (const std::string& name : kept->second.missingIncludes) {
    run.app.host.ShowMessage("Can't locate INCLUDE file: " + name, kProgramTitle);
  }
  return kept->second.html;
}

}  // namespace tavrik
