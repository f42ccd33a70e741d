#include "core/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/app_error.h"
#include "core/encoding.h"

namespace tavrik {

namespace {

// Lower-case partner of a code point, restricted to pairs whose UTF-8 forms
// have the same length (every pair below is two bytes on both sides).
constexpr char32_t LowerOf(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
  if (cp == 0x178) return 0xFF;
  if (cp >= 0x100 && cp <= 0x17F) {
    if ((cp <= 0x137 || (cp >= 0x14A && cp <= 0x177)) && cp != 0x130) {
      return (cp % 2 == 0) ? cp + 1 : cp;
    }
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) {
      return (cp % 2 == 1) ? cp + 1 : cp;
    }
    return cp;
  }
  if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 0x20;
  if (cp == 0x386) return 0x3AC;
  if (cp >= 0x388 && cp <= 0x38A) return cp + 0x25;
  if (cp == 0x38C) return 0x3CC;
  if (cp == 0x38E || cp == 0x38F) return cp + 0x3F;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
  if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) ||
      (cp >= 0x4D0 && cp <= 0x52F)) {
    return (cp % 2 == 0) ? cp + 1 : cp;
  }
  if (cp >= 0x4C1 && cp <= 0x4CE) return (cp % 2 == 1) ? cp + 1 : cp;
  return cp;
}

constexpr char32_t UpperOf(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
  if (cp == 0xFF) return 0x178;
  if (cp >= 0x100 && cp <= 0x17F) {
    if ((cp <= 0x137 || (cp >= 0x14A && cp <= 0x177)) && cp != 0x131) {
      return (cp % 2 == 1) ? cp - 1 : cp;
    }
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) {
      return (cp % 2 == 0) ? cp - 1 : cp;
    }
    return cp;
  }
  if (cp >= 0x3B1 && cp <= 0x3C9 && cp != 0x3C2) return cp - 0x20;
  if (cp == 0x3AC) return 0x386;
  if (cp >= 0x3AD && cp <= 0x3AF) return cp - 0x25;
  if (cp == 0x3CC) return 0x38C;
  if (cp == 0x3CD || cp == 0x3CE) return cp - 0x3F;
  if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;
  if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
  if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) ||
      (cp >= 0x4D0 && cp <= 0x52F)) {
    return (cp % 2 == 1) ? cp - 1 : cp;
  }
  if (cp >= 0x4C1 && cp <= 0x4CE) return (cp % 2 == 0) ? cp - 1 : cp;
  return cp;
}

bool IsTwoByteLead(int b) { return b >= 0xC2 && b <= 0xDF; }
bool IsContinuation(int b) { return b >= 0x80 && b <= 0xBF; }

// The ASCII half of a case map as a table, so that the common bytes cost
// one load each.
template <char32_t (*Map)(char32_t)>
constexpr std::array<char, 128> AsciiTable() {
  std::array<char, 128> table{};
  for (char32_t b = 0; b < 128; ++b) table[b] = static_cast<char>(Map(b));
  return table;
}

// Maps letters of `text` to their partners of the same length. Only ASCII
// and two-byte letters have such partners, and whether two bytes form a
// two-byte character depends on them alone (no byte of a longer sequence
// is a two-byte lead), so the text is read a byte at a time.
template <char32_t (*Map)(char32_t)>
std::string MapCase(std::string_view text) {
  static constexpr std::array<char, 128> kAscii = AsciiTable<Map>();
  std::string out(text);
  const std::size_t size = text.size();
  for (std::size_t pos = 0; pos < size; ++pos) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      out[pos] = kAscii[b];
      continue;
    }
    if (pos + 1 == size || !IsTwoByteLead(b)) continue;
    const auto next = static_cast<unsigned char>(text[pos + 1]);
    if (!IsContinuation(next)) continue;
    const char32_t cp = ((b & 0x1Fu) << 6) | (next & 0x3Fu);
    const char32_t mapped = Map(cp);
    if (mapped != cp && mapped >= 0x80 && mapped < 0x800) {
      out[pos] = static_cast<char>(0xC0 | (mapped >> 6));
      out[pos + 1] = static_cast<char>(0x80 | (mapped & 0x3F));
    }
    ++pos;
  }
  return out;
}

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The byte `b` of FoldCase's result, from the bytes before and after it
// (-1 for none). Only two-byte letters fold beyond ASCII, and whether a byte
// belongs to one depends on its neighbours alone.
char FoldedByte(char b, int before, int after) {
  const auto u = static_cast<unsigned char>(b);
  if (u < 0x80) return AsciiLower(b);
  unsigned lead;
  unsigned cont;
  bool isLead;
  if (IsTwoByteLead(u) && IsContinuation(after)) {
    lead = u;
    cont = static_cast<unsigned>(after);
    isLead = true;
  } else if (IsContinuation(u) && IsTwoByteLead(before)) {
    lead = static_cast<unsigned>(before);
    cont = u;
    isLead = false;
  } else {
    return b;
  }
  const char32_t cp = ((lead & 0x1F) << 6) | (cont & 0x3F);
  const char32_t lower = LowerOf(cp);
  if (lower == cp || lower < 0x80 || lower >= 0x800) return b;
  return static_cast<char>(isLead ? 0xC0 | (lower >> 6) : 0x80 | (lower & 0x3F));
}

}  // namespace

