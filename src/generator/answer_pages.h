// The answer pages of a run, and the answers' HTML kept for the full-FAQ
// page.
#pragma once

#include <string>
#include <string_view>

#include "core/files.h"
#include "generator/entry_substitution.h"
#include "generator/generation_run.h"

namespace tavrik {

// Writes a generated page into the output folder as WriteTextFile would (no
// spaces at either end, one line break added), by the folder's rules: an
// old page that holds these bytes already only gets the current time, a
// changed one is replaced whole. Raises AppError.
void WriteOutputPage(OutputFolder& folder, const std::string& name, std::string text);

// WriteOutputPage for a page of the run (main, answer and full-FAQ pages),
// whose content hash the run keeps for the sitemap when the site has an
// address.
void WriteRunPage(GenerationRun& run, const std::string& name, std::string text);

// The entry's answer page: label, answer HTML, answer template, page pass,
// written once. `position` is the entry's EntryPosition.
void WriteAnswerPage(GenerationRun& run, const QuestionFacts& entry, int position);

// The HTML of an entry's answer for the full-FAQ page: kept from its answer
// page (its include messages shown again), or made now.
const std::string& AnswerHtmlAgain(GenerationRun& run, const QuestionFacts& entry);

}  // namespace tavrik
