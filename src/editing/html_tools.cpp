/*
 * Each tool cuts the text into before, selected and after, builds a replacement piece and joins
 * the three into a new text with a caret offset. Split holds views into the caller's text, so that
 * text must stay alive until the join has copied it. InsertTag alone makes a second pass, which
 * removes caret markers from the joined text and moves the caret to match. Escaping goes by code
 * point, so a multi-byte character becomes one numeric reference.
 */
#include "editing/html_tools.h"

#include "core/encoding.h"
#include "core/text.h"

namespace tavrik {

namespace {

constexpr std::string_view kScheme = "HTTP://";
constexpr std::string_view kSelectMarker = "%SELECT%";
constexpr std::string_view kCaretMarker = "%C%";

// Removes the marker at `at`; a caret behind it moves with the text, one
// inside it goes to where the marker stood.
void RemoveMarker(ToolResult& r, std::size_t at, std::size_t length) {
  r.text.erase(at, length);
  // The caret still counts in the text before the erase. For an 8-byte marker at 10, caret 20
  // becomes 12, caret 14 becomes 10, and a caret at 10 or before stays.
  if (r.caret >= at + length) {
    r.caret -= length;
  } else if (r.caret > at) {
    r.caret = at;
  }
}

// The select marker goes first, so the position then found for the caret marker is already right
// for the shortened text.
void ApplyCaretMarkers(ToolResult& r) {
  const std::size_t select = r.text.find(kSelectMarker);
  if (select != std::string::npos) RemoveMarker(r, select, kSelectMarker.size());
  const std::size_t caret = FindNoCase(r.text, kCaretMarker);
  if (caret != std::string::npos) {
    RemoveMarker(r, caret, kCaretMarker.size());
    r.caret = caret;
  }
}

// The selected text and what stands around it.
struct Split {
  std::string_view before;
  std::string_view selected;
  std::string_view after;
};

// Needs start <= end: Length() is unsigned, and a reversed selection would wrap round and take in
// everything after start.
Split SplitAt(std::string_view text, TextSelection s) {
  return {text.substr(0, s.start), text.substr(s.start, s.Length()), text.substr(s.end)};
}

// Puts `piece` between `before` and `after`, the caret `caretInPiece` bytes
// into the piece.
ToolResult Join(std::string_view before, std::string_view piece, std::string_view after,
                std::size_t caretInPiece) {
  ToolResult r;
  r.text.reserve(before.size() + piece.size() + after.size());
  r.text.append(before).append(piece).append(after);
  r.caret = before.size() + caretInPiece;
  return r;
}

void AppendEscaped(std::string& out, char32_t c) {
  switch (c) {
    case '"':
      out += "&quot;";
      return;
    case '&':
      out += "&amp;";
      return;
    case '<':
      out += "&lt;";
      return;
    case '>':
      out += "&gt;";
      return;
    default:
      break;
  }
  const bool kept = c == '\n' || c == '\r' || (c >= ' ' && c <= 127);
  if (kept) {
    // The cast loses nothing, since every kept value is below 128 and is a single byte in UTF-8.
    out.push_back(static_cast<char>(c));
  } else {
    out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
  }
}

}  // namespace

ToolResult ReplaceSelection(std::string_view text, TextSelection selection,
                            std::string_view replacement) {
  const Split s = SplitAt(text, selection);
  return Join(s.before, replacement, s.after, replacement.size());
}

ToolResult InsertTag(std::string_view text, TextSelection selection, const TagTexts& tag) {
  const Split s = SplitAt(text, selection);
  std::string piece = tag.opening;
  ToolResult r;
  if (selection.Empty()) {
    piece += tag.between;
    piece += tag.closing;
    // The caret lands between the opening text and the rest: a 3-byte opening inserted at 10
    // leaves it at 13.
    r = Join(s.before, piece, s.after, tag.opening.size());
  } else {
    std::string_view selected = s.selected;
    // A scheme already in the tag is not doubled.
    if (ToUpper(tag.opening).find(kScheme) != std::string::npos &&
        StartsWithNoCase(selected, kScheme)) {
      // Only the view shrinks; s.after still begins at the selection's old end, so the scheme
      // drops out of the result.
      selected.remove_prefix(kScheme.size());
    }
    piece += selected;
    piece += tag.between;
    piece += tag.closing;
    r = Join(s.before, piece, s.after, piece.size());
  }
  // Comes after the join because a caret marker's position in the whole text overrides the caret
  // chosen above.
  ApplyCaretMarkers(r);
  return r;
}

ToolResult InsertCrossReference(std::string_view text, TextSelection selection,
                                const LinkTexts& link, std::string_view target,
                                std::string_view linkText) {
  const Split s = SplitAt(text, selection);
  // The quotes and the closing bracket are added here, so link.before has to stop just short of
  // the opening quote.
  std::string piece = link.before + "\"" + std::string(target) + "\">";
  piece += selection.Empty() ? linkText : s.selected;
  piece += link.after;
  return Join(s.before, piece, s.after, piece.size());
}

TwoLineLink MakeTwoLineLink(std::string_view text, TextSelection selection, const LinkTexts& link) {
  TwoLineLink out;
  if (selection.Empty()) return out;
  const Split s = SplitAt(text, selection);
  const std::size_t lineEnd = s.selected.find(kCrLf);
  if (lineEnd == std::string_view::npos) {
    out.message = "Please select a two-line URL then try again.";
    return out;
  }
  const std::string_view description = s.selected.substr(0, lineEnd);
  // The 2 skips the CR LF. A selection that also takes in the line break after the address leaves
  // a CR LF in this part and gets the second message.
  const std::string_view address = s.selected.substr(lineEnd + 2);
  if (address.find(kCrLf) != std::string_view::npos) {
    out.message = "Please select ONLY two lines of text and try again.";
    return out;
  }
  std::string piece = link.before;
  piece.append(address).append(link.middle).append(description).append(link.after);
  out.result = Join(s.before, piece, s.after, piece.size());
  return out;
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  // NextCodePoint moves pos past the character it reads, so the loop has no step of its own.
  for (std::size_t pos = 0; pos < text.size();) AppendEscaped(out, NextCodePoint(text, pos));
  return out;
}

std::optional<ToolResult> FixHtml(std::string_view text, TextSelection selection) {
  if (selection.Empty()) return std::nullopt;
  return ReplaceSelection(text, selection, HtmlEscape(SplitAt(text, selection).selected));
}

std::optional<ToolResult> MakeBulletedList(std::string_view text, TextSelection selection) {
  if (selection.Empty()) return std::nullopt;
  // Each CR LF closes one item and opens the next, while the outer tags below supply the first
  // opening and last closing. Two lines give two items; a selection ending in CR LF gives an empty
  // last item.
  const std::string items = ReplaceEach(SplitAt(text, selection).selected, kCrLf,
                                        std::string("</li>") + kCrLf + "<li>", true);
  const std::string list = std::string("<ul>") + kCrLf + "<li>" + items + "</li>" + kCrLf + "</ul>";
  return ReplaceSelection(text, selection, list);
}

}  // namespace tavrik
