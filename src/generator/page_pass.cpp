#include "generator/page_pass.h"

#include <algorithm>
#include <array>

#include "content/question_list.h"
#include "core/app_state.h"
#include "core/project_context.h"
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

struct PagePlaceholder {
  Slot slot;
  std::string_view name;
  // The full-FAQ progress label of the step this placeholder begins; null
  // for one that is replaced in the same step as the one before it.
  const char* label;
};

constexpr std::array<PagePlaceholder, kSlotCount> kPlaceholders{{
    {kQuestion, ":QUESTION:", "Question "},
    {kQuestionS, ":QUESTION.S:", "Question.S "},
    {kFaqFileName, ":FAQFILENAME:", "FAQFileName "},
    {kFaqNumber, ":FAQNUMBER:", "FAQNumber "},
    {kAnswerHtmlFile, ":ANSWERHTMLFILE:", "AnswerHTMLFile "},
    {kNextAnswer, ":NEXTANSWER:", "NextAnswer "},
    {kNextQuestion, ":NEXTQUESTION:", nullptr},
    {kPreviousAnswer, ":PREVIOUSANSWER:", nullptr},
    {kPreviousQuestion, ":PREVIOUSQUESTION:", nullptr},
    {kFirstAnswer, ":FIRSTANSWER:", "FirstAnswer "},
    {kLastAnswer, ":LASTANSWER:", "LastAnswer "},
    {kCurrentPageNumber, ":CURRENTPAGENUMBER:", "CurrentPageNumber "},
    {kTotalPages, ":TOTALPAGES:", "TotalPages "},
    {kHomePage, ":HOMEPAGE:", "Homepage "},
    {kHomePageLinkText, ":HOMEPAGE.LINKTEXT:", "Homepage.Linktext "},
    {kTitle, ":TITLE:", "Title "},
    {kHeading, ":HEADING:", "Heading "},
    {kMainFaq, ":MAINFAQ:", "MainFAQ "},
    {kFontFace, ":FONT.FACE:", "Font.Face/Size "},
    {kFontSize, ":FONT.SIZE:", nullptr},
    {kBgImageMain, ":BGIMAGE.MAIN:", "BGImage.Main/Answer "},
    {kBgImageAnswer, ":BGIMAGE.ANSWER:", nullptr},
    {kMetaKeywords, ":METAKEYWORDS:", "MetaKeywords "},
    {kMetaDescription, ":METADESCRIPTION:", "MetaDescription "},
    {kTime, ":TIME:", "Time "},
    {kDate, ":DATE:", "Date "},
}};

constexpr bool InSlotOrder() {
  for (std::size_t k = 0; k < kPlaceholders.size(); ++k) {
    if (kPlaceholders[k].slot != k) return false;
  }
  return true;
}
static_assert(InSlotOrder(), "one row per slot, in slot order");

// The user placeholders follow the page placeholders as one step, and the
// site's placeholders come after them.
constexpr const char* kUserPlaceholdersLabel = "UserPlaceholders ";
enum SiteSlot : unsigned { kSearchBox, kFaqJsonLd, kCanonical, kSiteSlotCount };
constexpr std::array<std::string_view, kSiteSlotCount> kSitePlaceholders = {
    kSearchBoxPlaceholder, kFaqJsonLdPlaceholder, kCanonicalPlaceholder};

// The place of site slot `slot` among the searches of the plan.
std::size_t SiteStep(const SiteSettings& settings, SiteSlot slot) {
  return kSlotCount + settings.UserPlaceholders.size() + slot;
}

// Search text k of the plan.
std::string_view SearchText(const SiteSettings& settings, std::size_t k) {
  if (k < kSlotCount) return kPlaceholders[k].name;
  const std::size_t user = k - kSlotCount;
  if (user < settings.UserPlaceholders.size()) return settings.UserPlaceholders[user].Placeholder;
  return kSitePlaceholders[user - settings.UserPlaceholders.size()];
}
constexpr const char* kFullFaqLabel = "Processing Full FAQ placeholders: ";

