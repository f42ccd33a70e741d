#include "generator/page_pass.h"

#include <algorithm>
#include <array>

#include "content/question_list.h"
#include "core/app_state.h"
#include "generator/fast_replace.h"
#include "generator/inserts.h"
#include "generator/placeholders.h"

namespace tavrik {

namespace {

// The placeholders of the page pass, in the order of its steps. Whether
// each occurs is found in one scan of the page; only those that do are
// replaced.
enum Slot : unsigned {
  kQuestion,
  kQuestionS,
  kFaqFileName,
  kFaqNumber,
  kAnswerHtmlFile,
  kNextAnswer,
  kNextQuestion,
  kPreviousAnswer,
  kPreviousQuestion,
  kFirstAnswer,
  kLastAnswer,
  kCurrentPageNumber,
  kTotalPages,
  kHomePage,
  kHomePageLinkText,
  kTitle,
  kHeading,
  kMainFaq,
  kFontFace,
  kFontSize,
  kBgImageMain,
  kBgImageAnswer,
  kMetaKeywords,
  kMetaDescription,
  kTime,
  kDate,
  kSlotCount
};

// clang-format off
constexpr std::array<const char*, kSlotCount> kNames{
    ":QUESTION:", ":QUESTION.S:", ":FAQFILENAME:", ":FAQNUMBER:", ":ANSWERHTMLFILE:",
    ":NEXTANSWER:", ":NEXTQUESTION:", ":PREVIOUSANSWER:", ":PREVIOUSQUESTION:", ":FIRSTANSWER:",
    ":LASTANSWER:", ":CURRENTPAGENUMBER:", ":TOTALPAGES:", ":HOMEPAGE:", ":HOMEPAGE.LINKTEXT:",
    ":TITLE:", ":HEADING:", ":MAINFAQ:", ":FONT.FACE:", ":FONT.SIZE:", ":BGIMAGE.MAIN:",
    ":BGIMAGE.ANSWER:", ":METAKEYWORDS:", ":METADESCRIPTION:", ":TIME:", ":DATE:"};
// clang-format on

constexpr const char* kFullFaqLabel = "Processing Full FAQ placeholders: ";

}  // namespace

bool IsLinkableRow(const QuestionRow& row) {
  return !(row.Question.size() && row.Question[0] == '*') && IsSafeAnswerName(row.ReferenceLine);
}

namespace {

std::shared_ptr<const ReplacePlan> PagePlan(const SiteSettings& settings) {
  std::vector<std::string_view> searches(kNames.begin(), kNames.end());
  for (const UserPlaceholder& user : settings.UserPlaceholders) {
    searches.push_back(user.Placeholder);
  }
  return std::make_shared<const ReplacePlan>(searches);
}

}  // namespace

PageContext MakePageContext(const AppState& app, const SiteSettings& settings) {
  PageContext context;
  context.plan = PagePlan(settings);
  context.settings = &settings;
  context.questionTable = &app.QuestionTable;
  for (const QuestionRow& row : app.QuestionTable) {
    if (!IsLinkableRow(row)) continue;
    ++context.totalPages;
    const std::string page = AnswerPageName(app.Context, row.ReferenceLine);
    if (!context.firstAnswer) context.firstAnswer = page;
    context.lastAnswer = page;
  }
  return context;
}

std::string FillPagePlaceholders(AppState& app, const PageContext& context, std::string page,
                                 int pageNumber) {
  const SiteSettings& s = *context.settings;
  const ProjectContext& c = app.Context;
  const std::vector<QuestionRow>& table = *context.questionTable;
  const bool answerPage = pageNumber > 0;
  const bool fullFaq = pageNumber == kFullFaqPageNumber;

  page = ProcessInserts(std::move(page));
  const std::shared_ptr<const ReplacePlan> plan = context.plan ? context.plan : PagePlan(s);
  const std::size_t searchCount = kSlotCount + s.UserPlaceholders.size();
  // The page as it is now decides which steps run; text that a step puts
  // in is seen by the later steps that run, not by those that do not.
  std::vector<ReplacePlan::Occurrence> found;
  std::vector<bool> present(searchCount, false);
  if (plan->usable()) {
    found = plan->Find(page);
    for (const ReplacePlan::Occurrence& o : found) present[o.step] = true;
  } else {
    for (std::size_t k = 0; k < searchCount; ++k) {
      present[k] = ContainsNoCaseFast(
          page, k < kSlotCount ? kNames[k] : s.UserPlaceholders[k - kSlotCount].Placeholder);
    }
  }
  auto has = [&](Slot slot) { return present[slot]; };

  // steps[k] replaces search text k of the plan; the vector never grows
  // past its first room, so the pointers to its steps stay good.
  std::vector<ReplaceStep> steps;
  steps.reserve(searchCount);
  std::vector<const ReplaceStep*> order(searchCount, nullptr);
  auto add = [&](std::size_t k, std::string_view search, auto value) {
    steps.emplace_back(search, std::move(value));
    order[k] = &steps.back();
  };
  // A value is a text that outlives the pass, or a function that makes it.
  auto step = [&](Slot slot, auto value) {
    if (has(slot)) add(slot, kNames[slot], std::move(value));
  };
  auto label = [&](const char* name) {
    if (fullFaq) {
      app.host.SetProgress(std::string(kFullFaqLabel) + name);
      app.host.PumpEvents();
    }
  };
  auto stepDone = [&] { app.host.PumpEvents(); };

  const QuestionRow* row = nullptr;
  if (answerPage && static_cast<std::size_t>(pageNumber) <= table.size()) {
    row = &table[static_cast<std::size_t>(pageNumber) - 1];
  }
  // The entry's names on its answer page; "NA" on the other pages.
  auto entryName = [&](std::string (*name)(const ProjectContext&, std::string_view)) {
    return TextFunction([&c, row, answerPage, name] {
      if (!answerPage) return std::string("NA");
      return row ? name(c, row->ReferenceLine) : std::string();
    });
  };

  label("Question ");
  step(kQuestion, std::string_view(context.currentQuestion));
  stepDone();
  label("Question.S ");
  step(kQuestionS, [&] { return StrippedQuestion(context.currentQuestion, s.UserPlaceholders); });
  stepDone();
  label("FAQFileName ");
  step(kFaqFileName, entryName(AnswerFileName));
  label("FAQNumber ");
  step(kFaqNumber, entryName(EntryNumber));
  label("AnswerHTMLFile ");
  step(kAnswerHtmlFile, entryName(AnswerPageName));
  stepDone();

  label("NextAnswer ");
  if (answerPage) {
    const int n = s.NextPreviousQuestionLength;
    const auto p = static_cast<std::size_t>(pageNumber);
    const QuestionRow* next = nullptr;
    for (std::size_t k = p; k < table.size() && !next; ++k) {
      if (IsLinkableRow(table[k])) next = &table[k];
    }
    const QuestionRow* previous = nullptr;
    for (std::size_t k = std::min(p, table.size() + 1) - 1; k > 0 && !previous; --k) {
      if (IsLinkableRow(table[k - 1])) previous = &table[k - 1];
    }
    // A link's question is filled only on pages that have the link.
    if (has(kNextAnswer)) {
      step(kNextAnswer,
           [&, next] { return next ? AnswerPageName(c, next->ReferenceLine) : c.IndexFileName; });
      step(kNextQuestion,
           [next, n] { return next ? ShortenedQuestion(next->Question, n) : std::string(); });
    }
    if (has(kPreviousAnswer)) {
      step(kPreviousAnswer, [&, previous] {
        return previous ? AnswerPageName(c, previous->ReferenceLine) : c.IndexFileName;
      });
      step(kPreviousQuestion, [previous, n] {
        return previous ? ShortenedQuestion(previous->Question, n) : std::string();
      });
    }
  }
  stepDone();

  label("FirstAnswer ");
  if (context.firstAnswer) step(kFirstAnswer, std::string_view(*context.firstAnswer));
  stepDone();
  label("LastAnswer ");
  if (context.lastAnswer) step(kLastAnswer, std::string_view(*context.lastAnswer));
  stepDone();
  label("CurrentPageNumber ");
  if (answerPage) step(kCurrentPageNumber, [pageNumber] { return std::to_string(pageNumber); });
  stepDone();
  label("TotalPages ");
  step(kTotalPages, [&] { return std::to_string(context.totalPages); });
  stepDone();

  label("Homepage ");
  step(kHomePage, std::string_view(s.Home));
  label("Homepage.Linktext ");
  step(kHomePageLinkText, std::string_view(s.HomeLinkText));
  label("Title ");
  step(kTitle, std::string_view(s.Title));
  label("Heading ");
  step(kHeading, std::string_view(s.Heading));
  stepDone();
  label("MainFAQ ");
  step(kMainFaq, std::string_view(c.IndexFileName));
  stepDone();
  label("Font.Face/Size ");
  step(kFontFace, std::string_view(s.Font));
  step(kFontSize, std::string_view(s.FontSize));
  stepDone();
  label("BGImage.Main/Answer ");
  step(kBgImageMain, std::string_view(s.MainBGImage));
  step(kBgImageAnswer, std::string_view(s.AnswerBGImage));
  stepDone();
  label("MetaKeywords ");
  step(kMetaKeywords, std::string_view(s.MetaKeywords));
  stepDone();
  label("MetaDescription ");
  step(kMetaDescription, std::string_view(s.MetaDescription));
  stepDone();
  label("Time ");
  step(kTime, [&] { return CurrentTimeText(app, s); });
  label("Date ");
  step(kDate, [&] { return CurrentDateText(app, s); });
  stepDone();

  label("UserPlaceholders ");
  for (std::size_t k = 0; k < s.UserPlaceholders.size(); ++k) {
    if (present[kSlotCount + k]) {
      const UserPlaceholder& user = s.UserPlaceholders[k];
      add(kSlotCount + k, user.Placeholder, std::string_view(user.Replacement));
    }
  }
  if (plan->usable()) {
    plan->Apply(page, found, order);
  } else {
    plan->Apply(page, order);
  }
  stepDone();
  return page;
}

}  // namespace tavrik
