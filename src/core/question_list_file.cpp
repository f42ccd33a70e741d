#include "core/question_list_file.h"

#include "core/text.h"
#include "core/text_lines.h"

namespace tavrik {

EntryList ParseQuestionList(std::string_view bytes, bool& complete) {
  // The entries are taken straight from the bytes, counted first: a list of
  // millions of short lines is then held once, not also as its lines, and
  // without the slack of a growing vector.
  std::size_t lines = 0;
  ForEachLine(bytes, [&](std::string_view) { ++lines; });
  EntryList entries;
  entries.reserve(lines / 2);
  std::string_view text;
  bool haveText = false;
  ForEachLine(bytes, [&](std::string_view line) {
    if (haveText) entries.push_back(FaqEntry{std::string(text), std::string(line)});
    text = line;
    haveText = !haveText;
  });
  complete = !haveText;
  return entries;
}

std::string SerializeQuestionList(const EntryList& entries) {
  std::string out;
  std::size_t total = 0;
  for (const auto& e : entries) total += e.Text.size() + e.ReferenceLine.size() + 4;
  out.reserve(total);
  for (const auto& e : entries) {
    out += e.Text;
    out += kCrLf;
    out += e.ReferenceLine;
    out += kCrLf;
  }
  return out;
}

}  // namespace tavrik
