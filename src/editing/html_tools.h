// The answer editor's text tools as plain functions: each takes a box's text
// and selection and gives the new text and where the caret goes.
//
// Rules:
// - Texts are UTF-8 with CR LF line breaks, as the editor's boxes read out;
//   offsets are byte offsets into them and always fall between characters.
// - A selection runs from `start` to `end` (start <= end); an empty one is
//   the caret.
// - A tool that does nothing in the given state returns nothing, and the box
//   is left alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

struct TextSelection {
  std::size_t start = 0;
  std::size_t end = 0;

  bool Empty() const { return start == end; }
  std::size_t Length() const { return end - start; }
};

// A tool's outcome: the box's whole new text and the caret in it.
struct ToolResult {
  std::string text;
  std::size_t caret = 0;

  friend bool operator==(const ToolResult&, const ToolResult&) = default;
};

// The selection, or the caret, replaced by `replacement`; the caret goes
// right after it.
ToolResult ReplaceSelection(std::string_view text, TextSelection selection,
                            std::string_view replacement);

// The three texts a custom tag puts around the selection.
struct TagTexts {
  std::string opening;
  std::string between;  // CR LF for a two-line tag, else empty
  std::string closing;
};

// Wraps the selection in the tag: opening, selection, between, closing, with
// the caret after the closing text; without a selection, opening, between
// and closing with the caret after the opening text. A selection beginning
// with "http://" (any letter case) loses that scheme when the opening text
// already holds it. Then the caret markers, looked for in the whole text:
// the first "%SELECT%" (this letter case) is removed, the caret staying at
// the same place of the text; then the first "%C%" (any letter case) is
// removed and the caret goes where it stood.
ToolResult InsertTag(std::string_view text, TextSelection selection, const TagTexts& tag);

// The texts a link is made of, from section Links of the project file.
struct LinkTexts {
  std::string before;  // AHREFBefore
  std::string middle;  // AHREFMiddle (the two-line link only)
  std::string after;   // AHREFAfter
};

// A link to `target`: before + '"' + target + '">' + the selected text, or
// `linkText` without a selection, + after. The caret goes after the link.
ToolResult InsertCrossReference(std::string_view text, TextSelection selection,
                                const LinkTexts& link, std::string_view target,
                                std::string_view linkText);

// The two-line link: a selected description line and address line become
// before + address + middle + description + after. `message` is set instead
// of `result` when the selection is not exactly two lines; neither is set
// when nothing is selected.
struct TwoLineLink {
  std::optional<ToolResult> result;
  std::string message;
};
TwoLineLink MakeTwoLineLink(std::string_view text, TextSelection selection, const LinkTexts& link);

// The text as a browser would show it literally. Each character is looked
// at once: '"', '&', '<' and '>' become &quot; &amp; &lt; &gt;; line feed,
// carriage return, space and the printable ASCII characters other than
// those stay; every other character becomes "&#" + its code point in
// decimal + ";" (a tab gives &#9;, é gives &#233;, € gives &#8364;). Bytes
// that are not UTF-8 are read as Windows-1252, as the boxes read such text.
std::string HtmlEscape(std::string_view text);

// Fix HTML: the selection replaced by HtmlEscape of it, the caret after it.
// Nothing without a selection.
std::optional<ToolResult> FixHtml(std::string_view text, TextSelection selection);

// The selected lines as a bulleted list: "<ul>", a line "<li>" + line +
// "</li>" for each selected line, "</ul>"; the caret after the list.
// Nothing without a selection.
std::optional<ToolResult> MakeBulletedList(std::string_view text, TextSelection selection);

}  // namespace tavrik
