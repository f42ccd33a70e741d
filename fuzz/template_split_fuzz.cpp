// How generation takes its templates apart, against a plain reading of the
// rules: the markers' letter case made upper, the table of contents taken
// out of the main template and one heading's item made from it, the main
// template cut at "<START>" and "<END>", the full-FAQ template at its four
// markers.
//
// Input: fields cut at 0x1F bytes: the main template, the full-FAQ
// template, a heading and the text that replaces its spaces in its anchor.
#include <optional>
#include <string>
#include <vector>

#include "core/app_error.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "generator/placeholders.h"
#include "generator/table_of_contents.h"
#include "generator/template_cut.h"

namespace {

using tavrik::FindNoCase;

const std::vector<std::string> kMarkers = {"<START>",    "<END>",    "<TOCSTART>", "<TOCEND>",
                                           "<STARTFFQ>", "<ENDFFQ>", "<STARTFFA>", "<ENDFFA>"};

// Where the marker first stands, letter case as written.
std::size_t Find(const std::string& text, std::string_view marker, std::size_t from = 0) {
  for (std::size_t i = from; i + marker.size() <= text.size(); ++i) {
    if (text.compare(i, marker.size(), marker) == 0) return i;
  }
  return std::string::npos;
}

// Each occurrence of a marker in any letter case, left to right, becomes
// the marker itself.
std::string UpperMarkers(std::string text) {
  for (const std::string& marker : kMarkers) {
    for (std::size_t at = 0; (at = FindNoCase(text, marker, at)) != std::string::npos;) {
      text.replace(at, marker.size(), marker);
      at += marker.size();
    }
  }
  return text;
}

// Nothing when a marker is missing, no parts when they are out of order.
std::optional<std::vector<std::string>> Parts(const std::string& text,
                                              const std::vector<std::string_view>& markers) {
  std::vector<std::size_t> at;
  for (std::string_view marker : markers) {
    at.push_back(Find(text, marker));
    if (at.back() == std::string::npos) return std::nullopt;
  }
  std::vector<std::string> parts{text.substr(0, at[0])};
  for (std::size_t k = 0; k + 1 < markers.size(); ++k) {
    const std::size_t from = at[k] + markers[k].size();
    if (at[k + 1] < from) return std::vector<std::string>{};
    parts.push_back(text.substr(from, at[k + 1] - from));
  }
  parts.push_back(text.substr(at.back() + markers.back().size()));
  return parts;
}

void CheckCut(const std::string& text, const std::vector<std::string_view>& markers) {
  const std::optional<std::vector<std::string>> expected = Parts(text, markers);
  std::optional<tavrik::TemplateCut> cut;
  try {
    if (markers.size() == 2) cut = tavrik::CutTemplate(text, {markers[0], markers[1]}, "t");
    if (markers.size() == 4) {
      cut = tavrik::CutTemplate(text, {markers[0], markers[1], markers[2], markers[3]}, "t");
    }
  } catch (const tavrik::AppError& e) {
    if (!expected || !expected->empty() || e.number() != 5) tavrik::fuzzing::Mismatch();
    return;
  }
  if (!expected) {
    std::string_view first;
    for (std::string_view marker : markers) {
      if (first.empty() && Find(text, marker) == std::string::npos) first = marker;
    }
    if (!cut->parts.empty() || cut->missing != first) tavrik::fuzzing::Mismatch();
    return;
  }
  if (expected->empty() || !cut->missing.empty() || cut->parts != *expected) {
    tavrik::fuzzing::Mismatch();
  }
}

// The block from the first "<TOCSTART>" through the first "<TOCEND>"
// becomes ":TOC_BODY:", every copy of it (letter case ignored) included;
// one heading's item is the entry template with its first ":toc_heading:"
// made the anchor and the first of the others the heading.
void CheckTableOfContents(std::string& main, const std::string& heading,
                          const std::string& spaceReplace) {
  std::string expected = main;
  const std::size_t start = Find(main, "<TOCSTART>");
  const std::size_t end = Find(main, "<TOCEND>");
  const bool active = start != std::string::npos && end != std::string::npos;
  const bool outOfOrder = active && end < start + 10;
  std::string entry;
  if (active && !outOfOrder) {
    entry = main.substr(start + 10, end - start - 10);
    const std::string block = main.substr(start, end + 8 - start);
    for (std::size_t at; (at = FindNoCase(expected, block)) != std::string::npos;) {
      expected.replace(at, block.size(), ":TOC_BODY:");
    }
  }
  tavrik::TableOfContents toc;
  try {
    toc = tavrik::SetUpTableOfContents(main, "t");
  } catch (const tavrik::AppError&) {
    if (!outOfOrder) tavrik::fuzzing::Mismatch();
    return;
  }
  if (outOfOrder || toc.active != active || toc.entryTemplate != entry || main != expected) {
    tavrik::fuzzing::Mismatch();
  }
  if (!active) return;

  const std::string anchor = tavrik::ApplySpaceReplace(heading, spaceReplace);
  std::string item = entry;
  const std::size_t first = Find(item, ":toc_heading:");
  if (first != std::string::npos) {
    const std::size_t second = Find(item, ":toc_heading:", first + 13);
    if (second != std::string::npos) item.replace(second, 13, heading);
    item.replace(first, 13, anchor);
  }
  tavrik::AddTocEntry(toc, anchor, heading);
  if (toc.body != item) tavrik::fuzzing::Mismatch();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrik;
  const std::vector<std::string_view> fields = fuzzing::Fields(fuzzing::AsText(data, size), '\x1f');
  auto field = [&](std::size_t k) {
    return k < fields.size() ? std::string(fields[k]) : std::string();
  };
  std::string main = NormalizePlaceholderCase(field(0), kMarkers);
  if (main != UpperMarkers(field(0))) fuzzing::Mismatch();
  CheckTableOfContents(main, field(2), field(3));
  CheckCut(main, {"<START>", "<END>"});
  const std::string full = NormalizePlaceholderCase(field(1), kMarkers);
  if (full != UpperMarkers(field(1))) fuzzing::Mismatch();
  CheckCut(full, {"<STARTFFQ>", "<ENDFFQ>", "<STARTFFA>", "<ENDFFA>"});
  return 0;
}
