// The page pass: the placeholders that every generated page gets, replaced
// across the whole finished page.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/faq_entry.h"
#include "generator/fast_replace.h"
#include "generator/site_settings.h"

namespace tavrik {

struct AppServices;
class Inserts;
struct ProjectContext;

// Page numbers of the pages that are not answer pages.
inline constexpr int kMainPageNumber = -1;
inline constexpr int kFullFaqPageNumber = -2;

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
  // The page placeholders and the user placeholders, prepared for the
  // pass; made by MakePageContext.
  std::shared_ptr<const ReplacePlan> plan;
};

// A row that gets an answer page and can be linked to: not held, and with a
// reference line that is a plain file name.
bool IsLinkableRow(const QuestionRow& row);

// The context for a question table as it stands; the three outlive it.
PageContext MakePageContext(const ProjectContext& project,
                            const std::vector<QuestionRow>& questionTable,
                            const SiteSettings& settings, Inserts& inserts);

// The page pass on a page's text: inserts expanded, then the page and user
// placeholders that occur in the page as it came in, in their fixed order.
// `pageNumber` is the entry's position for an answer page, or one of the
// page numbers above. Pending window events run after each step; the
// full-FAQ page shows each step in the progress window as it begins.
std::string FillPagePlaceholders(AppServices& services, const PageContext& context,
                                 std::string page, int pageNumber);

}  // namespace tavrik
