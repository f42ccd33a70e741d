#include "core/question_list_file.h"

#include "core/text.h"

namespace tavrik {

EntryList ParseQuestionList(std::string_view bytes, bool& complete) {
  std::vector<std::string> lines = SplitLines(bytes);
  EntryList entries;
  entries.reserve(lines.size() / 2);
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    entries.push_back(FaqEntry{std::move(lines[i]), std::move(lines[i + 1])});
  }
  complete = lines.size() % 2 == 0;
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
