#include "generator/entry_substitution.h"

#include "core/app_state.h"
#include "core/files.h"
#include "generator/fast_replace.h"
#include "generator/placeholders.h"

namespace tavrik {

namespace {

std::string EditDate(const SiteSettings& settings, const QuestionFacts& entry) {
  const std::optional<DateTime> modified = FileModified(entry.AnswerPath);
  return modified ? FormatSiteDate(settings, *modified) : std::string();
}

std::string NewText(const SiteSettings& settings, const QuestionFacts& entry) {
  if (settings.NewText.empty() || !settings.LastDate) return {};
  const std::optional<DateTime> modified = FileModified(entry.AnswerPath);
  return modified && *settings.LastDate < *modified ? settings.NewText : std::string();
}

void FillEntryNames(const AppState& app, std::string& text, const QuestionFacts& entry) {
  const ProjectContext& c = app.Context;
  ReplaceNoCaseWith(text, ":FAQNUMBER:", [&] { return EntryNumber(c, entry.ReferenceLine); });
  ReplaceNoCaseWith(text, ":FAQFILENAME:", [&] { return AnswerFileName(c, entry.ReferenceLine); });
  ReplaceNoCaseWith(text,
                    ":ANSWERHTMLFILE:", [&] { return AnswerPageName(c, entry.ReferenceLine); });
}

void StripWhenAsked(const SiteSettings& settings, std::string& text, std::string& questionLine) {
  if (!ContainsNoCaseFast(text, ":QUESTION.S:")) return;
  questionLine = StrippedQuestion(questionLine, settings.UserPlaceholders);
  ReplaceNoCase(text, ":QUESTION.S:", questionLine);
}

}  // namespace

std::string FillMainEntry(AppState& app, const SiteSettings& settings, std::string section,
                          const QuestionFacts& entry) {
  const std::string question = QuestionText(entry.QuestionLine);
  ReplaceNoCase(section, ":QUESTION:", question);
  ReplaceNoCaseWith(section, ":SUBQUESTION:", [&] { return SubQuestion(entry.QuestionLine); });
  ReplaceNoCaseWith(section, ":QUESTION.S:", [&] {
    return StrippedQuestion(question, settings.UserPlaceholders);
  });
  ReplaceNoCaseWith(section, ":ANSWERHTMLFILE:", [&] {
    return entry.ReferenceLine + "." + app.Context.AnswerExt;
  });
  ReplaceNoCaseWith(section,
                    ":FAQNUMBER:", [&] { return EntryNumber(app.Context, entry.ReferenceLine); });
  ReplaceNoCaseWith(
      section, ":FAQFILENAME:", [&] { return AnswerFileName(app.Context, entry.ReferenceLine); });
  ReplaceNoCaseWith(section, ":TIME:", [&] { return CurrentTimeText(app, settings); });
  ReplaceNoCaseWith(section, ":DATE:", [&] { return CurrentDateText(app, settings); });
  ReplaceNoCaseWith(section, ":EDITDATE:", [&] { return EditDate(settings, entry); });
  ReplaceNoCaseWith(section, ":NEWTEXT:", [&] { return NewText(settings, entry); });
  return section;
}

std::string FillAnswerPage(AppState& app, const SiteSettings& settings, std::string page,
                           const QuestionFacts& entry, std::string_view answerHtml,
                           const std::string* keyWords) {
  ReplaceNoCase(page, ":ANSWER:", answerHtml);
  ReplaceNoCase(page, ":QUESTION:", QuestionText(entry.QuestionLine));
  ReplaceNoCaseWith(page, ":SUBQUESTION:", [&] { return SubQuestion(entry.QuestionLine); });
  ReplaceNoCaseWith(page, ":TIME:", [&] { return CurrentTimeText(app, settings); });
  ReplaceNoCaseWith(page, ":DATE:", [&] { return CurrentDateText(app, settings); });
  ReplaceNoCaseWith(page, ":EDITDATE:", [&] { return EditDate(settings, entry); });
  // Without keywords of its own the placeholder stays for the page pass,
  // which puts in those of the whole FAQ.
  if (keyWords && !keyWords->empty()) ReplaceNoCase(page, ":METAKEYWORDS:", *keyWords);
  // The no-break region only guards lines against paragraph breaks; it is
  // not HTML.
  ReplaceNoCase(page, "<NOBREAK>", "");
  ReplaceNoCase(page, "</NOBREAK>", "");
  return page;
}

std::string FillFullFaqQuestion(const AppState& app, const SiteSettings& settings,
                                std::string section, const QuestionFacts& entry,
                                std::string& questionLine) {
  ReplaceNoCase(section, ":QUESTION:", questionLine);
  StripWhenAsked(settings, section, questionLine);
  FillEntryNames(app, section, entry);
  return section;
}

std::string FillFullFaqAnswer(const AppState& app, const SiteSettings& settings,
                              std::string section, const QuestionFacts& entry,
                              std::string_view answerHtml, std::string& questionLine) {
  StripWhenAsked(settings, section, questionLine);
  ReplaceNoCaseWith(section, ":ANSWER:", [&] { return std::string(answerHtml) + "</p>"; });
  ReplaceNoCase(section, ":QUESTION:", questionLine);
  FillEntryNames(app, section, entry);
  return section;
}

}  // namespace tavrik
