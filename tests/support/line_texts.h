// Texts with every kind of line end, and a plain splitter to check the fast
// ones against.
#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik::testing {

// Texts with each kind of line end and what splitting them gives.
struct LineCase {
  const char* text;
  std::vector<std::string> lines;
};
inline const std::vector<LineCase> kLineCases = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\nb\r\n", {"a", "b"}},
    {"a\r\n\r\n", {"a", ""}},
    {"a\nb\rc", {"a", "b", "c"}},
    {"a\rb\rc\r", {"a", "b", "c"}},
    {"a\r\rb\r\n", {"a", "", "b"}},
    {"a\n\rb", {"a", "", "b"}},  // LF then CR is two breaks
    {"\r\n", {""}},
    {"\r", {""}},
    {"\r\n\r\nx", {"", "", "x"}},
};

// The lines of `text` the slow, obvious way: every CR LF and then every
// lone CR becomes an LF, the text is cut at each LF, and a final line break
// starts no further line.
inline std::vector<std::string> PlainLines(std::string_view text) {
  std::string unified;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    unified.push_back(text[i] == '\r' ? '\n' : text[i]);
  }
  std::vector<std::string> lines;
  std::string line;
  for (char c : unified) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A short random text of letters, CR and LF, drawn so that runs of CR, LF,
// CR LF, LF CR and texts with one kind of line end only all come up.
inline std::string RandomLineText(std::mt19937& random) {
  static const std::string kPieces[] = {"a", "bc", "\r", "\n", "\r\n", "\n\r"};
  // Some texts use one line end throughout, as real files do.
  const int kinds = std::uniform_int_distribution(0, 3)(random);
  const std::string only = kinds == 0 ? "\r" : (kinds == 1 ? "\n" : "\r\n");
  std::string text;
  const int n = std::uniform_int_distribution(0, 12)(random);
  for (int i = 0; i < n; ++i) {
    const std::string& piece = kPieces[std::uniform_int_distribution(0, 5)(random)];
    text += kinds < 3 && piece.find_first_of("\r\n") != std::string::npos ? only : piece;
  }
  return text;
}

}  // namespace tavrik::testing
