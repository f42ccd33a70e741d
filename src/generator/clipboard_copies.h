// Copying an entry of the main list to the clipboard: the answer as plain
// text between the project's "Text before" and "Text after" texts
// (PREPOST.TXT, POSTPOST.TXT), or the question with the web address of its
// page.
//
// StripHTML's rules, all searches with letter case ignored (FindNoCase):
// - Only a text holding "<" is changed.
// - The tags of the table whose Strip is "1" and whose start text does not
//   hold "<A HREF=" are applied one after another, the longest start plus
//   end text (in characters) first, equal lengths in table order. Each one
//   works on the result of the ones before it.
// - A tag with StripContent "1" and both texts set removes stretches: while
//   the start text occurs, the first occurrence through the first end text
//   beginning after it goes, and the search begins again at the top of the
//   text that is left (so a removal that joins a new start text removes
//   that too). When the first start text left has no end text after it,
//   none has: every start text left is removed as by ReplaceAll, the text
//   after them stays, and the tag is done.
// - Any other tag: ReplaceAll of its start text by nothing, then of its end
//   text (when set).
// - Then links, from the top: "<A HREF=" through the next "</A>" becomes
//   the link text, " at " (only when that text is not empty), the address
//   and CR LF. The address lies between the first two double quotes after
//   "<A HREF=", the link text between the next ">" and "</A>"; all of them
//   must stand before "</A>", or the text cannot be copied. The search goes
//   on after the "</A>"; text put in is not searched again.
// Every step runs in time linear in the length of the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/tag_tables.h"

namespace tavrik {

struct AppState;

// Procedure names under which the two copies report unexpected errors.
inline constexpr const char* kSelectionToClipboardProc = "SelectionToClipboard";
inline constexpr const char* kURLToClipboardProc = "URLToClipboard";

// Shown when an answer's links cannot be taken apart.
inline constexpr const char* kStripHtmlFailure =
    "Tavrik couldn't remove HTML code from your answer.\r\n"
    "Nothing has been copied to the clipboard.\r\n"
    "Try editing the answer and copy from the editor instead.";

// The answer as plain text by the rules above; nothing when a link has no
// closing "</A>" or no quoted address.
std::optional<std::string> StripHTML(const HtmlTagTable& tags, std::string_view text);

// Shift and a click in the list: the selected question becomes the current
// answer, and its answer file (empty when missing), trimmed and stripped, is
// put on the clipboard between the trimmed before and after texts (each
// joined with CR LF, when its file exists), with a beep. Nothing for no
// selection or an "@" entry; kStripHtmlFailure when the answer cannot be
// stripped, the clipboard then kept as it was.
void SelectionToClipboard(AppState& app);

// Ctrl and a click in the list: a question that is not held gives its
// question line, CR LF and URLPrefix + reference line + "." + AnswerExt; an
// "@" entry its text, CR LF and URLPrefix + IndexFileName + "#" + its anchor
// name (ApplySpaceReplace). A beep goes with it. Nothing for no selection
// or a held question.
void URLToClipboard(AppState& app);

}  // namespace tavrik