std::shared_ptr<const ReplacePlan> PagePlan(const SiteSettings& settings) {
  std::vector<std::string_view> searches;
  const std::size_t count = kSlotCount + settings.UserPlaceholders.size() + kSiteSlotCount;
  searches.reserve(count);
  for (std::size_t k = 0; k < count; ++k) searches.push_back(SearchText(settings, k));
  return std::make_shared<const ReplacePlan>(searches);
}

// The steps of one page's pass. Step k replaces search text k of the plan,
// and only when it occurs in the page as it came in. The steps never grow
// past their first room, so the pointers to them stay good.
class PassSteps {
 public:
  PassSteps(const ReplacePlan& plan, const SiteSettings& settings, const std::string& page)
      : count_(kSlotCount + settings.UserPlaceholders.size() + kSiteSlotCount),
        present_(count_, false),
        order_(count_, nullptr) {
    steps_.reserve(count_);
    if (plan.usable()) {
      found_ = plan.Find(page);
      for (const ReplacePlan::Occurrence& o : found_) present_[o.step] = true;
      return;
    }
    for (std::size_t k = 0; k < count_; ++k) {
      present_[k] = ContainsNoCaseFast(page, SearchText(settings, k));
    }
  }

  bool Has(std::size_t k) const { return present_[k]; }
  // A value is a text that outlives the pass, or a function that makes it.
  template <typename Value>
  void Add(std::size_t k, std::string_view search, Value value) {
    steps_.emplace_back(search, std::move(value));
    order_[k] = &steps_.back();
  }
  template <typename Value>
  void Add(Slot slot, Value value) {
    if (Has(slot)) Add(slot, kPlaceholders[slot].name, std::move(value));
  }

  void Apply(const ReplacePlan& plan, std::string& page,
             const ReplacePlan::StepObserver& observer) const {
    if (plan.usable()) {
      plan.Apply(page, found_, order_, observer);
    } else {
      plan.Apply(page, {}, order_, observer);
    }
  }

 private:
  std::size_t count_;
  std::vector<ReplacePlan::Occurrence> found_;
  std::vector<bool> present_;
  std::vector<ReplaceStep> steps_;
  std::vector<const ReplaceStep*> order_;
};

// ":FAQFILENAME:", ":FAQNUMBER:" and ":ANSWERHTMLFILE:": the entry's names on
// its answer page, "NA" on the other pages.
void AddEntryNames(PassSteps& steps, const ProjectContext& c, const QuestionRow* row,
                   bool answerPage) {
  auto entryName = [&c, row,
                    answerPage](std::string (*name)(const ProjectContext&, std::string_view)) {
    return TextFunction([&c, row, answerPage, name] {
      if (!answerPage) return std::string("NA");
      return row ? name(c, row->ReferenceLine) : std::string();
    });
  };
  steps.Add(kFaqFileName, entryName(AnswerFileName));
  steps.Add(kFaqNumber, entryName(EntryNumber));
  steps.Add(kAnswerHtmlFile, entryName(AnswerPageName));
}

// The next and previous links of answer page `p`. A link's question is
// filled only on pages that have the link.
void AddNeighbours(PassSteps& steps, const ProjectContext& c, const std::vector<QuestionRow>& table,
                   std::size_t p, int length) {
  const QuestionRow* next = nullptr;
  for (std::size_t k = p; k < table.size() && !next; ++k) {
    if (IsLinkableRow(table[k])) next = &table[k];
  }
  const QuestionRow* previous = nullptr;
  for (std::size_t k = std::min(p, table.size() + 1) - 1; k > 0 && !previous; --k) {
    if (IsLinkableRow(table[k - 1])) previous = &table[k - 1];
  }
  if (steps.Has(kNextAnswer)) {
    steps.Add(kNextAnswer, [&c, next] {
      return next ? AnswerPageName(c, next->ReferenceLine) : c.IndexFileName;
    });
    steps.Add(kNextQuestion, [next, length] {
      return next ? ShortenedQuestion(next->Question, length) : std::string();
    });
  }
  if (steps.Has(kPreviousAnswer)) {
    steps.Add(kPreviousAnswer, [&c, previous] {
      return previous ? AnswerPageName(c, previous->ReferenceLine) : c.IndexFileName;
    });
    steps.Add(kPreviousQuestion, [previous, length] {
      return previous ? ShortenedQuestion(previous->Question, length) : std::string();
    });
  }
}