std::string FoldCase(std::string_view text) { return MapCase<LowerOf>(text); }
std::string ToLower(std::string_view text) { return MapCase<LowerOf>(text); }
std::string ToUpper(std::string_view text) { return MapCase<UpperOf>(text); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (IsAscii(a) && IsAscii(b)) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
  }
  return FoldCase(a) == FoldCase(b);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (from > text.size()) return std::string_view::npos;
  if (needle.empty()) return from;
  if (IsAscii(needle)) {
    // Folding only the needle keeps long texts from being copied.
    std::string n = FoldCase(needle);
    auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), n.begin(),
                          n.end(), [](char a, char b) { return AsciiLower(a) == b; });
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
  }
  std::string t = FoldCase(text);
  return t.find(FoldCase(needle), from);
}

bool ContainsNoCase(std::string_view text, std::string_view needle) {
  return FindNoCase(text, needle) != std::string_view::npos;
}

std::string TrimSpaces(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

std::string TrimBlanks(std::string_view text) {
  std::size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  std::size_t e = text.find_last_not_of(" \t");
  return std::string(text.substr(b, e - b + 1));
}

std::string TextBefore(std::string_view text, std::string_view marker) {
  std::size_t p = FindNoCase(text, marker);
  if (p == std::string_view::npos || marker.empty()) return std::string(text);
  return std::string(text.substr(0, p));
}

std::string TextAfter(std::string_view text, std::string_view marker) {
  std::size_t p = FindNoCase(text, marker);
  if (p == std::string_view::npos || marker.empty()) return std::string(text);
  return std::string(text.substr(p + marker.size()));
}

std::string ReplaceEach(std::string_view text, std::string_view search,
                        std::string_view replacement, bool matchCase) {
  if (text.empty() || search.empty()) return std::string(text);
  std::string keyText;
  std::string keySearch;
  std::string_view hay = text;
  std::string_view pat = search;
  if (!matchCase) {
    keyText = FoldCase(text);
    keySearch = FoldCase(search);
    hay = keyText;
    pat = keySearch;
  }
  std::string out;
  std::size_t pos = 0;
  std::size_t hit = hay.find(pat);
  if (hit == std::string_view::npos) return std::string(text);
  out.reserve(text.size());
  while (hit != std::string_view::npos) {
    out.append(text.substr(pos, hit - pos));
    out.append(replacement);
    pos = hit + pat.size();
    hit = hay.find(pat, pos);
  }
  out.append(text.substr(pos));
  return out;
}

namespace {

// The Knuth-Morris-Pratt failure table of a pattern: for each prefix, the
// length of its longest proper prefix that is also its suffix.
std::vector<std::uint32_t> FailureTable(std::string_view pattern) {
  std::vector<std::uint32_t> fail(pattern.size(), 0);
  for (std::size_t i = 1, k = 0; i < pattern.size(); ++i) {
    while (k > 0 && pattern[i] != pattern[k]) k = fail[k - 1];
    if (pattern[i] == pattern[k]) ++k;
    fail[i] = static_cast<std::uint32_t>(k);
  }
  return fail;
}

// The bytes still to be scanned: the rest of the text, with replacements
// pushed in front of it as they are made, and at most one byte taken back.
class PendingBytes {
 public:
  explicit PendingBytes(std::string_view text) : sources_{{text, 0}}, count_(text.size()) {}

  // The next byte, or false at the end.
  bool Next(char& byte) {
    if (refeed_ >= 0) {
      byte = static_cast<char>(refeed_);
      refeed_ = -1;
      return true;
    }
    if (sources_.empty()) return false;
    Source& src = sources_.back();
    byte = src.bytes[src.pos++];
    --count_;
    DropExhausted();
    return true;
  }
  // The byte after the one Next gave last, -1 at the end.
  int Peek() const {
    if (sources_.empty()) return -1;
    return static_cast<unsigned char>(sources_.back().bytes[sources_.back().pos]);
  }
  void PushFront(std::string_view bytes) {
    if (bytes.empty()) return;
    sources_.push_back({bytes, 0});
    count_ += bytes.size();
  }
  void TakeBack(char byte) { refeed_ = static_cast<unsigned char>(byte); }
  std::size_t size() const { return count_; }

 private:
  struct Source {
    std::string_view bytes;
    std::size_t pos;
  };
  // Sources on the stack are never exhausted, so the next byte of the
  // stream is always the top one's.
  void DropExhausted() {
    while (!sources_.empty() && sources_.back().pos == sources_.back().bytes.size()) {
      sources_.pop_back();
    }
  }

  std::vector<Source> sources_;
  std::size_t count_;  // bytes still to come from the stack
  int refeed_ = -1;
};

// Rescanning from the first character after every replacement is
// quadratic. Instead the text is streamed into `out_`, which never holds an
// occurrence: as soon as the end of `out_` completes one, that occurrence is
// the leftmost of the whole text (all occurrences have the same length, so
// the one that starts first also ends first). It is cut off and the
// replacement is fed in ahead of the rest of the input, exactly as the
// restarting scan would see it. A Knuth-Morris-Pratt state per output byte
// lets the match continue across the cut without looking back.
class RestartingReplacer {
 public:
  RestartingReplacer(std::string_view text, std::string pattern, std::string_view replacement,
                     bool matchCase)
      : pattern_(std::move(pattern)),
        fail_(FailureTable(pattern_)),
        replacement_(replacement),
        matchCase_(matchCase),
        input_(text),
        // A replacement as long as its search text or longer can keep
        // feeding new matches ("ba" -> "aAbB" without regard to case grows
        // forever), and the restarting scan would then never end. The run
        // stops with "Out of memory" once the text would grow far beyond
        // anything a page holds, or after an amount of work no real
        // replacement comes near.
        growthLimit_(std::max<std::size_t>(std::size_t{1} << 24, text.size() * 16)),
        workLimit_(std::max<std::size_t>(std::size_t{1} << 30, text.size() * 512)) {
    out_.reserve(text.size());
    states_.reserve(text.size());
  }

  std::string Run() {
    char byte;
    while (input_.Next(byte)) {
      if (++fed_ > workLimit_) throw AppError(ErrorNumber::OutOfMemory);
      if (Append(byte) == pattern_.size()) CutMatch();
    }
    return std::move(out_);
  }

 private:
  // Adds a byte to the output; the length of the pattern prefix it ends.
  std::size_t Append(char byte) {
    // Letter case is folded from the bytes around this one in the text as
    // it now stands, not as it was: in text that is not UTF-8, a cut can
    // join a stray lead byte and a stray continuation byte into a letter.
    char key = byte;
    if (!matchCase_) {
      const int before = out_.empty() ? -1 : static_cast<unsigned char>(out_.back());
      key = FoldedByte(byte, before, input_.Peek());
    }
    std::uint32_t k = states_.empty() ? 0 : states_.back();
    while (k > 0 && pattern_[k] != key) k = fail_[k - 1];
    if (pattern_[k] == key) ++k;
    out_.push_back(byte);
    states_.push_back(k);
    return k;
  }

  void CutMatch() {
    out_.resize(out_.size() - pattern_.size());
    states_.resize(states_.size() - pattern_.size());
    input_.PushFront(replacement_);
    if (out_.size() + input_.size() > growthLimit_) throw AppError(ErrorNumber::OutOfMemory);
    // A lead byte left at the end was folded with the byte after it, which
    // has just been cut away.
    if (!matchCase_ && !out_.empty() && IsTwoByteLead(static_cast<unsigned char>(out_.back()))) {
      input_.TakeBack(out_.back());
      out_.pop_back();
      states_.pop_back();
    }
  }

  const std::string pattern_;
  const std::vector<std::uint32_t> fail_;
  const std::string replacement_;
  const bool matchCase_;
  PendingBytes input_;
  const std::size_t growthLimit_;
  const std::size_t workLimit_;
  std::size_t fed_ = 0;
  std::string out_;
  std::vector<std::uint32_t> states_;
};

}  // namespace

void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement,
                bool matchCase) {
  if (text.empty() || search.empty()) return;
  const std::string foldedSearch = FoldCase(search);
  if (FoldCase(text).find(foldedSearch) == std::string::npos) return;

  std::string pattern = matchCase ? std::string(search) : foldedSearch;
  const std::string replacementKey = matchCase ? std::string(replacement) : FoldCase(replacement);
  if (replacementKey.find(pattern) != std::string::npos) {
    // Restarting from the top would never end: one pass instead.
    text = ReplaceEach(text, search, replacement, matchCase);
    return;
  }
  text = RestartingReplacer(text, std::move(pattern), replacement, matchCase).Run();
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  std::size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  out.reserve(total);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += kCrLf;
    out += lines[i];
  }
  return out;
}

std::size_t CharCount(std::string_view text) {
  std::size_t n = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    NextCodePoint(text, pos);
    ++n;
  }
  return n;
}

std::string LeftChars(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < text.size(); ++n) NextCodePoint(text, pos);
  return std::string(text.substr(0, pos));
}

std::string IntToText(long long value) { return std::to_string(value); }

}  // namespace tavrik
