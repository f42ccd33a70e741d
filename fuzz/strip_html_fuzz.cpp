// StripHTML against a slow literal reading of its rules (generator/
// clipboard_copies.h): every search starts again at the top of the whole
// text as it stands, with FindNoCase.
//
// Input: fields cut at 0x1F bytes: the answer, then the start text, end
// text and flags of each tag in turn. The flags' first byte, when odd,
// turns Strip on, the second StripContent.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/tag_tables.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "generator/clipboard_copies.h"

namespace {

using tavrik::FindNoCase;
using tavrik::HtmlTag;

constexpr std::size_t kNone = std::string::npos;

void RemoveEvery(std::string& text, std::string_view search) {
  if (search.empty()) return;
  for (std::size_t at; (at = FindNoCase(text, search)) != kNone;) text.erase(at, search.size());
}

void RemoveStretches(std::string& text, std::string_view start, std::string_view end) {
  for (std::size_t at; (at = FindNoCase(text, start)) != kNone;) {
    const std::size_t close = FindNoCase(text, end, at + start.size());
    if (close == kNone) {
      RemoveEvery(text, start);
      return;
    }
    text.erase(at, close + end.size() - at);
  }
}

std::optional<std::string> WriteOutLinks(std::string text) {
  for (std::size_t pos = 0;;) {
    const std::size_t open = FindNoCase(text, "<A HREF=", pos);
    if (open == kNone) return text;
    const std::size_t close = FindNoCase(text, "</A>", open + 8);
    const std::size_t quote = text.find('"', open + 8);
    const std::size_t endQuote = quote == kNone ? kNone : text.find('"', quote + 1);
    const std::size_t tagEnd = endQuote == kNone ? kNone : text.find('>', endQuote + 1);
    if (close == kNone || tagEnd == kNone || tagEnd >= close) return std::nullopt;
    const std::string linkText = text.substr(tagEnd + 1, close - tagEnd - 1);
    std::string written = linkText + (linkText.empty() ? "" : " at ") +
                          text.substr(quote + 1, endQuote - quote - 1) + "\r\n";
    text.replace(open, close + 4 - open, written);
    pos = open + written.size();
  }
}

std::optional<std::string> Literal(const std::vector<HtmlTag>& rows, std::string text) {
  if (text.find('<') == kNone) return text;
  std::vector<const HtmlTag*> tags;
  for (const HtmlTag& tag : rows) {
    if (tag.Strip == "1" && !tavrik::ContainsNoCase(tag.BeginTag, "<A HREF=")) tags.push_back(&tag);
  }
  auto length = [](const HtmlTag* t) {
    return tavrik::CharCount(t->BeginTag) + tavrik::CharCount(t->EndTag);
  };
  std::stable_sort(tags.begin(), tags.end(),
                   [&](const HtmlTag* a, const HtmlTag* b) { return length(a) > length(b); });
  for (const HtmlTag* tag : tags) {
    if (tag->StripContent == "1" && !tag->BeginTag.empty() && !tag->EndTag.empty()) {
      RemoveStretches(text, tag->BeginTag, tag->EndTag);
    } else {
      RemoveEvery(text, tag->BeginTag);
      RemoveEvery(text, tag->EndTag);
    }
  }
  return WriteOutLinks(std::move(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrik;
  const std::vector<std::string_view> fields = fuzzing::Fields(fuzzing::AsText(data, size), '\x1f');
  // One table for every run (its rows are many): only the first Count
  // rows are set, and no more are read.
  static HtmlTagTable table;
  std::vector<HtmlTag> rows;
  for (std::size_t i = 1; i + 2 < fields.size() && rows.size() < kMaxHtmlTags; i += 3) {
    HtmlTag tag;
    tag.BeginTag = fields[i];
    tag.EndTag = fields[i + 1];
    const std::string_view flags = fields[i + 2];
    tag.Strip = !flags.empty() && (flags[0] & 1) ? "1" : "0";
    tag.StripContent = flags.size() > 1 && (flags[1] & 1) ? "1" : "0";
    table.Rows[rows.size()] = tag;
    rows.push_back(tag);
  }
  table.Count = static_cast<int>(rows.size());
  if (StripHTML(table, fields[0]) != Literal(rows, std::string(fields[0]))) fuzzing::Mismatch();
  return 0;
}