// The placeholders whose values are the same on every page of the run.
void AddSiteValues(PassSteps& steps, const AppServices& services, const PageContext& context) {
  const SiteSettings& s = *context.settings;
  if (context.firstAnswer) steps.Add(kFirstAnswer, std::string_view(*context.firstAnswer));
  if (context.lastAnswer) steps.Add(kLastAnswer, std::string_view(*context.lastAnswer));
  steps.Add(kTotalPages, [&context] { return std::to_string(context.totalPages); });
  steps.Add(kHomePage, std::string_view(s.Home));
  steps.Add(kHomePageLinkText, std::string_view(s.HomeLinkText));
  steps.Add(kTitle, std::string_view(s.Title));
  steps.Add(kHeading, std::string_view(s.Heading));
  steps.Add(kMainFaq, std::string_view(context.project->IndexFileName));
  steps.Add(kFontFace, std::string_view(s.Font));
  steps.Add(kFontSize, std::string_view(s.FontSize));
  steps.Add(kBgImageMain, std::string_view(s.MainBGImage));
  steps.Add(kBgImageAnswer, std::string_view(s.AnswerBGImage));
  steps.Add(kMetaKeywords, std::string_view(s.MetaKeywords));
  steps.Add(kMetaDescription, std::string_view(s.MetaDescription));
  steps.Add(kTime, [&services, &s] { return CurrentTimeText(services, s); });
  steps.Add(kDate, [&services, &s] { return CurrentDateText(services, s); });
  for (std::size_t k = 0; k < s.UserPlaceholders.size(); ++k) {
    if (steps.Has(kSlotCount + k)) {
      const UserPlaceholder& user = s.UserPlaceholders[k];
      steps.Add(kSlotCount + k, user.Placeholder, std::string_view(user.Replacement));
    }
  }
}

// Lets pending window events run after each step and, on the full-FAQ
// page, shows each step as it begins.
class PassProgress {
 public:
  PassProgress(Host& host, bool show) : host_(host), show_(show) {}

  void Before(std::size_t step) {
    const char* label = nullptr;
    if (step < kSlotCount) {
      label = kPlaceholders[step].label;
    } else if (step == kSlotCount) {
      label = kUserPlaceholdersLabel;
    }
    if (label) Begin(label);
  }
  // After the last step; the user placeholders' step is shown even when
  // there are none.
  void Done() {
    if (!userShown_) Begin(kUserPlaceholdersLabel);
    host_.PumpEvents();
  }

 private:
  void Begin(const char* label) {
    if (begun_) host_.PumpEvents();
    begun_ = true;
    userShown_ = label == kUserPlaceholdersLabel;
    if (!show_) return;
    host_.SetProgress(std::string(kFullFaqLabel) + label);
    host_.PumpEvents();
  }

  Host& host_;
  bool show_;
  bool begun_ = false;
  bool userShown_ = false;
};

// The site's placeholders of a page: the search box, which the run is told
// of, the structured data of the pairs the page shows, and its canonical
// link.
void AddSiteSteps(PassSteps& steps, AppServices& services, const PageContext& context,
                  int pageNumber) {
  const SiteSettings& s = *context.settings;
  const std::size_t searchBox = SiteStep(s, kSearchBox);
  if (steps.Has(searchBox)) {
    if (context.use) context.use->searchBox = true;
    steps.Add(searchBox, kSearchBoxPlaceholder, [] { return SearchBoxMarkup(); });
  }
  const std::size_t jsonLd = SiteStep(s, kFaqJsonLd);
  if (steps.Has(jsonLd)) {
    steps.Add(jsonLd, kFaqJsonLdPlaceholder, [&services, &context, pageNumber] {
      std::vector<FaqPair> shown;
      shown.reserve(context.pairs.size());
      for (const PagePair& pair : context.pairs) {
        shown.push_back(ShownPair(services, context, pair, pageNumber));
      }
      return FaqJsonLd(shown);
    });
  }
  const std::size_t canonical = SiteStep(s, kCanonical);
  if (steps.Has(canonical)) {
    steps.Add(canonical, kCanonicalPlaceholder,
              [&context] { return CanonicalLink(context.settings->SiteUrl, context.pageName); });
  }
}

