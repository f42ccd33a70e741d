#include "generator/table_of_contents.h"

#include <string>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// The anchor name goes in the first ":toc_heading:" of the entry template
// and the heading in the next one of the template's own, whatever the
// heading's text holds.
TEST(TableOfContentsTest, HeadingTextHoldingThePlaceholderStaysWhole) {
  std::string main = "<TOCSTART><a href=\"#:toc_heading:\">:toc_heading:</a> :toc_heading:<TOCEND>";
  TableOfContents toc = SetUpTableOfContents(main, "MAIN.TPL");
  ASSERT_TRUE(toc.active);
  EXPECT_EQ(main, ":TOC_BODY:");
  AddTocEntry(toc, "Using_:toc_heading:", "Using :toc_heading:");
  AddTocEntry(toc, "Plain", "Plain");
  EXPECT_EQ(toc.body,
            "<a href=\"#Using_:toc_heading:\">Using :toc_heading:</a> :toc_heading:"
            "<a href=\"#Plain\">Plain</a> :toc_heading:");
}

}  // namespace
}  // namespace tavrik
