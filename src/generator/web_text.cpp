/*
 * Converts text between the forms a web page needs: HTML to plain text, and text to JSON strings,
 * page addresses and XML. PlainTextOfHtml walks the HTML once; SkipMarkup steps over tags and
 * comments, EntityAt decodes entities, and what remains goes into a PlainText, which collapses
 * white space and stops at the character limit. AppendJsonString copies runs of ordinary bytes
 * whole and decodes just the characters between them. PageAddress and XmlEscaped work byte by byte
 * and share nothing with the other two.
 */
#include "generator/web_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "core/encoding.h"
#include "core/text.h"

namespace tavrik {

namespace {

// The named entities of HTML's Latin-1 set, U+00A0 to U+00FF in order.
constexpr std::array<std::string_view, 96> kLatin1Entities = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

struct NamedEntity {
  std::string_view name;
  char32_t codePoint;
};

// The markup and typographic entities people write in answers.
constexpr NamedEntity kOtherEntities[] = {
    {"quot", 0x22},     {"amp", 0x26},      {"apos", 0x27},    {"lt", 0x3C},
    {"gt", 0x3E},       {"OElig", 0x152},   {"oelig", 0x153},  {"Scaron", 0x160},
    {"scaron", 0x161},  {"Yuml", 0x178},    {"fnof", 0x192},   {"circ", 0x2C6},
    {"tilde", 0x2DC},   {"ensp", 0x2002},   {"emsp", 0x2003},  {"thinsp", 0x2009},
    {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"bdquo", 0x201E},
    {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022},  {"hellip", 0x2026},
    {"permil", 0x2030}, {"prime", 0x2032},  {"Prime", 0x2033}, {"lsaquo", 0x2039},
    {"rsaquo", 0x203A}, {"euro", 0x20AC},   {"trade", 0x2122}, {"larr", 0x2190},
    {"uarr", 0x2191},   {"rarr", 0x2192},   {"darr", 0x2193},  {"harr", 0x2194},
    {"minus", 0x2212}};

// Tags of running text: they leave nothing between the words around them.
constexpr std::string_view kInlineTags[] = {
    "a",    "abbr",    "b",    "bdi",  "bdo",  "big",   "cite", "code",   "data",
    "del",  "dfn",     "em",   "font", "i",    "img",   "ins",  "kbd",    "mark",
    "nobr", "nobreak", "q",    "s",    "samp", "small", "span", "strike", "strong",
    "sub",  "sup",     "time", "tt",   "u",    "var",   "wbr"};

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kNoBreakSpace = 0xA0;

// Names match in exact letter case, since "Eacute" and "eacute" are different characters. The
// place in the Latin-1 table gives the code point: "eacute" is at index 73, and 0xA0 + 73 is 0xE9.
// A change of order in that table would therefore change what the names decode to.
std::optional<char32_t> NamedCodePoint(std::string_view name) {
  const auto latin = std::find(kLatin1Entities.begin(), kLatin1Entities.end(), name);
  if (latin != kLatin1Entities.end()) {
    return static_cast<char32_t>(0xA0 + (latin - kLatin1Entities.begin()));
  }
  for (const NamedEntity& e : kOtherEntities) {
    if (e.name == name) return e.codePoint;
  }
  return std::nullopt;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) {
  return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A numeric entity's code point; those no character can have become U+FFFD.
char32_t NumericCodePoint(std::string_view digits, int base) {
  std::uint32_t value = 0;
  for (char c : digits) {
    // Setting bit 0x20 turns "A" to "F" into lowercase, so "A" and "a" both give 10. The caller
    // has already checked that the digits suit the base.
    const std::uint32_t d = IsAsciiDigit(c) ? static_cast<std::uint32_t>(c - '0')
                                            : static_cast<std::uint32_t>((c | 0x20) - 'a' + 10);
    value = value * static_cast<std::uint32_t>(base) + d;
    // Checked at each digit, so a long run of digits cannot wrap around 32 bits and come out as a
    // valid character.
    if (value > 0x10FFFF) return kReplacement;
  }
  // Zero and the surrogate range are not characters of their own.
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return static_cast<char32_t>(value);
}

// The entity at `pos` (which holds "&"): its code point and its length, or
// nothing when the text there is no entity this decoder knows.
struct Entity {
  char32_t codePoint;
  std::size_t length;
};

// A numeric entity may lack its semicolon, a named one may not: "&#65;" has length 5, "&#65"
// followed by a space has length 4, and "&copy" without a semicolon is no entity.
std::optional<Entity> EntityAt(std::string_view text, std::size_t pos) {
  std::size_t i = pos + 1;
  if (i < text.size() && text[i] == '#') {
    ++i;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const std::size_t start = i;
    while (i < text.size() && (hex ? IsHexDigit(text[i]) : IsAsciiDigit(text[i]))) ++i;
    // "&#" or "&#x" with no digit after it stays ordinary text.
    if (i == start) return std::nullopt;
    const char32_t cp = NumericCodePoint(text.substr(start, i - start), hex ? 16 : 10);
    if (i < text.size() && text[i] == ';') ++i;
    return Entity{cp, i - pos};
  }
  const std::size_t start = i;
  while (i < text.size() && (IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]))) ++i;
  if (i == start || i >= text.size() || text[i] != ';') return std::nullopt;
  const std::optional<char32_t> cp = NamedCodePoint(text.substr(start, i - start));
  if (!cp) return std::nullopt;
  // Here i stands on the semicolon, and the added 1 takes it into the length.
  return Entity{*cp, i + 1 - pos};
}

// Plain text made a character at a time, white space collapsed on the way,
// up to a number of characters.
class PlainText {
 public:
  explicit PlainText(std::size_t maxChars) : max_(maxChars) {}