// Whether a pass fills a whole page, or a piece of one on its own.
enum class PassOf { Page, Piece };

// The pass over a page, or over a piece of one (which shows no progress and
// gets none of the site's placeholders).
std::string Fill(AppServices& services, const PageContext& context, std::string page,
                 int pageNumber, PassOf of) {
  const SiteSettings& s = *context.settings;
  const ProjectContext& c = *context.project;
  const std::vector<QuestionRow>& table = *context.questionTable;
  const bool answerPage = pageNumber > 0;

  page = context.inserts->ProcessInserts(std::move(page));
  const std::shared_ptr<const ReplacePlan> plan = context.plan ? context.plan : PagePlan(s);
  // The page as it is now decides which steps run; text that a step puts
  // in is seen by the later steps that run, not by those that do not.
  PassSteps steps(*plan, s, page);

  const QuestionRow* row = nullptr;
  if (answerPage && static_cast<std::size_t>(pageNumber) <= table.size()) {
    row = &table[static_cast<std::size_t>(pageNumber) - 1];
  }
  steps.Add(kQuestion, std::string_view(context.currentQuestion));
  steps.Add(kQuestionS, [&context, &s] {
    return StrippedQuestion(context.currentQuestion, s.UserPlaceholders);
  });
  AddEntryNames(steps, c, row, answerPage);
  if (answerPage) {
    AddNeighbours(steps, c, table, static_cast<std::size_t>(pageNumber),
                  s.NextPreviousQuestionLength);
    steps.Add(kCurrentPageNumber, [pageNumber] { return std::to_string(pageNumber); });
  }
  AddSiteValues(steps, services, context);
  if (of == PassOf::Piece) {
    steps.Apply(*plan, page, nullptr);
    return page;
  }
  AddSiteSteps(steps, services, context, pageNumber);

  PassProgress progress(services.host, pageNumber == kFullFaqPageNumber);
  steps.Apply(*plan, page, [&progress](std::size_t step) { progress.Before(step); });
  progress.Done();
  return page;
}

}  // namespace

bool IsLinkableRow(const QuestionRow& row) {
  return !(row.Question.size() && row.Question[0] == '*') && IsSafeAnswerName(row.ReferenceLine);
}

PageContext MakePageContext(const ProjectContext& project,
                            const std::vector<QuestionRow>& questionTable,
                            const SiteSettings& settings, Inserts& inserts) {
  PageContext context;
  context.plan = PagePlan(settings);
  context.project = &project;
  context.settings = &settings;
  context.questionTable = &questionTable;
  context.inserts = &inserts;
  for (const QuestionRow& row : questionTable) {
    if (!IsLinkableRow(row)) continue;
    ++context.totalPages;
    const std::string page = AnswerPageName(project, row.ReferenceLine);
    if (!context.firstAnswer) context.firstAnswer = page;
    context.lastAnswer = page;
  }
  return context;
}

std::string FillPagePlaceholders(AppServices& services, const PageContext& context,
                                 std::string page, int pageNumber) {
  return Fill(services, context, std::move(page), pageNumber, PassOf::Page);
}

FaqPair ShownPair(AppServices& services, const PageContext& context, const PagePair& pair,
                  int pageNumber) {
  std::string answer(pair.answerHtml);
  for (std::string_view mark : {"<NOBREAK>", "</NOBREAK>"}) ReplaceNoCase(answer, mark, "");
  return {Fill(services, context, std::string(pair.question), pageNumber, PassOf::Piece),
          Fill(services, context, std::move(answer), pageNumber, PassOf::Piece)};
}

}  // namespace tavrik
