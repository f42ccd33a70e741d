// The main page's table of contents: one item per heading, each made from
// the entry template between "<TOCSTART>" and "<TOCEND>" in the main
// template, put where ":TOC_BODY:" stands in the head part.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

struct TableOfContents {
  bool active = false;        // the main template asks for one
  std::string entryTemplate;  // between the markers
  std::string body;           // the items so far
};

// Takes the entry template out of the main template and puts ":TOC_BODY:"
// in place of the block. Without both markers there is no table of
// contents. "<TOCEND>" before "<TOCSTART>" raises AppError 5 naming the
// template at `path`.
TableOfContents SetUpTableOfContents(std::string& mainTemplate, const std::string& path);

// One heading: the first ":toc_heading:" of a copy of the entry template
// becomes the anchor name, the next one of the template's own the heading
// text (a ":toc_heading:" in the anchor name is not one of them); any
// further ones stay.
void AddTocEntry(TableOfContents& toc, std::string_view anchorName, std::string_view heading);

// Puts the items in place of every ":TOC_BODY:" of the head part.
void FillTableOfContents(const TableOfContents& toc, std::string& headPart);

}  // namespace tavrik
