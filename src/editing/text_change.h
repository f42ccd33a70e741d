// One tool's change to a text box as a single edit: the range of the old
// text that changed and what replaces it, and the positions a text box
// counts in (UTF-16 units, a line break one unit).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editing/html_tools.h"

namespace tavrik {

// The old text's bytes [start, oldEnd) give way to `replacement`. The range
// is the smallest one that still starts and ends between characters and
// never between the CR and the LF of a line break.
struct TextChange {
  std::size_t start = 0;
  std::size_t oldEnd = 0;
  std::string replacement;

  bool None() const { return start == oldEnd && replacement.empty(); }
  friend bool operator==(const TextChange&, const TextChange&) = default;
};
TextChange ChangeBetween(std::string_view oldText, std::string_view newText);

// A rewrite of the whole text as a tool's result: the caret goes after the
// changed range.
ToolResult WholeTextResult(std::string_view oldText, std::string newText);

// Every CR or LF that is not part of a CR LF made one, the caret kept at
// the same character.
ToolResult WithCrLfBreaks(const ToolResult& result);

// The text box position of the byte `offset` of `text`: UTF-16 units, with
// a CR LF counted as one; bytes that are not UTF-8 count one each.
std::size_t BoxPosition(std::string_view text, std::size_t offset);
// The byte offset of the box position `position`; the end of the text when
// the position lies past it.
std::size_t ByteOffset(std::string_view text, std::size_t position);

}  // namespace tavrik
