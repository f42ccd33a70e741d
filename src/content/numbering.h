// Answer file numbering, the question table and the site's out-of-date state.
#pragma once

#include <optional>
#include <string>

namespace tavrik {

struct AppState;

// The next answer file number as text (zero-padded to 5 digits unless
// ReallyArcaneStuff/PadAnswerFileNumbers is "NO"), advancing IO/HighFAQNum.
// Nothing after the report "Error: n in: GetNextFAQName" when it fails (at
// 32767, or when the project file cannot be written).
std::optional<std::string> GetNextFAQName(AppState& app);

// Refills app.QuestionTable from the question list file, skipping empty and
// ";" lines. Reports a missing file with its own message and under
// "UpdateRayQandA" otherwise; false when the table could not be refreshed.
bool UpdateRayQandA(AppState& app);

// App/OldHTML = "1": the content or settings changed since the whole site
// was last generated.
void MarkSiteOutdated(AppState& app);
bool IsSiteOutdated(AppState& app);

// The page status of a question for the status report.
enum class PageStatus { Held, None, Redo, Ok, NotApplicable };
PageStatus EntryPageStatus(AppState& app, std::size_t listIndex);
const char* PageStatusText(PageStatus status);  // "held", "NONE", "REDO", "OK", "N/A"

}  // namespace tavrik
