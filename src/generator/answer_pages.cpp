#include "generator/answer_pages.h"

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/content_hash.h"
#include "core/diagnostics.h"
#include "core/text.h"
#include "generator/placeholders.h"
#include "generator/site_output.h"

namespace tavrik {

namespace {

// The text without spaces at either end, as a written text file has it.
void TrimSpacesInPlace(std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  if (end == std::string::npos) {
    text.clear();
    return;
  }
  text.resize(end + 1);
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin > 0) text.erase(0, begin);
}

// The page's text as a written text file has it.
void MakePageBytes(std::string& text) {
  TrimSpacesInPlace(text);
  text += kCrLf;
}

}  // namespace

void WriteOutputPage(OutputFolder& folder, const std::string& name, std::string text) {
  MakePageBytes(text);
  folder.Write(name, text, Durability::Fast);
}

void WriteRunPage(GenerationRun& run, const std::string& name, std::string text) {
  MakePageBytes(text);
  if (!run.settings.SiteUrl.empty()) run.pageHashes[name] = HashBytes(text);
  run.htmlFiles->Write(name, text, Durability::Fast);
}

void WriteAnswerPage(GenerationRun& run, const QuestionFacts& entry, int position) {
  AppState& app = run.app;
  const ProjectContext& c = app.Context;
  const std::string pageName = std::string(entry.ReferenceLine) + "." + c.AnswerExt;
  SetLabel(app, "Creating answer page " + std::to_string(position) + " (" + pageName + ")");

  // The trace costs nothing unless diagnostics are on. Its lines are the
  // designed ones; the old page goes only when the new one replaces it.
  const bool trace = c.DebugMode;
  if (trace) {
    WriteLog(app, "MakeTemplateFAQ deleting old html file " + c.HtmlDir + pageName);
    WriteLog(app,
             "MakeTemplateFAQ processing " + c.FaqDir + std::string(entry.ReferenceLine) + ".TXT");
  }
  AnswerInProgress answer = AnswerToHtml(app, run.scope, ReadFileBytes(entry.AnswerPath));

  std::string keyWords;
  const std::optional<std::string> keyFile =
      run.faqFiles.Find(std::string(entry.ReferenceLine) + ".KEY");
  if (keyFile) ReadWholeFile(*keyFile, keyWords);
  std::string page = FillAnswerPage(app, run.settings, run.answerTemplate, entry, answer.html,
                                    keyFile ? &keyWords : nullptr);

  if (trace) WriteLog(app, "MakeTemplateFAQ writing new " + c.HtmlDir + pageName);
  // The page as written and read back: spaces at both ends go, and the line
  // break the write adds is the one the read drops.
  run.page.currentQuestion = QuestionText(entry.QuestionLine);
  run.page.pageName = pageName;
  run.page.pairs = {PagePair{run.page.currentQuestion, answer.html}};
  TrimSpacesInPlace(page);
  page = FillPagePlaceholders(app, run.page, std::move(page), position);
  run.page.pairs.clear();
  if (run.collectSearch) {
    run.searchLines[std::string(entry.ReferenceLine)] =
        SearchLineOf(run, entry, answer.html, position);
  }
  WriteRunPage(run, pageName, std::move(page));

  if (run.keepAnswers) run.answers[std::string(entry.ReferenceLine)] = std::move(answer);
}

const std::string& AnswerHtmlAgain(GenerationRun& run, const QuestionFacts& entry) {
  const auto kept = run.answers.find(std::string(entry.ReferenceLine));
  if (kept == run.answers.end()) {
    AnswerInProgress& made = run.answers[std::string(entry.ReferenceLine)];
    made = AnswerToHtml(run.app, run.scope, ReadFileBytes(entry.AnswerPath));
    return made.html;
  }
  for (const std::string& message : kept->second.includeMessages) {
    run.app.host.ShowMessage(message, kProgramTitle);
  }
  return kept->second.html;
}

}  // namespace tavrik
