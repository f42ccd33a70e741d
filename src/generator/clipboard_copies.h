// Copying an entry of the main list to the clipboard: the answer as plain
// text between the project's "Text before" and "Text after" texts
// (PREPOST.TXT, POSTPOST.TXT), or the question with the web address of its
// page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/tag_tables.h"

namespace tavrik {

struct AppState;

// Shown when an answer's links cannot be taken apart.
inline constexpr const char* kStripHtmlFailure =
    "Tavrik couldn't remove HTML code from your answer.\r\n"
    "Nothing has been copied to the clipboard.\r\n"
    "Try editing the answer and copy from the editor instead.";

// The answer as plain text: the start and end texts of the custom tags
// marked for stripping removed (with what stands between them for "Strip
// content also"), every link written as its text, " at ", its address and
// a line break. A text without "<" comes back as it is. Nothing when a link
// has no closing "</A>" or no quoted address.
std::optional<std::string> StripHTML(const HtmlTagTable& tags, std::string_view text);

// Shift and a click in the list: the selected question's answer, stripped,
// between the before and after texts. Reports under "SelectionToClipboard".
void SelectionToClipboard(AppState& app);

// Ctrl and a click in the list: the selected entry's text and the address
// of its answer page, or of a heading's anchor on the main page. Reports
// under "URLToClipboard".
void URLToClipboard(AppState& app);

}  // namespace tavrik
