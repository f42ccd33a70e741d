/*
 * Runs whole-site generation with a request for the page that holds the full FAQ, and checks that
 * page and the messages. The template has one block for the list of questions and one for the
 * answers, each between its own pair of markers. The page is made after the main page and the
 * answer pages, so a broken template here leaves those already written.
 */
#include "generator/full_faq.h"

#include <gmock/gmock.h>

#include "generator/generation.h"
#include "site_fixture.h"

namespace tavrik {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class FullFaqTest : public testing::SiteTest {
 protected:
  // Each block holds both placeholders, which shows where each one is filled. ":FAQNUMBER:" stands
  // outside both blocks, where no question belongs to it.
  void SetUp() override {
    SiteTest::SetUp();
    WriteFaq("FULLFAQ.TPL",
             "<STARTFFQ>(:QUESTION:):ANSWER:<ENDFFQ>|<STARTFFA>[:QUESTION:=:ANSWER:]<ENDFFA>"
             "\r\n:FAQNUMBER:\r\n");
    WriteFaq("MAIN.TPL", "<START><END>\r\n");
    WriteFaq("FAQ00001.TXT", "<nobreak>\r\nkept\r\n</nobreak>\r\n");
    WriteFaq("FAQ00003.TXT", "three\r\n");
  }
  bool Generate() {
    return MakeTemplateFAQ(*app, ViewPrompt::ShowAtOnce, GenerationScope::WholeSite);
  }
};

// The heading appears among the questions alone, and the held question and the inserted file
// appear nowhere. ":ANSWER:" stays as it is in the question block, and the number outside the
// blocks becomes "NA".
TEST_F(FullFaqTest, ListsQuestionsAndHeadingsThenEveryAnswer) {
  SetEntries({{"Part", "@Level 2 Heading"},
              {"One", "FAQ00001"},
              {"*Held", "FAQ00002"},
              {"file.txt", "@INSERT"},
              {"Three|sub", "FAQ00003"},
              {"All", "@MAKEFULLFAQ"}});
  WriteFaq("file.txt", "inserted");
  ASSERT_TRUE(Generate());
  EXPECT_THAT(host.Messages(), IsEmpty());
  // "<NOBREAK>" stays on this page, and every answer ends with "</p>".
  EXPECT_EQ(Page("FULLFAQ.htm"),
            "\r\n<h2>Part</h2>(One):ANSWER:(Three|sub):ANSWER:\r\n|\r\n"
            "[One=\r\n<nobreak>\r\nkept\r\n</nobreak>\r\n</p>][Three|sub=<p>three</p>\r\n</p>]\r\n"
            "\r\nNA\r\n");
}

TEST_F(FullFaqTest, NoRequestNoPage) {
  SetEntries({{"One", "FAQ00001"}});
  // Without a request an older page is neither rewritten nor deleted.
  root.Write("faq/HTML/FULLFAQ.htm", "from before");
  ASSERT_TRUE(Generate());
  EXPECT_EQ(Page("FULLFAQ.htm"), "from before");
}

TEST_F(FullFaqTest, MissingMarkersEndTheRunAfterTheOtherPages) {
  SetEntries({{"One", "FAQ00001"}, {"All", "@MAKEFULLFAQ"}});
  // The question list file is asked for so that its absence below shows that the run ended before
  // that step.
  Set("App", "MakeFAQList", "1");
  const std::string tpl = project + "FAQ/FullFAQ.tpl";
  for (const char* marker : {"<STARTFFQ>", "<ENDFFQ>", "<STARTFFA>", "<ENDFFA>"}) {
    std::string text = "<STARTFFQ>q<ENDFFQ>m<STARTFFA>a<ENDFFA>";
    // Each round takes one marker out of a complete template, so the message must name exactly
    // that one.
    text.erase(text.find(marker), std::string(marker).size());
    WriteFaq("FULLFAQ.TPL", text);
    host.Clear();
    EXPECT_FALSE(Generate());
    EXPECT_THAT(host.Messages(),
                ElementsAre(std::string("Missing or incorrect ") + marker + " tag in " + tpl));
    EXPECT_TRUE(HasPage("index.html"));
    EXPECT_TRUE(HasPage("FAQ00001.htm"));
    EXPECT_FALSE(HasPage("FAQList.htm"));
    EXPECT_EQ(Setting("App", "OldHTML"), "1");
    EXPECT_TRUE(app->headlessView.mainVisible && app->headlessView.mainEnabled);
  }
  // Without a template at all the FAQ folder is named.
  Set("Templates", "FullFAQ", "");
  host.Clear();
  EXPECT_FALSE(Generate());
  EXPECT_THAT(host.Messages(),
              ElementsAre("Missing or incorrect <STARTFFQ> tag in " + project + "FAQ/"));
}

// All four markers are present here, so the check for missing ones passes and the wrong order
// comes out as error 5 instead.
TEST_F(FullFaqTest, MarkersOutOfOrderAreAnErrorReport) {
  SetEntries({{"One", "FAQ00001"}, {"All", "@MAKEFULLFAQ"}});
  WriteFaq("FULLFAQ.TPL", "<ENDFFQ><STARTFFQ><STARTFFA><ENDFFA>");
  EXPECT_FALSE(Generate());
  // The report names the template and what is wrong with it.
  EXPECT_THAT(host.Messages(),
              ElementsAre("Error: 5 in: frmMAIN:MakeTemplateFAQ\r\n"
                          "Invalid procedure call or argument\r\n" +
                          project + "FAQ/FullFAQ.tpl: <ENDFFQ> comes before <STARTFFQ>"));
}

// The answers are read once for their own pages and again for this page, so each problem is
// reported twice, the missing answer in slightly different words. An answer made of nothing but a
// missing include leaves just the closing "</p>".
TEST_F(FullFaqTest, MissingAnswersAndIncludesAreReportedForThisPageToo) {
  SetEntries({{"One", "FAQ00001"}, {"Two", "FAQ00009"}, {"All", "@MAKEFULLFAQ"}});
  WriteFaq("FAQ00001.TXT", "<INCLUDE \"gone.txt\">\r\n");
  ASSERT_TRUE(Generate());
  const std::string missing =
      "which contains the answer to the Question:\r\nTwo\r\nOmitting this "
      "Question/Answer from Main FAQ page";
  EXPECT_THAT(host.Messages(),
              ElementsAre("Can't locate INCLUDE file: gone.txt",
                          "Missing file: " + project + "FAQ/FAQ00009.TXT\r\n" + missing,
                          "Can't locate INCLUDE file: gone.txt",
                          "Missing Answer file: " + project + "FAQ/FAQ00009.TXT\r\n" + missing));
  EXPECT_THAT(Page("FULLFAQ.htm"), HasSubstr("[One=</p>]\r\n"));
}

}  // namespace
}  // namespace tavrik
