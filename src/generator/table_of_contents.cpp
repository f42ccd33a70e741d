#include "generator/table_of_contents.h"

#include "core/app_error.h"
#include "core/text.h"
#include "generator/fast_replace.h"

namespace tavrik {

namespace {

constexpr std::string_view kTocStart = "<TOCSTART>";
constexpr std::string_view kTocEnd = "<TOCEND>";
constexpr std::string_view kTocHeading = ":toc_heading:";
constexpr std::string_view kTocBody = ":TOC_BODY:";

// Replaces the first occurrence at or after `from`; where the text after the
// value put in begins, or npos when there was none.
std::size_t ReplaceFirst(std::string& text, std::string_view search, std::string_view value,
                         std::size_t from = 0) {
  const std::size_t at = text.find(search, from);
  if (at == std::string::npos) return std::string::npos;
  text.replace(at, search.size(), value);
  return at + value.size();
}

}  // namespace

TableOfContents SetUpTableOfContents(std::string& mainTemplate, const std::string& path) {
  TableOfContents toc;
  const std::size_t start = mainTemplate.find(kTocStart);
  const std::size_t end = mainTemplate.find(kTocEnd);
  if (start == std::string::npos || end == std::string::npos) return toc;
  const std::size_t entryStart = start + kTocStart.size();
  if (end < entryStart) {
    throw AppError::OnFile(ErrorNumber::InvalidCall, path, "<TOCEND> comes before <TOCSTART>");
  }
  toc.active = true;
  toc.entryTemplate = mainTemplate.substr(entryStart, end - entryStart);
  const std::string block = mainTemplate.substr(start, end + kTocEnd.size() - start);
  ReplaceNoCase(mainTemplate, block, kTocBody);
  return toc;
}

void AddTocEntry(TableOfContents& toc, std::string_view anchorName, std::string_view heading) {
  std::string item = toc.entryTemplate;
  // The heading's own text may hold ":toc_heading:": the second one is
  // looked for after the anchor name, in the template's text alone.
  const std::size_t after = ReplaceFirst(item, kTocHeading, anchorName);
  if (after != std::string::npos) ReplaceFirst(item, kTocHeading, heading, after);
  toc.body += item;
}

void FillTableOfContents(const TableOfContents& toc, std::string& headPart) {
  ReplaceNoCase(headPart, kTocBody, toc.body);
}

}  // namespace tavrik
