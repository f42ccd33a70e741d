#include "generator/page_pass.h"

#include <array>
#include <cstring>

#include "content/question_list.h"
#include "core/app_state.h"
#include "generator/fast_replace.h"
#include "generator/inserts.h"
#include "generator/placeholders.h"

namespace tavrik {

namespace {

// The placeholders of the page pass. Whether each occurs is found in one
// scan of the page; only those that do are replaced.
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

constexpr std::array<const char*, kSlotCount> kNames{":QUESTION:",
                                                     ":QUESTION.S:",
                                                     ":FAQFILENAME:",
                                                     ":FAQNUMBER:",
                                                     ":ANSWERHTMLFILE:",
                                                     ":NEXTANSWER:",
                                                     ":NEXTQUESTION:",
                                                     ":PREVIOUSANSWER:",
                                                     ":PREVIOUSQUESTION:",
                                                     ":FIRSTANSWER:",
                                                     ":LASTANSWER:",
                                                     ":CURRENTPAGENUMBER:",
                                                     ":TOTALPAGES:",
                                                     ":HOMEPAGE:",
                                                     ":HOMEPAGE.LINKTEXT:",
                                                     ":TITLE:",
                                                     ":HEADING:",
                                                     ":MAINFAQ:",
                                                     ":FONT.FACE:",
                                                     ":FONT.SIZE:",
                                                     ":BGIMAGE.MAIN:",
                                                     ":BGIMAGE.ANSWER:",
                                                     ":METAKEYWORDS:",
                                                     ":METADESCRIPTION:",
                                                     ":TIME:",
                                                     ":DATE:"};

inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Which of the names occur in the page, letter case ignored. All begin with
// ":", so only colons are looked at.
unsigned long long PresentSlots(std::string_view page) {
  unsigned long long present = 0;
  const char* base = page.data();
  std::size_t pos = 0;
  while (pos < page.size()) {
    const void* hit = std::memchr(base + pos, ':', page.size() - pos);
    if (!hit) break;
    pos = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    if (pos + 1 < page.size()) {
      const char second = UpperAscii(page[pos + 1]);
      for (unsigned slot = 0; slot < kSlotCount; ++slot) {
        const char* name = kNames[slot];
        if (name[1] != second) continue;
        const std::size_t n = std::strlen(name);
        if (page.size() - pos < n) continue;
        std::size_t k = 2;
        while (k < n && UpperAscii(page[pos + k]) == name[k]) ++k;
        if (k == n) present |= 1ull << slot;
      }
    }
    ++pos;
  }
  return present;
}

constexpr const char* kFullFaqLabel = "Processing Full FAQ placeholders: ";

}  // namespace

bool IsLinkableRow(const QuestionRow& row) {
  return !(row.Question.size() && row.Question[0] == '*') && IsSafeAnswerName(row.ReferenceLine);
}

PageContext MakePageContext(const AppState& app, const SiteSettings& settings) {
  PageContext context;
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
  // What the page holds now decides which steps run; text that a step puts
  // in is seen by the later steps that run.
  const unsigned long long present = PresentSlots(page);
  std::vector<bool> userPresent;
  userPresent.reserve(s.UserPlaceholders.size());
  for (const UserPlaceholder& row : s.UserPlaceholders) {
    userPresent.push_back(ContainsNoCaseFast(page, row.Placeholder));
  }

  auto has = [&](Slot slot) { return (present >> slot) & 1; };
  auto replace = [&](Slot slot, std::string_view value) {
    if (has(slot)) ReplaceNoCase(page, kNames[slot], value);
  };
  auto label = [&](const char* step) {
    if (!fullFaq) return;
    app.host.SetProgress(std::string(kFullFaqLabel) + step);
    app.host.PumpEvents();
  };
  auto stepDone = [&] { app.host.PumpEvents(); };

  const QuestionRow* row = nullptr;
  if (answerPage && static_cast<std::size_t>(pageNumber) <= table.size()) {
    row = &table[static_cast<std::size_t>(pageNumber) - 1];
  }

  label("Question ");
  replace(kQuestion, context.currentQuestion);
  stepDone();

  label("Question.S ");
  if (has(kQuestionS)) {
    replace(kQuestionS, StrippedQuestion(context.currentQuestion, s.UserPlaceholders));
  }
  stepDone();

  const std::string na = "NA";
  label("FAQFileName ");
  if (has(kFaqFileName)) {
    replace(kFaqFileName, !answerPage ? na : row ? AnswerFileName(c, row->ReferenceLine) : "");
  }
  label("FAQNumber ");
  if (has(kFaqNumber)) {
    replace(kFaqNumber, !answerPage ? na : row ? EntryNumber(c, row->ReferenceLine) : "");
  }
  label("AnswerHTMLFile ");
  if (has(kAnswerHtmlFile)) {
    replace(kAnswerHtmlFile, !answerPage ? na : row ? AnswerPageName(c, row->ReferenceLine) : "");
  }
  stepDone();

  label("NextAnswer ");
  if (answerPage) {
    const int n = s.NextPreviousQuestionLength;
    const auto p = static_cast<std::size_t>(pageNumber);
    if (has(kNextAnswer)) {
      const QuestionRow* next = nullptr;
      for (std::size_t k = p; k < table.size() && !next; ++k) {
        if (IsLinkableRow(table[k])) next = &table[k];
      }
      replace(kNextAnswer, next ? AnswerPageName(c, next->ReferenceLine) : c.IndexFileName);
      if (has(kNextQuestion)) {
        replace(kNextQuestion, next ? ShortenedQuestion(next->Question, n) : "");
      }
    }
    if (has(kPreviousAnswer)) {
      const QuestionRow* previous = nullptr;
      for (std::size_t k = std::min(p, table.size() + 1) - 1; k > 0 && !previous; --k) {
        if (IsLinkableRow(table[k - 1])) previous = &table[k - 1];
      }
      replace(kPreviousAnswer,
              previous ? AnswerPageName(c, previous->ReferenceLine) : c.IndexFileName);
      if (has(kPreviousQuestion)) {
        replace(kPreviousQuestion, previous ? ShortenedQuestion(previous->Question, n) : "");
      }
    }
  }
  stepDone();

  label("FirstAnswer ");
  if (context.firstAnswer) replace(kFirstAnswer, *context.firstAnswer);
  stepDone();
  label("LastAnswer ");
  if (context.lastAnswer) replace(kLastAnswer, *context.lastAnswer);
  stepDone();

  label("CurrentPageNumber ");
  if (answerPage) replace(kCurrentPageNumber, std::to_string(pageNumber));
  stepDone();
  label("TotalPages ");
  replace(kTotalPages, std::to_string(context.totalPages));
  stepDone();

  label("Homepage ");
  replace(kHomePage, s.Home);
  label("Homepage.Linktext ");
  replace(kHomePageLinkText, s.HomeLinkText);
  label("Title ");
  replace(kTitle, s.Title);
  label("Heading ");
  replace(kHeading, s.Heading);
  stepDone();

  label("MainFAQ ");
  replace(kMainFaq, c.IndexFileName);
  stepDone();
  label("Font.Face/Size ");
  replace(kFontFace, s.Font);
  replace(kFontSize, s.FontSize);
  stepDone();
  label("BGImage.Main/Answer ");
  replace(kBgImageMain, s.MainBGImage);
  replace(kBgImageAnswer, s.AnswerBGImage);
  stepDone();
  label("MetaKeywords ");
  replace(kMetaKeywords, s.MetaKeywords);
  stepDone();
  label("MetaDescription ");
  replace(kMetaDescription, s.MetaDescription);
  stepDone();

  label("Time ");
  if (has(kTime)) replace(kTime, CurrentTimeText(app, s));
  label("Date ");
  if (has(kDate)) replace(kDate, CurrentDateText(app, s));
  stepDone();

  label("UserPlaceholders ");
  for (std::size_t k = 0; k < s.UserPlaceholders.size(); ++k) {
    if (userPresent[k]) {
      ReplaceNoCase(page, s.UserPlaceholders[k].Placeholder, s.UserPlaceholders[k].Replacement);
    }
  }
  stepDone();
  return page;
}

}  // namespace tavrik
