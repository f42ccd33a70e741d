#include "generator/fast_replace.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/text.h"

namespace tavrik {

namespace {

inline unsigned char FoldAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// `needle` is ASCII and already folded.
std::size_t FindFolded(std::string_view text, std::string_view needle, std::size_t from) {
  const std::size_t m = needle.size();
  if (from > text.size()) return std::string_view::npos;
  if (m == 0) return from;
  if (text.size() - from < m) return std::string_view::npos;
  const char* base = text.data();
  const std::size_t lastStart = text.size() - m;
  const auto first = static_cast<unsigned char>(needle[0]);
  const bool letter = first >= 'a' && first <= 'z';
  std::size_t i = from;
  while (i <= lastStart) {
    if (letter) {
      if (FoldAscii(static_cast<unsigned char>(base[i])) != first) {
        ++i;
        continue;
      }
    } else {
      // Placeholders and markers begin with ":" or "<": memchr skips to the
      // candidates far faster than a byte loop.
      const void* p = std::memchr(base + i, first, lastStart - i + 1);
      if (!p) return std::string_view::npos;
      i = static_cast<std::size_t>(static_cast<const char*>(p) - base);
    }
    std::size_t k = 1;
    while (k < m && FoldAscii(static_cast<unsigned char>(base[i + k])) ==
                        static_cast<unsigned char>(needle[k])) {
      ++k;
    }
    if (k == m) return i;
    ++i;
  }
  return std::string_view::npos;
}

std::string FoldAsciiText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool IsAsciiText(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::size_t FindNoCaseFast(std::string_view text, std::string_view needle, std::size_t from) {
  // Letter case of an ASCII needle can only match ASCII bytes, which fold on
  // their own; other needles need the text folded as a whole.
  if (!IsAsciiText(needle)) return FindNoCase(text, needle, from);
  return FindFolded(text, FoldAsciiText(needle), from);
}

void ReplaceNoCase(std::string& text, std::string_view search, std::string_view replacement) {
  if (text.empty() || search.empty()) return;
  if (!IsAsciiText(search)) {
    ReplaceAll(text, search, replacement, false);
    return;
  }
  const std::string needle = FoldAsciiText(search);
  std::size_t hit = FindFolded(text, needle, 0);
  if (hit == std::string::npos) return;

  // A replacement that holds the search text makes ReplaceAll take a single
  // pass that never looks at inserted text: exactly the loop below. Any
  // other replacement makes it search again from the top after each cut, so
  // a replacement whose edges, together with the text beside them, spell the
  // search text anew would be replaced again. That can only happen where the
  // characters on both sides of a seam occur in the search text; when one
  // side is a "barrier" (a character the search text lacks), no new
  // occurrence can cross that seam, now or after later cuts, and one pass
  // gives the same text.
  const bool singlePass = FindFolded(replacement, needle, 0) != std::string_view::npos;
  std::array<bool, 256> inSearch{};
  for (char c : needle) inSearch[static_cast<unsigned char>(c)] = true;
  auto joins = [&](char left, char right) {
    return inSearch[FoldAscii(static_cast<unsigned char>(left))] &&
           inSearch[FoldAscii(static_cast<unsigned char>(right))];
  };

  const std::size_t m = needle.size();
  std::string out;
  out.reserve(text.size() + (replacement.size() > m ? 4 * (replacement.size() - m) : 0));
  std::size_t pos = 0;
  while (hit != std::string::npos) {
    out.append(text, pos, hit - pos);
    const std::size_t after = hit + m;
    if (!singlePass) {
      const bool hasRight = after < text.size();
      bool seam = false;
      if (!replacement.empty()) {
        seam = (!out.empty() && joins(out.back(), replacement.front())) ||
               (hasRight && joins(replacement.back(), text[after]));
      } else {
        seam = !out.empty() && hasRight && joins(out.back(), text[after]);
      }
      if (seam) {
        ReplaceAll(text, search, replacement, false);
        return;
      }
    }
    out.append(replacement);
    pos = after;
    hit = FindFolded(text, needle, pos);
  }
  out.append(text, pos, std::string::npos);
  text = std::move(out);
}

}  // namespace tavrik
