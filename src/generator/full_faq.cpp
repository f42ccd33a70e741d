#include "generator/full_faq.h"

#include <initializer_list>
#include <optional>

#include "content/question_list.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/files.h"
#include "core/text.h"
#include "generator/answer_pages.h"
#include "generator/entry_substitution.h"
#include "generator/fast_replace.h"
#include "generator/generation.h"
#include "generator/placeholders.h"
#include "generator/question_walk.h"
#include "generator/site_placeholders.h"
#include "generator/template_cut.h"

namespace tavrik {

namespace {

// The full-FAQ template cut at its four markers (matched in upper case
// exactly; the first of each counts).
struct FullFaqParts {
  std::string head;
  std::string questionSection;
  std::string middle;
  std::string answerSection;
  std::string tail;
};

// The template cut into its parts; nothing after the message when a marker
// is missing.
std::optional<FullFaqParts> CutFullFaqTemplate(GenerationRun& run) {
  TemplateCut cut =
      CutTemplate(run.fullFaqTemplate, {"<STARTFFQ>", "<ENDFFQ>", "<STARTFFA>", "<ENDFFA>"},
                  run.fullFaqTemplatePath);
  if (!cut.missing.empty()) {
    run.app.host.ShowMessage(
        "Missing or incorrect " + std::string(cut.missing) + " tag in " + run.fullFaqTemplatePath,
        kProgramTitle);
    return std::nullopt;
  }
  auto& p = cut.parts;
  return FullFaqParts{std::move(p[0]), std::move(p[1]), std::move(p[2]), std::move(p[3]),
                      std::move(p[4])};
}

// The question list text and the answers text, filled entry by entry, and
// the questions shown with their answers (the HTML kept in run.answers).
struct FullFaqTexts {
  std::string questions;
  std::string answers;
  std::vector<std::string> pairQuestions;
  std::vector<const std::string*> pairAnswers;
};

void AddQuestion(GenerationRun& run, const FullFaqParts& parts, const WalkEntry& e,
                 FullFaqTexts& texts) {
  AppState& app = run.app;
  if (e.IsHeld() || !IsSafeAnswerName(e.ReferenceLine)) return;
  const std::optional<std::string> answerPath = run.faqFiles.Find(e.ReferenceLine + ".TXT");
  if (!answerPath) {
    app.host.ShowMessage("Missing Answer file: " + app.Context.FaqDir + e.ReferenceLine + ".TXT" +
                             kCrLf + "which contains the answer to the Question:" + kCrLf +
                             e.QuestionLine + kCrLf +
                             "Omitting this Question/Answer from Main FAQ page",
                         kProgramTitle);
    return;
  }
  const QuestionFacts entry{e.QuestionLine, e.ReferenceLine, *answerPath};
  std::string questionLine = e.QuestionLine;
  texts.questions +=
      FillFullFaqQuestion(app, run.settings, parts.questionSection, entry, questionLine);
  const std::string& html = AnswerHtmlAgain(run, entry);
  texts.answers +=
      FillFullFaqAnswer(app, run.settings, parts.answerSection, entry, html, questionLine);
  texts.pairQuestions.push_back(QuestionText(e.QuestionLine));
  texts.pairAnswers.push_back(&html);
}

FullFaqTexts FillEntries(GenerationRun& run, const FullFaqParts& parts) {
  FullFaqTexts texts;
  // Every answer's HTML goes into the page once more: room for it up front
  // saves copying a text of megabytes each time it would grow.
  std::size_t answerBytes = 0;
  for (const auto& [name, answer] : run.answers) answerBytes += answer.html.size();
  texts.answers.reserve(answerBytes + run.answers.size() * (parts.answerSection.size() + 64));
  int count = 0;
  for (const WalkEntry& e : WalkQuestionList(ReadFileBytes(run.app.Context.QuestionListPath))) {
    SetLabel(run.app, "Creating Full FAQ, item number: " + std::to_string(++count));
    if (e.IsQuestion()) {
      AddQuestion(run, parts, e, texts);
    } else if (!e.IsInsert() && !e.IsFullFaqLink()) {
      const SpecialFormat format = FindFormat(run.settings, e.FormatName(), false);
      texts.questions += format.Before;
      texts.questions += e.QuestionLine;
      texts.questions += format.After;
    }
  }
  return texts;
}

}  // namespace

bool BuildFullFaq(GenerationRun& run) {
  AppState& app = run.app;
  const ProjectContext& c = app.Context;
  SetLabel(app, "Checking files for Full FAQ");
  const std::optional<FullFaqParts> parts = CutFullFaqTemplate(run);
  if (!parts) return false;
  if (!FileExists(c.QuestionListPath)) {
    app.host.ShowMessage("Missing file: " + c.QuestionListPath + kCrLf +
                             "Can't continue to create web pages without this file.",
                         kProgramTitle);
    return false;
  }
  FullFaqTexts texts = FillEntries(run, *parts);

  SetLabel(app, "Writing Full FAQ temp file");
  // The page as written line by line and read back, less its last line
  // break.
  std::string page;
  page.reserve(parts->head.size() + texts.questions.size() + parts->middle.size() +
               texts.answers.size() + parts->tail.size() + 8);
  for (const std::string* piece : std::initializer_list<const std::string*>{
           &parts->head, &texts.questions, &parts->middle, &texts.answers}) {
    page += *piece;
    page += kCrLf;
  }
  page += parts->tail;
  // The page pass needs the room; assigning empty texts would keep it.
  for (std::string* text : {&texts.questions, &texts.answers}) {
    text->clear();
    text->shrink_to_fit();
  }

  // Each answer was needed once more, above, unless the page shows its
  // structured data; the page pass needs the room.
  if (ContainsNoCaseFast(page, kFaqJsonLdPlaceholder)) {
    for (std::size_t k = 0; k < texts.pairQuestions.size(); ++k) {
      run.page.pairs.push_back({texts.pairQuestions[k], *texts.pairAnswers[k]});
    }
  } else {
    run.answers.clear();
  }

  SetLabel(app, "Processing Full FAQ temp file (may take a while)");
  const std::string name = "FULLFAQ." + c.AnswerExt;
  run.page.pageName = name;
  page = FillPagePlaceholders(app, run.page, std::move(page), kFullFaqPageNumber);
  run.page.pairs.clear();
  run.answers.clear();
  // Replaced in one go, unless it comes out as it was.
  WriteRunPage(run, name, std::move(page));
  return true;
}

}  // namespace tavrik
