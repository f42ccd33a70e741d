// The files a generation run writes beside its pages for the search box and
// for search engines (site_placeholders.h): the search index and script
// when a page of the run used the search box; the sitemap, its record and
// robots.txt when the site has an address (WebSite/SiteURL).
//
// Rules:
// - The index lists the main page's questions in its order, each as its
//   answer page shows it. A run that writes one answer page makes that
//   page's element anew and takes the others from the index already in the
//   HTML folder; those it lacks are made from their answer files.
// - The search script is copied from the program's data files byte for
//   byte; when none is found, a message says so and the run goes on.
// - The sitemap lists the main page, the answer pages of the main page's
//   questions, the full-FAQ page when the list asks for it and the HTML
//   link list when the project makes one, each only while it is in the HTML
//   folder; sitemap.h says how they are dated.
// - robots.txt is written when the HTML folder has none, or still has the
//   one Create wrote last; one the user wrote or changed stays as it is.
#pragma once

#include <string>
#include <string_view>

#include "generator/entry_substitution.h"
#include "generator/generation_run.h"
#include "generator/search_index.h"

namespace tavrik {

// Whether a text holds the search box placeholder.
bool HoldsSearchBox(std::string_view text);

// The index element of an entry whose answer's HTML is `answerHtml`, as its
// answer page (EntryPosition `position`) shows it.
SearchIndexLine SearchLineOf(GenerationRun& run, const QuestionFacts& entry,
                             std::string_view answerHtml, int position);

// Writes what the run's pages call for, by the rules above. Raises AppError.
void WriteSiteFiles(GenerationRun& run, bool fullFaqRequested);

}  // namespace tavrik
