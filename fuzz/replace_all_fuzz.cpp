// ReplaceAll, and ReplaceNoCase of the generation that must give the same
// text without match case, against the rule written out literally. The
// input is a flag byte (bit 0: match case), then the search text, the
// replacement and the text, separated by NUL bytes.
#include <string>
#include <string_view>

#include "core/text.h"
#include "fuzz_support.h"
#include "generator/fast_replace.h"
#include "literal_replace.h"

namespace {

// The next part of `rest` up to a NUL byte (or its end).
std::string_view TakePart(std::string_view& rest) {
  const std::size_t end = rest.find('\0');
  const std::string_view part = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrik;
  std::string_view input = fuzzing::AsText(data, size);
  if (input.empty()) return 0;
  const bool matchCase = (input[0] & 1) != 0;
  input.remove_prefix(1);
  const std::string_view search = TakePart(input);
  const std::string_view replacement = TakePart(input);
  const std::string_view text = input;

  fuzzing::LiteralReplacer literal;
  const std::optional<std::string> expected =
      literal.ReplaceAll(std::string(text), search, replacement, matchCase);
  // A replacement that keeps making occurrences has no result to compare;
  // the routine stops such a run with its own limits.
  if (!expected) return 0;

  std::string actual(text);
  ReplaceAll(actual, search, replacement, matchCase);
  if (actual != *expected) fuzzing::Mismatch();

  if (!matchCase) {
    std::string fast(text);
    ReplaceNoCase(fast, search, replacement);
    if (fast != *expected) fuzzing::Mismatch();
  }
  return 0;
}