  // Only notes that a space is due. It is written when a character follows, so runs become one
  // space and the text neither begins nor ends with one.
  void Space() { pendingSpace_ = !out_.empty(); }
  void Add(char32_t cp) {
    if (cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\f' || cp == '\v' ||
        cp == kNoBreakSpace) {
      Space();
      return;
    }
    if (!Room()) return;
    if (cp < 0x80) {
      out_ += static_cast<char>(cp);
    } else {
      AppendUtf8(out_, cp);
    }
    ++count_;
  }
  // No character fits any more.
  bool Full() const { return count_ >= max_; }
  // Moves the text out, so this is the last call on the object.
  std::string Take() { return std::move(out_); }

 private:
  // Whether one more character fits after the space waiting before it,
  // which is then written.
  bool Room() {
    // A waiting space needs room together with the character after it. With a limit of 5 and
    // "abcd" written, a space and "e" would need 2 where 1 is left, so the text ends at "abcd"
    // without a trailing space.
    const std::size_t needed = pendingSpace_ ? 2 : 1;
    if (count_ >= max_ || max_ - count_ < needed) {
      // Makes Full() true, which ends the caller's loop although the limit was not quite reached.
      count_ = max_;
      return false;
    }
    if (pendingSpace_) {
      out_ += ' ';
      ++count_;
    }
    pendingSpace_ = false;
    return true;
  }

