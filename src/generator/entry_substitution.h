// Entry substitution: filling a fresh copy of an entry template with one
// question entry's values, in the order each page kind fixes.
#pragma once

#include <string>
#include <string_view>

#include "generator/site_settings.h"

namespace tavrik {

struct AppState;

// A question entry whose answer file exists.
// The texts it refers to outlive it.
struct QuestionFacts {
  std::string_view QuestionLine;   // as stored: a held question's "*" and any "|" part
  std::string_view ReferenceLine;  // the answer file name without ".TXT"
  std::string_view AnswerPath;     // the answer file as found on disk
};

// The main page's entry section (between "<START>" and "<END>").
std::string FillMainEntry(AppState& app, const SiteSettings& settings, std::string section,
                          const QuestionFacts& entry);

// The answer template for one answer page. `keyWords` is the content of the
// entry's ".KEY" file, or null when it has none.
std::string FillAnswerPage(AppState& app, const SiteSettings& settings, std::string page,
                           const QuestionFacts& entry, std::string_view answerHtml,
                           const std::string* keyWords);

// The full-FAQ page's question and answer sections. `questionLine` starts as
// the entry's question line; ":QUESTION.S:" strips it for the rest of the
// entry, so the answer section gets the one the question section left.
std::string FillFullFaqQuestion(const AppState& app, const SiteSettings& settings,
                                std::string section, const QuestionFacts& entry,
                                std::string& questionLine);
std::string FillFullFaqAnswer(const AppState& app, const SiteSettings& settings,
                              std::string section, const QuestionFacts& entry,
                              std::string_view answerHtml, std::string& questionLine);

}  // namespace tavrik
