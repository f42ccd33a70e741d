// What the answer editor's text tools take from the project: a custom tag's
// texts (a "FILE" tag's opening text is a file's content), the link texts of
// section Links, and the target of a cross-reference.
#pragma once

#include <optional>
#include <string>

#include "core/faq_entry.h"
#include "editing/html_tools.h"

namespace tavrik {

struct AppState;
struct HtmlTag;

// The tag's opening text, between text and closing text. An opening text
// beginning with "FILE" (any letter case) names a file from its fifth
// character on, and the file's whole text opens the tag instead: a name
// without a folder is looked for in the project's FAQ folder, then in the
// program's FAQ folder; a name with one is taken as a path. A file that is
// missing, or that leads outside the folders a project may read from (see
// ReadScope), gives "MISSING FILE: " + the name; for the latter a message
// says why. Read errors raise AppError.
TagTexts ReadTagTexts(AppState& app, const HtmlTag& tag);

// Which tool the link texts are for: the cross-reference puts the double
// quote after AHREFBefore itself, so only the two-line link's default holds
// one.
enum class LinkUse { CrossReference, TwoLineLink };
// Links/AHREFBefore, AHREFMiddle and AHREFAfter, each with its default when
// missing or empty.
LinkTexts ReadLinkTexts(AppState& app, LinkUse use);

// The cross-reference to item `item` of the list that shows `entries`: the
// answer page of a question, or the main page's anchor of any other entry;
// the link text is the item's text without its surrounding spaces. Nothing
// for item 0 (and below) and for a held question: those are never linked.
struct CrossReference {
  std::string target;
  std::string linkText;
};
std::optional<CrossReference> CrossReferenceFor(AppState& app, const EntryList& entries, int item);

}  // namespace tavrik
