/*
 * Picks the words to spell check out of text by cutting it in stages: lines, stretches without
 * blanks, then entities and runs of word characters. CheckableWords hands each line to
 * ScanHtmlLine and keeps the Word spans, while ScanTextWords does the finer cutting for one
 * stretch of text. Positions are byte offsets throughout, and each stage adds its own start to
 * them. A run is read to its end before it is judged, so a rejected run is skipped whole and not
 * checked in pieces.
 */
#include "editing/spell_words.h"

#include <clocale>
#include <cwctype>

#include "core/encoding.h"
#include "core/text.h"

namespace tavrik {

namespace {

// Letter classes of the whole of Unicode come from the C library's UTF-8
// locale, which does not depend on the user's own locale settings.
locale_t Utf8Classes() {
  // Created on the first call and kept until the program ends. newlocale gives null when the
  // system lacks this locale, so both callers test the result.
  static const locale_t classes = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return classes;
}

bool IsLetter(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
  // Tested before the locale is asked, so that a letter followed by U+0301 stays in one word
  // whatever the C library says of the accent.
  if (cp >= 0x300 && cp <= 0x36F) return true;  // combining accents belong to their letter
  if (locale_t classes = Utf8Classes()) return iswalpha_l(static_cast<wint_t>(cp), classes) != 0;
  // Fallback without the locale: everything from U+00C0 on counts as a letter except the
  // multiplication and division signs and two ranges of mostly punctuation and symbols.
  return cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && !(cp >= 0x2000 && cp <= 0x2BFF) &&
         !(cp >= 0x3000 && cp <= 0x303F);
}

bool IsUpper(char32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z';
  locale_t classes = Utf8Classes();
  // Without the locale no letter beyond ASCII counts as a capital, so a word of accented capitals
  // is then not seen as capitals only.
  return classes && iswupper_l(static_cast<wint_t>(cp), classes) != 0;
}

bool IsDigitOrJoiner(char32_t cp) { return (cp >= '0' && cp <= '9') || cp == '_'; }
bool IsApostrophe(char32_t cp) { return cp == '\'' || cp == U'\u2019'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The length of the entity at `at` ("&amp;", "&#233;", "&#xE9;"), 0 when
// none starts there.
std::size_t EntityLength(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '&') return 0;
  std::size_t p = at + 1;
  std::size_t first = p;
  if (p < text.size() && text[p] == '#') {
    ++p;
    bool hex = p < text.size() && (text[p] == 'x' || text[p] == 'X');
    if (hex) ++p;
    // Moved past "#" or "#x" so that the check for an empty body below also refuses "&#;" and
    // "&#x;".
    first = p;
    while (p < text.size() && (hex ? IsHex(text[p]) : (text[p] >= '0' && text[p] <= '9'))) ++p;
  } else {
    if (p >= text.size() || !IsAlnum(text[p]) || (text[p] >= '0' && text[p] <= '9')) return 0;
    while (p < text.size() && IsAlnum(text[p])) ++p;
  }
  if (p == first || p >= text.size() || text[p] != ';') return 0;
  // Counts the "&" and the ";": for "&amp;" at 0, p stops at 4 and the length is 5.
  return p + 1 - at;
}

// Web, mail and file addresses are not words.
bool IsAddress(std::string_view chunk) {
  // The test of the first character needs a chunk that is not empty; ScanTextWords passes no empty
  // ones.
  return chunk.find("://") != std::string_view::npos || chunk.find('@') != std::string_view::npos ||
         chunk.find('\\') != std::string_view::npos || StartsWithNoCase(chunk, "www.") ||
         chunk.front() == '/';
}

// One run of word characters, and why it may not be checked.
struct Run {
  std::size_t start = 0;
  std::size_t end = 0;
  bool digitsOrJoiners = false;
  int letters = 0;
  int upperLetters = 0;
};

// Reads on from `start` while characters belong to a word. The end moves only after a character is
// accepted, so the character that stops the run stays outside it.
Run ReadRun(std::string_view chunk, std::size_t start) {
  Run run{start, start};
  std::size_t p = start;
  while (p < chunk.size()) {
    std::size_t next = p;
    char32_t cp = NextCodePoint(chunk, next);
    if (IsLetter(cp)) {
      ++run.letters;
      if (IsUpper(cp)) ++run.upperLetters;
    } else if (IsDigitOrJoiner(cp)) {
      run.digitsOrJoiners = true;
    } else if (IsApostrophe(cp)) {
      std::size_t after = next;
      // An apostrophe counts only with a letter after it: "don't" is one run, while "dogs'" ends
      // after the s. The look ahead uses its own position, so the loop still reads and counts that
      // letter.
      if (after >= chunk.size() || !IsLetter(NextCodePoint(chunk, after))) break;
    } else {
      break;
    }
    p = next;
    run.end = p;
  }
  return run;
}

// Entities and words of one stretch without blanks.
void ScanChunk(std::string_view chunk, std::size_t offset, std::vector<HtmlSpan>& spans) {
  // Decided once for the whole chunk: no part of an address becomes a word, but entities inside it
  // still get their spans.
  const bool address = IsAddress(chunk);
  // No run can start at npos, so a run counts as following an entity only after one has been
  // found.
  std::size_t entityEnd = std::string_view::npos;
  std::size_t p = 0;
  while (p < chunk.size()) {
    if (std::size_t length = EntityLength(chunk, p)) {
      spans.push_back({HtmlPart::Entity, offset + p, length});
      p += length;
      entityEnd = p;
      continue;
    }
    std::size_t next = p;
    char32_t cp = NextCodePoint(chunk, next);
    if (!IsLetter(cp) && !IsDigitOrJoiner(cp)) {
      p = next;
      continue;
    }
    Run run = ReadRun(chunk, p);
    // In "caf&eacute;s" the run "caf" ends where an entity starts and "s" starts where it ended,
    // so neither is checked.
    bool joinedToEntity = run.start == entityEnd || EntityLength(chunk, run.end) > 0;
    // More than one letter is required, so a single capital such as "I" is still checked.
    bool capitalsOnly = run.letters > 1 && run.upperLetters == run.letters;
    if (!address && !joinedToEntity && !run.digitsOrJoiners && !capitalsOnly && run.letters > 0) {
      spans.push_back({HtmlPart::Word, offset + run.start, run.end - run.start});
    }
    // The run began with a character that ReadRun accepts, so this moves forward at least one
    // character and the loop ends.
    p = run.end;
  }
}

}  // namespace

void ScanTextWords(std::string_view text, std::size_t offset, std::vector<HtmlSpan>& spans) {
  std::size_t p = 0;
  while (p < text.size()) {
    while (p < text.size() && IsSpace(text[p])) ++p;
    std::size_t end = p;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    if (end > p) ScanChunk(text.substr(p, end - p), offset + p, spans);
    p = end;
  }
}

std::vector<TextWord> CheckableWords(std::string_view text) {
  std::vector<TextWord> words;
  std::vector<HtmlSpan> spans;
  // Declared outside the loop so that a tag or comment left open on one line carries into the
  // next.
  HtmlScanState state = HtmlScanState::Text;
  std::size_t lineStart = 0;
  while (lineStart <= text.size()) {
    std::size_t lineEnd = text.find_first_of("\r\n", lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    spans.clear();
    ScanHtmlLine(text.substr(lineStart, lineEnd - lineStart), state, spans);
    for (const HtmlSpan& s : spans) {
      if (s.part == HtmlPart::Word) words.push_back({lineStart + s.start, s.length});
    }
    if (lineEnd == text.size()) break;
    // In "a\r\nb" the break is at 1 and the next line starts at 3; after a lone CR or LF it would
    // start at 2.
    lineStart = lineEnd + (text.compare(lineEnd, 2, "\r\n") == 0 ? 2 : 1);
  }
  return words;
}

}  // namespace tavrik