  std::string out_;
  // Counts characters, not bytes: one outside ASCII adds 1 here but several bytes to out_.
  std::size_t count_ = 0;
  std::size_t max_;
  bool pendingSpace_ = false;
};

// The end of the tag that starts at `pos`: after its ">" outside quotes, or
// the end of the text.
std::size_t TagEnd(std::string_view html, std::size_t pos) {
  // The quote that is open, or 0. A ">" inside an attribute value, as in title="a>b", does not end
  // the tag.
  char quote = 0;
  for (std::size_t i = pos + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return html.size();
}

// Gives the same name for an opening and a closing tag, and an empty one for markup such as "<!"
// or "<?". The case is folded because kInlineTags is compared exactly.
std::string TagName(std::string_view html, std::size_t pos) {
  std::size_t i = pos + 1;
  if (i < html.size() && html[i] == '/') ++i;
  const std::size_t start = i;
  while (i < html.size() && (IsAsciiLetter(html[i]) || IsAsciiDigit(html[i]))) ++i;
  return FoldCase(html.substr(start, i - start));
}

// Where the element whose opening tag ends at `from` ends: after its
// closing tag, or the end of the text.
std::size_t ElementEnd(std::string_view html, std::size_t from, const std::string& name) {
  const std::size_t close = FindNoCase(html, "</" + name, from);
  return close == std::string_view::npos ? html.size() : TagEnd(html, close);
}

// What the markup at `pos` ("<" that opens a tag or comment) leaves, and
// where the text goes on.
std::size_t SkipMarkup(std::string_view html, std::size_t pos, PlainText& out) {
  // Comments come before the tag rules because they may hold ">" and quotes. They leave no space,
  // so "a<!-- x -->b" becomes "ab"; an unclosed one takes the rest of the text.
  if (html.substr(pos, 4) == "<!--") {
    const std::size_t end = html.find("-->", pos + 4);
    return end == std::string_view::npos ? html.size() : end + 3;
  }
  const std::size_t end = TagEnd(html, pos);
  const std::string name = TagName(html, pos);
  if (std::find(std::begin(kInlineTags), std::end(kInlineTags), name) != std::end(kInlineTags)) {
    return end;
  }
  // Any tag not in kInlineTags separates words: "<p>one</p><p>two</p>" gives "one two", while
  // "<b>o</b>ne" gives "one".
  out.Space();
  // The character after "<" exists, because OpensMarkup has been asked before this call.
  const bool closing = html[pos + 1] == '/';
  // What stands inside these two elements is code, not text for a reader, so it is skipped along
  // with the tags.
  if (!closing && (name == "script" || name == "style")) return ElementEnd(html, end, name);
  return end;
}

// Tells a tag from a bare "<": in "a < b" or "<3" the sign is kept as text.
bool OpensMarkup(std::string_view html, std::size_t pos) {
  if (pos + 1 >= html.size()) return false;
  const char next = html[pos + 1];
  return IsAsciiLetter(next) || next == '/' || next == '!' || next == '?';
}

void AppendHex4(std::string& out, unsigned value) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// Bytes that stand in a JSON string as they are.
bool IsPlainJsonByte(unsigned char b) {
  // A byte excluded here must be handled by AppendJsonCharacter, which receives what this test
  // stops at.
  return b >= 0x20 && b < 0x80 && b != '"' && b != '\\' && b != '<';
}

// The character `cp`, read from `bytes`, in a JSON string.
void AppendJsonCharacter(std::string& out, char32_t cp, std::string_view bytes) {
  switch (cp) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    // An escaped "<" keeps text such as "</script>" from closing a script element that holds the
    // JSON. The other two are line separators, which older JavaScript does not accept inside a
    // string literal.
    case '<':
    case 0x2028:
    case 0x2029:
      AppendHex4(out, static_cast<unsigned>(cp));
      break;
    default:
      if (cp < 0x20) {
        AppendHex4(out, static_cast<unsigned>(cp));
      } else if (bytes.size() > 1) {
        out.append(bytes);  // a valid UTF-8 sequence
      } else {
        AppendUtf8(out, cp);  // a Windows-1252 byte
      }
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  // Room for the quotes and the text as it is; escapes may still make the string grow.
  out.reserve(out.size() + text.size() + 2);
  out += '"';
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t plain = pos;
    while (plain < text.size() && IsPlainJsonByte(static_cast<unsigned char>(text[plain]))) {
      ++plain;
    }
    out.append(text.substr(pos, plain - pos));
    if (plain == text.size()) break;
    pos = plain;
    // NextCodePoint moves pos past the character it reads, so the bytes from plain to pos are that
    // character's source.
    const char32_t cp = NextCodePoint(text, pos);
    AppendJsonCharacter(out, cp, text.substr(plain, pos - plain));
  }
  out += '"';
}

std::string JsonString(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

// The limit counts characters after decoding and collapsing, so markup uses none of it. Each
// branch moves pos forward, which is what ends the loop.
std::string PlainTextOfHtml(std::string_view html, std::size_t maxChars) {
  PlainText out(maxChars);
  std::size_t pos = 0;
  while (pos < html.size() && !out.Full()) {
    const char c = html[pos];
    if (c == '<' && OpensMarkup(html, pos)) {
      pos = SkipMarkup(html, pos, out);
    } else if (c == '&') {
      if (const std::optional<Entity> e = EntityAt(html, pos)) {
        out.Add(e->codePoint);
        pos += e->length;
      } else {
        // Not a known entity: the sign itself is kept and the text after it is read as usual, so
        // "AT&T" stays as it is.
        out.Add('&');
        ++pos;
      }
    } else if (static_cast<unsigned char>(c) < 0x80) {
      out.Add(static_cast<char32_t>(c));
      ++pos;
    } else {
      out.Add(NextCodePoint(html, pos));
    }
  }
  return out.Take();
}

// Encodes each byte that is not an unreserved URL character: a space becomes "%20" and a UTF-8 "é"
// becomes "%C3%A9". A slash is encoded too, so the name stays one path segment.
std::string PageAddress(std::string_view pageName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(pageName.size());
  for (const char c : pageName) {
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      // A plain char may be signed, and a byte above 0x7F would then give a negative index into
      // kHex.
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// One pass over the source, so the ampersands it adds are not escaped again. Text that already
// holds "&amp;" comes out as "&amp;amp;", so it must be given unescaped. With both quotes covered,
// the result also fits in an attribute value.
std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace tavrik
