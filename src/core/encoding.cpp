/*
 * Decodes bytes as UTF-8 with Windows-1252 as the fallback, and encodes code points as UTF-8.
 * ValidSequenceLength is the one judge of what counts as valid, for whole texts and single
 * characters alike. DecodeToUtf8 makes its choice once for the whole text, while NextCodePoint
 * falls back byte by byte.
 */
#include "core/encoding.h"

namespace tavrik {

namespace {

// Windows-1252 code points of bytes 0x80-0x9F; 0 marks the five bytes the
// code page leaves undefined.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t Cp1252ToCodePoint(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) {
    char32_t cp = kCp1252High[b - 0x80];
    return cp ? cp : 0xFFFD;
  }
  return b;
}

// Length of the valid UTF-8 sequence at `pos`, or 0 when the bytes there are
// not one (overlong forms, surrogates and values above U+10FFFF included).
std::size_t ValidSequenceLength(std::string_view s, std::size_t pos, char32_t& cp) {
  auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (pos + len > s.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // `min` is the smallest value that needs this length: C0 80 would decode to 0, below 0x80, and
  // is refused as overlong.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    char32_t cp;
    std::size_t len = ValidSequenceLength(bytes, pos, cp);
    if (len == 0) return false;
    pos += len;
  }
  return true;
}

// The shortest form is chosen by range: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string DecodeToUtf8(std::string_view bytes) {
  // One invalid sequence sends the whole text through Windows-1252, so a valid C3 A9 elsewhere in
  // it becomes two characters.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Windows1252ToUtf8(bytes);
}

// `pos` has to be below the text's length. It moves by at least one byte, so a loop up to the end
// finishes on damaged text too.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  char32_t cp;
  std::size_t len = ValidSequenceLength(text, pos, cp);
  if (len == 0) {
    cp = Cp1252ToCodePoint(static_cast<unsigned char>(text[pos]));
    len = 1;
  }
  pos += len;
  return cp;
}

}  // namespace tavrik
