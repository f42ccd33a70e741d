/*
 * Writes the two link lists, one as a page and one as text, from a small question list and
 * compares them with the expected lines. The fixture holds a heading, a held question, a live one
 * and an insert entry, so one run shows how each kind is treated.
 */
#include "generator/entry_lists.h"

#include <gtest/gtest.h>

#include "core/files.h"
#include "generator/site_settings.h"
#include "site_fixture.h"

namespace tavrik {
namespace {

using testing::CrLfLines;

class EntryListsTest : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    SetEntries({{"Basics", "@Level 1 Heading"},
                {"*Held one", "FAQ00001"},
                {"How?|Like this", "FAQ00002"},
                {"extra.txt", "@INSERT"}});
  }
  // The settings are read at the time of the call, so a test has to call Set before it.
  void MakeLists() {
    OutputFolder folder(app->Context.HtmlDir);
    MakeLinkList(*app, ReadSiteSettings(*app), folder);
  }
};

// The held question is left out, the insert entry shows up like a heading, and the question keeps
// its part after the bar.
TEST_F(EntryListsTest, LinkListsNameEveryQuestionsFullAddress) {
  Set("WebSite", "URLPrefix", "http://example.com/faq/");
  MakeLists();
  const std::string a = "http://example.com/faq/FAQ00002.htm";
  const std::string link = "<a href=\"" + a + "\">" + a + "</a>";
  EXPECT_EQ(Page("linklist.htm"),
            CrLfLines({"<html>", "<head>", "</head>", "<body>", "", "<h3>Basics</h3>", "",
                       "<p>How?|Like this<br>", link + "</p>", "", "<h3>extra.txt</h3>", "", "",
                       "</body>", "</html>", ""}));
  EXPECT_EQ(Page("linklist.txt"), CrLfLines({"<pre>", "", "Basics", "", "How?|Like this", link, "",
                                             "", "extra.txt", "", "", "</pre>", ""}));
}

// LinkListName replaces the base name of both files, and without a prefix the link is the bare
// page name.
TEST_F(EntryListsTest, LinkListsTakeTheirNameAndBareNamesWithoutAPrefix) {
  Set("App", "LinkListName", "links");
  MakeLists();
  EXPECT_FALSE(HasPage("linklist.htm"));
  EXPECT_NE(Page("links.htm").find("<a href=\"FAQ00002.htm\">FAQ00002.htm</a>"), std::string::npos);
  EXPECT_TRUE(HasPage("links.txt"));
}

}  // namespace
}  // namespace tavrik
