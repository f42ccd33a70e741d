// The page pass: the placeholders that every generated page gets, replaced
// across the whole finished page.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/faq_entry.h"
#include "generator/fast_replace.h"
#include "generator/site_placeholders.h"
#include "generator/site_settings.h"

namespace tavrik {

struct AppServices;
class Inserts;
struct ProjectContext;

// Page numbers of the pages that are not answer pages.
inline constexpr int kMainPageNumber = -1;
inline constexpr int kFullFaqPageNumber = -2;

// What the page passes of a run tell it.
struct SiteUse {
  bool searchBox = false;  // a page held ":SEARCHBOX:"
};

// A question text and its answer's HTML as they went into a page, before
// its page pass; the texts outlive the pass.
struct PagePair {
  std::string_view question;
  std::string_view answerHtml;
};

// What the page pass knows besides the page: the project, the run's
// settings and inserts, the question table and what is derived from it,
// and the question text the run read last.
struct PageContext {
  const ProjectContext* project = nullptr;
  const SiteSettings* settings = nullptr;
  const std::vector<QuestionRow>* questionTable = nullptr;
  Inserts* inserts = nullptr;
  std::optional<std::string> firstAnswer;  // answer page of the first linkable row
  std::optional<std::string> lastAnswer;
  int totalPages = 0;
  std::string currentQuestion;
  // The page placeholders, the user placeholders and the site's, prepared
  // for the pass; made by MakePageContext.
  std::shared_ptr<const ReplacePlan> plan;
  // The page in hand: its file name and the pairs it shows; the run's
  // record of what its pages used, when it keeps one.
  std::string pageName;
  std::vector<PagePair> pairs;
  SiteUse* use = nullptr;
};

// A row that gets an answer page and can be linked to: not held, and with a
// reference line that is a plain file name.
bool IsLinkableRow(const QuestionRow& row);

// The context for a question table as it stands; the three outlive it.
PageContext MakePageContext(const ProjectContext& project,
                            const std::vector<QuestionRow>& questionTable,
                            const SiteSettings& settings, Inserts& inserts);

// The page pass on a page's text: inserts expanded, then the page, user and
// site placeholders that occur in the page as it came in, in their fixed
// order. The site's come last, so that no other replacement reaches into
// the structured data they hold.
// `pageNumber` is the entry's position for an answer page, or one of the
// page numbers above. Pending window events run after each step; the
// full-FAQ page shows each step in the progress window as it begins.
std::string FillPagePlaceholders(AppServices& services, const PageContext& context,
                                 std::string page, int pageNumber);

// A pair as the page `pageNumber` shows it: the answer without its no-break
// marks, and in both the inserts expanded and the page and user
// placeholders filled (the site's are not: a pair holds no search box or
// structured data of its own).
FaqPair ShownPair(AppServices& services, const PageContext& context, const PagePair& pair,
                  int pageNumber);

}  // namespace tavrik
