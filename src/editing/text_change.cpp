/*
 * Reduces a rewritten text to one replaced range by trimming what both versions share at the start
 * and at the end, and places the caret from that range. It also converts between byte offsets and
 * text box positions. Both conversions walk from the start of the text with the same step
 * function, so they agree on what counts as one or two units, at a cost that grows with the
 * distance walked.
 */
#include "editing/text_change.h"

#include <algorithm>

#include "core/encoding.h"

namespace tavrik {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// True when a cut just before byte `at` splits a character or a line break.
bool SplitsAt(std::string_view text, std::size_t at) {
  // Both ends of a text are valid cuts, and leaving here keeps the two reads below in range.
  if (at == 0 || at >= text.size()) return false;
  return IsContinuation(text[at]) || (text[at - 1] == '\r' && text[at] == '\n');
}

// The units one step of the walk covers, and its length in bytes.
std::size_t StepAt(std::string_view text, std::size_t pos, std::size_t& units) {
  if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
    units = 1;
    return 2;
  }
  std::size_t next = pos;
  const char32_t c = NextCodePoint(text, next);
  // Code points above U+FFFF take a surrogate pair in UTF-16, so a four-byte character advances
  // the position by two.
  units = c > 0xFFFF ? 2 : 1;
  return next - pos;
}

}  // namespace

TextChange ChangeBetween(std::string_view oldText, std::string_view newText) {
  const std::size_t shorter = std::min(oldText.size(), newText.size());
  std::size_t prefix = 0;
  while (prefix < shorter && oldText[prefix] == newText[prefix]) ++prefix;
  std::size_t suffix = 0;
  // The limit keeps the suffix from overlapping the prefix: from "aa" to "aaa" the prefix takes 2,
  // the suffix 0, and "a" is inserted at 2.
  while (suffix < shorter - prefix &&
         oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix]) {
    ++suffix;
  }
  // Widening the range is always safe: it only replaces more.
  while (prefix > 0 && (SplitsAt(oldText, prefix) || SplitsAt(newText, prefix))) --prefix;
  // Changing U+00E9 (C3 A9) to U+0129 (C4 A9) leaves a shared last byte; the suffix shrinks from 1
  // to 0 so that the whole character is replaced.
  while (suffix > 0 && (SplitsAt(oldText, oldText.size() - suffix) ||
                        SplitsAt(newText, newText.size() - suffix))) {
    --suffix;
  }
  TextChange c;
  c.start = prefix;
  c.oldEnd = oldText.size() - suffix;
  c.replacement.assign(newText.substr(prefix, newText.size() - suffix - prefix));
  return c;
}

ToolResult WholeTextResult(std::string_view oldText, std::string newText) {
  const TextChange c = ChangeBetween(oldText, newText);
  ToolResult r;
  // Counts in the new text; after a pure deletion it is the place of the cut.
  r.caret = c.start + c.replacement.size();
  r.text = std::move(newText);
  return r;
}

ToolResult WithCrLfBreaks(const ToolResult& result) {
  const std::string& in = result.text;
  ToolResult out;
  out.text.reserve(in.size());
  // Means that the caret is not placed yet. For "a\nb" with the caret at 2, the output holds three
  // bytes when i reaches 2, so the caret becomes 3.
  out.caret = std::string::npos;
  for (std::size_t i = 0; i < in.size(); ++i) {
    // A caret between the CR and the LF of a pair goes after the pair.
    if (out.caret == std::string::npos && i >= result.caret) out.caret = out.text.size();
    const char c = in[i];
    if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
      out.text += "\r\n";
      ++i;
    } else if (c == '\r' || c == '\n') {
      out.text += "\r\n";
    } else {
      out.text.push_back(c);
    }
  }
  // A caret at or past the end of the input is not met in the loop and goes to the end of the
  // output.
  if (out.caret == std::string::npos) out.caret = out.text.size();
  return out;
}

std::size_t BoxPosition(std::string_view text, std::size_t offset) {
  std::size_t position = 0;
  for (std::size_t pos = 0; pos < offset && pos < text.size();) {
    std::size_t units = 0;
    // Steps are taken whole, so an offset inside a character or a CR LF gives the position after
    // it.
    pos += StepAt(text, pos, units);
    position += units;
  }
  return position;
}

std::size_t ByteOffset(std::string_view text, std::size_t position) {
  std::size_t pos = 0;
  for (std::size_t counted = 0; counted < position && pos < text.size();) {
    std::size_t units = 0;
    pos += StepAt(text, pos, units);
    counted += units;
  }
  return pos;
}

}  // namespace tavrik
