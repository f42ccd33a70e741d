/*
 * Fills one entry's values into a template section, taken by value and returned. Each fill pairs a
 * plan, whose search texts are prepared once, with steps made for that entry; the two are matched
 * by index alone, so their orders must change together. Computed values are made only when their
 * placeholder occurs, which spares file time lookups in templates that show no dates. For the full
 * FAQ page, the question section must be filled before the answer section with the same
 * questionLine, because the first fill may strip it for the second.
 */
#include "generator/entry_substitution.h"

#include <array>

#include "core/app_state.h"
#include "core/files.h"
#include "generator/fast_replace.h"
#include "generator/placeholders.h"

namespace tavrik {

namespace {

// When no file time can be had the value is empty, so the placeholder disappears from the page.
std::string EditDate(const SiteSettings& settings, const QuestionFacts& entry) {
  const std::optional<DateTime> modified = FileModified(entry.AnswerPath);
  return modified ? FormatSiteDate(settings, *modified) : std::string();
}

std::string NewText(const SiteSettings& settings, const QuestionFacts& entry) {
  // Without a text to show or a date to compare with, the answer file is not looked at.
  if (settings.NewText.empty() || !settings.LastDate) return {};
  const std::optional<DateTime> modified = FileModified(entry.AnswerPath);
  // The file must be strictly newer: one modified exactly at LastDate does not count as new.
  return modified && *settings.LastDate < *modified ? settings.NewText : std::string();
}

// The lambdas keep references to app and entry, so the steps may be used only while both live.
// Their order is that of EntryNamesPlan and of the last three places in FullFaqAnswerPlan.
std::array<ReplaceStep, 3> EntryNames(const AppState& app, const QuestionFacts& entry) {
  return {
      {{":FAQNUMBER:", [&app, &entry] { return EntryNumber(app.Context, entry.ReferenceLine); }},
       {":FAQFILENAME:",
        [&app, &entry] { return AnswerFileName(app.Context, entry.ReferenceLine); }},
       {":ANSWERHTMLFILE:",
        [&app, &entry] { return AnswerPageName(app.Context, entry.ReferenceLine); }}}};
}

// ":QUESTION.S:", when the section holds it, strips the entry's question
// line for the rest of the entry.
void StripWhenAsked(const SiteSettings& settings, std::string& text, std::string& questionLine) {
  if (!ContainsNoCaseFast(text, ":QUESTION.S:")) return;
  questionLine = StrippedQuestion(questionLine, settings.UserPlaceholders);
  ReplaceNoCase(text, ":QUESTION.S:", questionLine);
}

// Each context's steps, in their order. The tables of search texts are
// made once; nothing in them changes.
const ReplacePlan& MainEntryPlan() {
  // Order matters when a value holds a later placeholder: a question containing ":DATE:" gets the
  // date filled in, since ":DATE:" comes after ":QUESTION:".
  static const ReplacePlan plan(
      {":QUESTION:", ":SUBQUESTION:", ":QUESTION.S:", ":ANSWERHTMLFILE:", ":FAQNUMBER:",
       ":FAQFILENAME:", ":TIME:", ":DATE:", ":EDITDATE:", ":NEWTEXT:"});
  return plan;
}

const ReplacePlan& AnswerPagePlan() {
  // ":ANSWER:" comes first so that the later steps also reach placeholders and no-break markers
  // inside the answer's HTML.
  static const ReplacePlan plan({":ANSWER:", ":QUESTION:", ":SUBQUESTION:", ":TIME:", ":DATE:",
                                 ":EDITDATE:", ":METAKEYWORDS:", "<NOBREAK>", "</NOBREAK>"});
  return plan;
}

const ReplacePlan& EntryNamesPlan() {
  static const ReplacePlan plan({":FAQNUMBER:", ":FAQFILENAME:", ":ANSWERHTMLFILE:"});
  return plan;
}

const ReplacePlan& FullFaqAnswerPlan() {
  static const ReplacePlan plan(
      {":ANSWER:", ":QUESTION:", ":FAQNUMBER:", ":FAQFILENAME:", ":ANSWERHTMLFILE:"});
  return plan;
}

// The steps of a fill by their place in its plan.
template <std::size_t N>
std::array<const ReplaceStep*, N> Pointers(const std::array<ReplaceStep, N>& steps) {
  // The result points into `steps`, so the caller must keep that array in a named variable until
  // Apply returns; a temporary would leave the pointers dangling.
  std::array<const ReplaceStep*, N> out;
  for (std::size_t k = 0; k < N; ++k) out[k] = &steps[k];
  return out;
}

}  // namespace

std::string FillMainEntry(AppState& app, const SiteSettings& settings, std::string section,
                          const QuestionFacts& entry) {
  const std::string question = QuestionText(entry.QuestionLine);
  const ProjectContext& c = app.Context;
  // Apply may compute a value, find that the steps affect each other and start over one by one, so
  // each lambda must give the same text when called twice.
  const std::array<ReplaceStep, 10> steps = {
      {{":QUESTION:", std::string_view(question)},
       {":SUBQUESTION:", [&] { return SubQuestion(entry.QuestionLine); }},
       {":QUESTION.S:", [&] { return StrippedQuestion(question, settings.UserPlaceholders); }},
       {":ANSWERHTMLFILE:", [&] { return std::string(entry.ReferenceLine) + "." + c.AnswerExt; }},
       {":FAQNUMBER:", [&] { return EntryNumber(c, entry.ReferenceLine); }},
       {":FAQFILENAME:", [&] { return AnswerFileName(c, entry.ReferenceLine); }},
       {":TIME:", [&] { return CurrentTimeText(app, settings); }},
       {":DATE:", [&] { return CurrentDateText(app, settings); }},
       {":EDITDATE:", [&] { return EditDate(settings, entry); }},
       {":NEWTEXT:", [&] { return NewText(settings, entry); }}}};
  MainEntryPlan().Apply(section, Pointers(steps));
  return section;
}

std::string FillAnswerPage(AppState& app, const SiteSettings& settings, std::string page,
                           const QuestionFacts& entry, std::string_view answerHtml,
                           const std::string* keyWords) {
  const std::array<ReplaceStep, 9> steps = {
      {{":ANSWER:", answerHtml},
       {":QUESTION:", [&] { return QuestionText(entry.QuestionLine); }},
       {":SUBQUESTION:", [&] { return SubQuestion(entry.QuestionLine); }},
       {":TIME:", [&] { return CurrentTimeText(app, settings); }},
       {":DATE:", [&] { return CurrentDateText(app, settings); }},
       {":EDITDATE:", [&] { return EditDate(settings, entry); }},
       {":METAKEYWORDS:", keyWords ? std::string_view(*keyWords) : std::string_view()},
       // The no-break region only guards lines against paragraph breaks; it
       // is not HTML.
       {"<NOBREAK>", std::string_view()},
       {"</NOBREAK>", std::string_view()}}};
  std::array<const ReplaceStep*, 9> order = Pointers(steps);
  // Without keywords of its own the placeholder stays for the page pass,
  // which puts in those of the whole FAQ.
  if (!keyWords || keyWords->empty()) order[6] = nullptr;
  AnswerPagePlan().Apply(page, order);
  return page;
}

std::string FillFullFaqQuestion(const AppState& app, const SiteSettings& settings,
                                std::string section, const QuestionFacts& entry,
                                std::string& questionLine) {
  // This comes before the stripping, so ":QUESTION:" shows the line as it was passed in even when
  // the section also holds ":QUESTION.S:".
  ReplaceNoCase(section, ":QUESTION:", questionLine);
  StripWhenAsked(settings, section, questionLine);
  const std::array<ReplaceStep, 3> steps = EntryNames(app, entry);
  EntryNamesPlan().Apply(section, Pointers(steps));
  return section;
}

std::string FillFullFaqAnswer(const AppState& app, const SiteSettings& settings,
                              std::string section, const QuestionFacts& entry,
                              std::string_view answerHtml, std::string& questionLine) {
  // This has to come before `own` is built, which keeps a view of questionLine that a later
  // assignment could invalidate. It also means that ":QUESTION:" gives the stripped line here.
  StripWhenAsked(settings, section, questionLine);
  const std::array<ReplaceStep, 3> names = EntryNames(app, entry);
  const std::array<ReplaceStep, 2> own = {
      {{":ANSWER:", [&] { return std::string(answerHtml) + "</p>"; }},
       {":QUESTION:", std::string_view(questionLine)}}};
  // Joins both arrays in the plan's order: places 0 and 1 come from `own`, 2 to 4 from `names`.
  const std::array<const ReplaceStep*, 5> order = {&own[0], &own[1], &names[0], &names[1],
                                                   &names[2]};
  FullFaqAnswerPlan().Apply(section, order);
  return section;
}

}  // namespace tavrik
