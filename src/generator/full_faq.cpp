#include "generator/full_faq.h"

#include "content/question_list.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/files.h"
#include "core/text.h"
#include "generator/answer_pages.h"
#include "generator/entry_substitution.h"
#include "generator/generation.h"
#include "generator/question_walk.h"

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

}  // namespace

bool BuildFullFaq(GenerationRun& run) {
  AppState& app = run.app;
  const ProjectContext& c = app.Context;
  SetLabel(app, "Checking files for Full FAQ");

  const std::string& tpl = run.fullFaqTemplate;
  static constexpr std::string_view kMarkers[] = {"<STARTFFQ>", "<ENDFFQ>", "<STARTFFA>",
                                                  "<ENDFFA>"};
  std::size_t at[4];
  for (int k = 0; k < 4; ++k) {
    at[k] = tpl.find(kMarkers[k]);
    if (at[k] == std::string::npos) {
      app.host.ShowMessage(
          "Missing or incorrect " + std::string(kMarkers[k]) + " tag in " + run.fullFaqTemplatePath,
          kProgramTitle);
      return false;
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

  if (!FileExists(c.QuestionListPath)) {
    app.host.ShowMessage("Missing file: " + c.QuestionListPath + kCrLf +
                             "Can't continue to create web pages without this file.",
                         kProgramTitle);
    return false;
  }

  std::string questions;
  std::string answers;
  // Every answer's HTML goes into the page once more: room for it up front
  // saves copying a text of megabytes each time it would grow.
  std::size_t answerBytes = 0;
  for (const auto& [name, answer] : run.answers) answerBytes += answer.html.size();
  answers.reserve(answerBytes + run.answers.size() * (parts.answerSection.size() + 64));
  int count = 0;
  for (const WalkEntry& e : WalkQuestionList(ReadFileBytes(c.QuestionListPath))) {
    SetLabel(app, "Creating Full FAQ, item number: " + std::to_string(++count));
    if (e.IsQuestion()) {
      if (e.IsHeld() || !IsSafeAnswerName(e.ReferenceLine)) continue;
      const std::optional<std::string> answerPath = run.faqFiles.Find(e.ReferenceLine + ".TXT");
      if (!answerPath) {
        app.host.ShowMessage("Missing Answer file: " + c.FaqDir + e.ReferenceLine + ".TXT" + kCrLf +
                                 "which contains the answer to the Question:" + kCrLf +
                                 e.QuestionLine + kCrLf +
                                 "Omitting this Question/Answer from Main FAQ page",
                             kProgramTitle);
        continue;
      }
      const QuestionFacts entry{e.QuestionLine, e.ReferenceLine, *answerPath};
      std::string questionLine = e.QuestionLine;
      questions +=
          FillFullFaqQuestion(app, run.settings, parts.questionSection, entry, questionLine);
      const std::string& html = AnswerHtmlAgain(run, entry);
      answers +=
          FillFullFaqAnswer(app, run.settings, parts.answerSection, entry, html, questionLine);
    } else if (!e.IsInsert() && !e.IsFullFaqLink()) {
      const SpecialFormat format = FindFormat(run.settings, e.FormatName(), false);
      questions += format.Before;
      questions += e.QuestionLine;
      questions += format.After;
    }
  }
  // Each answer was needed once more, here; the page pass needs the room.
  run.answers.clear();

  const std::string pageName = "FULLFAQ." + c.AnswerExt;
  SetLabel(app, "Writing Full FAQ temp file");
  // The page as written line by line and read back, less its last line
  // break.
  std::string page;
  page.reserve(parts.head.size() + questions.size() + parts.middle.size() + answers.size() +
               parts.tail.size() + 8);
  page += parts.head;
  page += kCrLf;
  page += questions;
  page += kCrLf;
  page += parts.middle;
  page += kCrLf;
  page += answers;
  page += kCrLf;
  page += parts.tail;
  questions.clear();
  questions.shrink_to_fit();
  answers.clear();
  answers.shrink_to_fit();

  SetLabel(app, "Processing Full FAQ temp file (may take a while)");
  page = FillPagePlaceholders(app, run.page, std::move(page), kFullFaqPageNumber);
  // Deleted and written in one go, unless it comes out as it was.
  WriteOutputPage(*run.htmlFiles, pageName, std::move(page));
  return true;
}

}  // namespace tavrik
