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

// The part between the end of one marker and the next one; markers out of
// order leave a part of negative length, which is an error on the template.
std::string Between(const std::string& text, std::size_t from, std::size_t to,
                    const std::string& path, std::string_view first, std::string_view second) {
  if (to < from) {
    throw AppError::OnFile(ErrorNumber::InvalidCall, path,
                           std::string(second) + " comes before " + std::string(first));
  }
  return text.substr(from, to - from);
}

constexpr std::string_view kMarkers[] = {"<STARTFFQ>", "<ENDFFQ>", "<STARTFFA>", "<ENDFFA>"};

// The template cut into its parts; nothing after the message when a marker
// is missing.
std::optional<FullFaqParts> CutTemplate(GenerationRun& run) {
  const std::string& tpl = run.fullFaqTemplate;
  std::size_t at[4];
  for (int k = 0; k < 4; ++k) {
    at[k] = tpl.find(kMarkers[k]);
    if (at[k] == std::string::npos) {
      run.app.host.ShowMessage(
          "Missing or incorrect " + std::string(kMarkers[k]) + " tag in " + run.fullFaqTemplatePath,
          kProgramTitle);
      return std::nullopt;
    }
  }
  auto part = [&](int k) {
    return Between(tpl, at[k] + kMarkers[k].size(), at[k + 1], run.fullFaqTemplatePath, kMarkers[k],
                   kMarkers[k + 1]);
  };
  FullFaqParts parts;
  parts.head = tpl.substr(0, at[0]);
  parts.questionSection = part(0);
  parts.middle = part(1);
  parts.answerSection = part(2);
  parts.tail = tpl.substr(at[3] + kMarkers[3].size());
  return parts;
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
  const std::optional<FullFaqParts> parts = CutTemplate(run);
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
