// Case-insensitive search and replacement for generation, where the same few
// placeholders are replaced in thousands of pages. Results are exactly those
// of ReplaceAll without match case; only the work done differs.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

bool IsAsciiText(std::string_view text);

// Byte position of the first occurrence of `needle` at or after `from`,
// letter case ignored, or npos. Any needle works; an ASCII one is found
// without folding the text.
std::size_t FindNoCaseFast(std::string_view text, std::string_view needle, std::size_t from = 0);
inline bool ContainsNoCaseFast(std::string_view text, std::string_view needle) {
  return FindNoCaseFast(text, needle) != std::string_view::npos;
}

// ReplaceAll(text, search, replacement, false), in one pass over the text
// whenever no replacement can join the text around it into a new occurrence
// (the common case: placeholders stand between quotes, brackets or blanks).
// Otherwise, and for search texts that are not ASCII, ReplaceAll itself runs.
void ReplaceNoCase(std::string& text, std::string_view search, std::string_view replacement);

// ReplaceNoCase with a value computed only when the search text occurs.
template <typename ValueFn>
void ReplaceNoCaseWith(std::string& text, std::string_view search, ValueFn&& value) {
  if (FindNoCaseFast(text, search) != std::string_view::npos) ReplaceNoCase(text, search, value());
}

}  // namespace tavrik
