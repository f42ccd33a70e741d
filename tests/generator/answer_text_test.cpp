#include "generator/answer_text.h"

#include <gmock/gmock.h>

#include "content/project_files.h"
#include "site_fixture.h"

namespace tavrik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnswerTextTest : public testing::SiteTest {
 protected:
  AnswerInProgress Answer(const std::string& bytes) {
    return AnswerToHtml(*app, ReadScope::ForProject(*app), bytes);
  }
  std::string Html(const std::string& bytes) { return Answer(bytes).html; }
};

TEST_F(AnswerTextTest, LinesBecomeParagraphsAndBlocksKeepTheirLayout) {
  struct Case {
    const char* answer;
    const char* html;
  } cases[] = {
      {"one\r\ntwo\r\nthree", "<p>one<br>\r\ntwo<br>\r\nthree</p>\r\n"},
      {"one\r\n\r\ntwo", "<p>one</p>\r\n<p></p>\r\n<p>two</p>\r\n"},
      {"  spaced  \r\n   \r\n", "<p>spaced</p>\r\n<p></p>\r\n"},
      {"<ul>\r\n<li>a</li>\r\n</ul>\r\nafter",
       "\r\n<ul>\r\n<li>a</li>\r\n</ul>\r\n<p>after</p>\r\n"},
      // Blank lines inside a block are line breaks only.
      {"<pre>\r\n\r\n  x\r\n</pre>", "\r\n<pre>\r\n\r\n  x\r\n</pre>\r\n"},
      // A whole table on one line opens a block that stays open.
      {"<table><tr><td>x</td></tr></table>\r\nplain",
       "\r\n<table><tr><td>x</td></tr></table>\r\nplain"},
      {"Use <code>ls</code> here\r\nplain", "\r\nUse <code>ls</code> here\r\nplain"},
      // A stray closing tag takes the depth below 0: lines stay outside
      // blocks until it is 1 again.
      {"</ul>\r\nplain", "<p></ul><br>\r\nplain</p>\r\n"},
      {"</ul>\r\n<ul>\r\n<ul>\r\nin", "<p></ul><br>\r\n<ul></p>\r\n\r\n<ul>\r\nin"},
      {"<hr>\r\n <hr> x", "<hr>\r\n<p><hr> x</p>\r\n"},
      {"<HR size=2>\r\nnext", "<HR size=2>\r\n<p>next</p>\r\n"},
      // A paragraph the user wrote is kept as written; a line under it
      // continues it.
      {"<p>mine</p>\r\nnext", "<p>mine<br>\r\nnext</p>\r\n"},
      {"<P class=x>mine\r\nnext", "<P class=x>mine\r\n<p>next</p>\r\n"},
      {"  text</P>  ", "text</P>\r\n"},
      // "<NOBREAK" comes before "<NOBR" in the table.
      {"<nobreak>\r\nkeep\r\n</nobreak>", "\r\n<nobreak>\r\nkeep\r\n</nobreak>\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Html(c.answer), c.html) << c.answer;
  EXPECT_THAT(host.Messages(), IsEmpty());
}

TEST_F(AnswerTextTest, EachAnswerStartsOutsideBlocks) {
  AnswerInProgress unclosed = Answer("<ul>\r\n");
  EXPECT_EQ(unclosed.depth, 1);
  EXPECT_EQ(Html("plain"), "<p>plain</p>\r\n");
}

TEST_F(AnswerTextTest, DiagnosticsModeMarksEachDepthChange) {
  app->Context.DebugMode = true;
  EXPECT_EQ(Html("<ul>\r\n<li>a</li>\r\n</ul>"),
            "<!-- NOBREAKLEVEL: 1 <UL tag -->\r\n<ul>\r\n<li>a</li>"
            "<!-- NOBREAKLEVEL: 0 </UL> tag -->\r\n</ul>\r\n");
}

TEST_F(AnswerTextTest, IncludeLinesInsertAFileOfTheFaqFolder) {
  WriteFaq("part.txt", "<b>shared</b>\r\n");
  WriteFaq("bare.txt", "bare\r\n");
  EXPECT_EQ(Html("before\r\n<INCLUDE \"part.txt\">\r\nafter"),
            "<p>before</p>\r\n<b>shared</b><p>after</p>\r\n");
  EXPECT_EQ(Html("<include \"bare.txt"), "bare");
  EXPECT_THAT(host.Messages(), IsEmpty());

  // Inside a block the file is inserted the same way.
  EXPECT_EQ(Html("<ul>\r\n<INCLUDE \"part.txt\">\r\n</ul>"), "\r\n<ul><b>shared</b>\r\n</ul>\r\n");

  AnswerInProgress missing = Answer("<INCLUDE \"gone.txt\">\r\n<INCLUDE gone>");
  EXPECT_EQ(missing.html, "");
  EXPECT_THAT(host.Messages(), ElementsAre("Can't locate INCLUDE file: gone.txt",
                                           "Can't locate INCLUDE file: <INCLUDE gone>"));
  EXPECT_THAT(missing.includeMessages, ElementsAre("Can't locate INCLUDE file: gone.txt",
                                                   "Can't locate INCLUDE file: <INCLUDE gone>"));
}

}  // namespace
}  // namespace tavrik
