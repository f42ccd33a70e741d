/*
 * Runs a page text through the placeholder pass and compares the finished text with what a site
 * owner would get. A test changes the settings, question table or pairs, calls the fixture's pass
 * helper with a page number, and checks the result. The page number picks the mode: the two named
 * constants stand for the main page and the full FAQ page, and a small number is a position in the
 * question table. Later tests also read what the pass leaves behind, namely the search box flag
 * and the progress labels recorded by the host.
 */
#include "generator/page_pass.h"

#include <gmock/gmock.h>

#include "content/project_files.h"
#include "generator/inserts.h"
#include "site_fixture.h"

namespace tavrik {
namespace {

using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;

class PagePassTest : public testing::SiteTest {
 protected:
  // The base set-up has to run first, because reading the settings dereferences app.
  void SetUp() override {
    SiteTest::SetUp();
    settings = ReadSiteSettings(*app);
  }
  // The question table of the list, in order.
  void Table(const std::vector<QuestionRow>& rows) { app->QuestionTable = rows; }
  // The scope, inserts and context are built anew in each call, so a table or setting changed
  // between two calls takes effect in the second. Only use is carried over from call to call.
  std::string Pass(const std::string& page, int pageNumber) {
    ReadScope scope = ReadScope::ForProject(*app);
    Inserts inserts(host, scope);
    PageContext context = MakePageContext(app->Context, app->QuestionTable, settings, inserts);
    context.currentQuestion = current;
    context.pageName = pageName;
    context.pairs = pairs;
    context.use = &use;
    return FillPagePlaceholders(*app, context, page, pageNumber);
  }
  // A copy read once in SetUp. Tests may assign its fields directly, but after a change made
  // through Set it must be read again.
  SiteSettings settings;
  std::string current = "Current question";
  std::string pageName = "index.html";
  std::vector<PagePair> pairs;
  SiteUse use;
};

TEST_F(PagePassTest, PagePlaceholdersGetTheProjectsValues) {
  settings.Font = "Verdana";
  settings.FontSize = "2";
  settings.MainBGImage = "main.gif";
  settings.AnswerBGImage = "answer.gif";
  settings.MetaKeywords = "kw";
  settings.MetaDescription = "desc";
  settings.DateFormat = "d mmm yyyy";
  // The mixed case of ":homepage:" and ":Title:" shows that names match in any letter case.
  EXPECT_EQ(Pass(":homepage:|:HOMEPAGE.LINKTEXT:|:Title:|:HEADING:|:MAINFAQ:|:FONT.FACE:|"
                 ":FONT.SIZE:|:BGIMAGE.MAIN:|:BGIMAGE.ANSWER:|:METAKEYWORDS:|:METADESCRIPTION:|"
                 ":TIME:|:DATE:|:QUESTION:",
                 kMainPageNumber),
            "http://www.example.com/|Visit my home page|Your FAQ Page Title|Your Main FAQ Page "
            "Heading|index.html|Verdana|2|main.gif|answer.gif|kw|desc|1:19:21 PM|22 Dec 2026|"
            "Current question");
}

TEST_F(PagePassTest, OnlyPlaceholdersThatThePageHeldAreReplaced) {
  settings.Title = "T :HEADING: [u]";
  settings.UserPlaceholders = {{"[u]", "U"}};
  // The title brings ":HEADING:" and "[u]"; both were in the page already,
  // so both are replaced in the title's text too.
  EXPECT_EQ(Pass(":TITLE: :HEADING: [u]", kMainPageNumber),
            "T Your Main FAQ Page Heading U Your Main FAQ Page Heading U");
  // Neither was: they stay as the title brought them.
  EXPECT_EQ(Pass(":TITLE:", kMainPageNumber), "T :HEADING: [u]");
  // A value that holds its own placeholder is put in once.
  current = "Why :QUESTION:?";
  EXPECT_EQ(Pass("<h2>:QUESTION:</h2>", kMainPageNumber), "<h2>Why :QUESTION:?</h2>");
}

TEST_F(PagePassTest, InsertsAreExpandedFirstAndTheirPlaceholdersCount) {
  WriteFaq("foot.txt", "<i>:TITLE:</i>\r\n");
  // The page itself has no ":TITLE:", so the placeholders present must be looked up after the
  // insert is expanded. The file's closing line break is dropped, while the spaces around its name
  // stay.
  EXPECT_EQ(Pass("a<!--INSERT: FAQ/foot.txt :INSERT-->b", kMainPageNumber),
            "a <i>Your FAQ Page Title</i> b");
}

TEST_F(PagePassTest, EntryNamesAreNotAvailableOutsideAnswerPages) {
  Table({{"One", "FAQ00001"}});
  const std::string page =
      ":FAQNUMBER: :FAQFILENAME: :ANSWERHTMLFILE: :CURRENTPAGENUMBER: "
      ":NEXTANSWER: :PREVIOUSQUESTION: :ANSWER: :EDITDATE:";
  const std::string expected =
      "NA NA NA :CURRENTPAGENUMBER: :NEXTANSWER: :PREVIOUSQUESTION: "
      ":ANSWER: :EDITDATE:";
  EXPECT_EQ(Pass(page, kMainPageNumber), expected);
  EXPECT_EQ(Pass(page, kFullFaqPageNumber), expected);
  app->Context.AnswerFileBaseName = "Q";
  Table({{"One", "Q00001"}});
  // The number is the file name without the base name: "Q00001" less "Q" gives "00001".
  EXPECT_EQ(Pass(":FAQNUMBER: :FAQFILENAME: :ANSWERHTMLFILE:", 1), "00001 Q00001 Q00001.htm");
}

TEST_F(PagePassTest, NextAndPreviousSkipHeldQuestions) {
  Table({{"*Held first", "FAQ00001"},
         {"Second|sub", "FAQ00002"},
         {"*Held third", "FAQ00003"},
         {"Fourth", "FAQ00004"}});
  const std::string links = ":PREVIOUSANSWER: :PREVIOUSQUESTION: | :NEXTANSWER: :NEXTQUESTION:";
  // Page 2 is the second row, counted from 1 with held rows (those starting with "*") included.
  // The held first row leaves no earlier answer, so the link falls back to the main page with an
  // empty question. Of "Second|sub" a link shows the part before the bar.
  EXPECT_EQ(Pass(links, 2), "index.html  | FAQ00004.htm Fourth");
  EXPECT_EQ(Pass(links, 4), "FAQ00002.htm Second | index.html ");
  settings.NextPreviousQuestionLength = 10;
  // "Second" has six characters, yet it gets the dots under a limit of 10; the whole row text
  // "Second|sub" has ten.
  EXPECT_EQ(Pass(links, 4), "FAQ00002.htm Second ... | index.html ");
  settings.NextPreviousQuestionLength = 3;
  // The dots come on top of the limit: three characters of "Fourth", then " ...".
  EXPECT_EQ(Pass(links, 2), "index.html  | FAQ00004.htm Fou ...");
  // The question of a link is filled only where its link is.
  EXPECT_EQ(Pass(":NEXTQUESTION: :PREVIOUSANSWER:", 2), ":NEXTQUESTION: index.html");
}

TEST_F(PagePassTest, PageNumbersCountHeldQuestionsButTotalsDoNot) {
  Table({{"*Held", "FAQ00001"}, {"Two", "FAQ00002"}, {"Three", "FAQ00003"}});
  EXPECT_EQ(Pass(":CURRENTPAGENUMBER: of :TOTALPAGES:", 3), "3 of 2");
  EXPECT_EQ(Pass(":FIRSTANSWER: :LASTANSWER:", kMainPageNumber), "FAQ00002.htm FAQ00003.htm");
  Table({{"*Held", "FAQ00001"}});
  // With just a held row there is no first or last answer, so those placeholders stay as written,
  // while the total is still filled in as 0.
  EXPECT_EQ(Pass(":FIRSTANSWER: :LASTANSWER: :TOTALPAGES:", kMainPageNumber),
            ":FIRSTANSWER: :LASTANSWER: 0");
}

TEST_F(PagePassTest, UserPlaceholderRowsWithoutAPlaceholderAreIgnored) {
  Set("UserPlaceholders", "Count", "3");
  Set("UserPlaceholders", "Replacement1", "never");
  Set("UserPlaceholders", "Placeholder2", "{{co}}");
  Set("UserPlaceholders", "Replacement2", "Tavrik Inc.");
  Set("UserPlaceholders", "Placeholder3", "{{none}}");
  settings = ReadSiteSettings(*app);
  // Count covers three rows, but row 1 has no placeholder text and is dropped. Row 3 is kept
  // although it has no replacement.
  ASSERT_EQ(settings.UserPlaceholders.size(), 2u);
  EXPECT_EQ(Pass("(c) {{CO}} {{co}}", kMainPageNumber), "(c) Tavrik Inc. Tavrik Inc.");
}

TEST_F(PagePassTest, TheSitePlaceholdersComeLastWithThePairsAsThePageShowsThem) {
  EXPECT_EQ(Pass(":Canonical:|:faqjsonld:", kMainPageNumber), "|");
  // This must be checked before a page with a search box is passed, since later calls share the
  // same flag.
  EXPECT_FALSE(use.searchBox);
  settings.SiteUrl = "https://example.com/my faq/";
  pageName = "FAQ00001.htm";
  EXPECT_EQ(Pass(":CANONICAL:", 1),
            "<link rel=\"canonical\" href=\"https://example.com/my faq/FAQ00001.htm\">");

  EXPECT_EQ(Pass("<body>:SearchBox:</body>", kMainPageNumber),
            "<body>" + SearchBoxMarkup() + "</body>");
  EXPECT_TRUE(use.searchBox);

  // The pair's placeholders are filled as on the page, before the pair is
  // escaped: no value can break the data out of its string.
  settings.Title = "My \"FAQ\"";
  settings.UserPlaceholders = {{"{{co}}", "Tavrik Inc."}};
  Table({{"Why {{co}}?", "FAQ00001"}});
  current = "Why {{co}}?";
  pairs = {{"Why {{co}}?", "<p>:TITLE: by {{co}}</p><NOBREAK>x</NOBREAK>"}};
  const std::string expected =
      "<script type=\"application/ld+json\">\r\n"
      "{\"@context\":\"https://schema.org\",\"@type\":\"FAQPage\",\"mainEntity\":["
      "{\"@type\":\"Question\",\"name\":\"Why Tavrik Inc.?\",\"acceptedAnswer\":"
      "{\"@type\":\"Answer\",\"text\":\"\\u003cp>My \\\"FAQ\\\" by Tavrik Inc."
      "\\u003c/p>x\"}}]}\r\n</script> My \"FAQ\" Tavrik Inc.";
  EXPECT_EQ(Pass(":FAQJSONLD: :TITLE: {{co}}", 1), expected);
  // The same when the steps run one by one, as a search text that is not
  // ASCII makes them.
  settings.UserPlaceholders.push_back({"\xC2\xABx\xC2\xBB", "y"});
  // The added search text does not occur in the page, so it changes the way the steps run but must
  // not change the result.
  EXPECT_EQ(Pass(":FAQJSONLD: :TITLE: {{co}}", 1), expected);
}

TEST_F(PagePassTest, TheFullFaqPageShowsEachStep) {
  // Clears whatever set-up reported, so that the list compared below holds this pass alone.
  host.Clear();
  // An empty page is enough: the labels are shown even when there is nothing to replace.
  Pass("", kFullFaqPageNumber);
  std::vector<std::string> expected;
  for (const char* step : {"Question ",
                           "Question.S ",
                           "FAQFileName ",
                           "FAQNumber ",
                           "AnswerHTMLFile ",
                           "NextAnswer ",
                           "FirstAnswer ",
                           "LastAnswer ",
                           "CurrentPageNumber ",
                           "TotalPages ",
                           "Homepage ",
                           "Homepage.Linktext ",
                           "Title ",
                           "Heading ",
                           "MainFAQ ",
                           "Font.Face/Size ",
                           "BGImage.Main/Answer ",
                           "MetaKeywords ",
                           "MetaDescription ",
                           "Time ",
                           "Date ",
                           "UserPlaceholders "}) {
    expected.push_back(std::string("Processing Full FAQ placeholders: ") + step);
  }
  // Order and number both count here, so adding, dropping or moving a step in the pass means
  // changing this list too.
  EXPECT_THAT(host.Texts(HostCall::Kind::Progress), ElementsAreArray(expected));
  host.Clear();
  Pass("", kMainPageNumber);
  EXPECT_TRUE(host.Texts(HostCall::Kind::Progress).empty());
}

TEST_F(PagePassTest, TheFullFaqPageShowsEachStepWhileItWorks) {
  // The clock tells which label stood when the pass asked it for now.
  std::vector<std::string> labelsAtWork;
  // The lambda refers to a local of this test, so the clock must not be called once the test body
  // has ended.
  app->clock = [&] {
    const std::vector<std::string> labels = host.Texts(HostCall::Kind::Progress);
    labelsAtWork.push_back(labels.empty() ? "" : labels.back());
    return testing::FixedNow();
  };
  Pass(":DATE: :TIME:", kFullFaqPageNumber);
  // Exactly two readings are expected, one under each label. Were a label shown only after its
  // step's work, the time would be read under the label of the step before. The order of the two
  // is left open.
  EXPECT_THAT(labelsAtWork, UnorderedElementsAre("Processing Full FAQ placeholders: Time ",
                                                 "Processing Full FAQ placeholders: Date "));
}

}  // namespace
}  // namespace tavrik
