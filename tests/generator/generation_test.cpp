/*
 * Runs MakeTemplateFAQ on small sites in a temporary project and compares whole pages, messages,
 * settings and progress labels. A run checks the templates and their markers first, then writes
 * the answer pages, the main page, the full FAQ and the optional lists. Tests therefore often
 * plant an old page beforehand, to see how far a stopped run got. The helpers at the top build the
 * lines that the default templates have in common, and the fixture supplies the question list and
 * answer files.
 */
#include "generator/generation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "core/files.h"
#include "site_fixture.h"

namespace tavrik {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::Entries;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::SiteTest;

// These lines run up to and including "</head>", so whatever a caller adds next belongs to the
// body.
std::vector<std::string> Style() {
  return {"<style type=\"text/css\">",
          "<!--",
          "H1 {color:black}",
          "H2 {}",
          "H3 {}",
          "H4 {}",
          "H5 {}",
          "H6 {}",
          "-->",
          "</style>",
          "</head>"};
}

// The generator line, the keywords and the title differ between pages. The description is fixed to
// the text that MakeSmallFaq writes, so a page compared with these lines needs that setup.
std::vector<std::string> Head(const char* generator, const std::string& keywords,
                              const std::string& title) {
  std::vector<std::string> l = {"<html>",
                                "<head>",
                                "<meta charset=\"utf-8\">",
                                generator,
                                "<meta name=\"MSSmartTagsPreventParsing\" content=\"TRUE\">",
                                "<meta name=\"description\" content=\"All about testing\">",
                                "<meta name=\"keywords\" content=\"" + keywords + "\">",
                                "<title>" + title + "</title>"};
  for (const std::string& s : Style()) l.push_back(s);
  return l;
}

// The first list is taken by value and handed back, so calls can be nested to put a page together
// from head, body and foot.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// At either end of the question list the missing neighbour is index.html.
std::vector<std::string> AnswerFoot(const std::string& previous, const std::string& next) {
  return {"<hr>",
          "<table align=\"center\" width=\"90%\">",
          "<tr>",
          "<td align=\"center\" width =\"20%\"><a href=\"" + previous + "\">Previous</a></td>",
          "<td align=\"center\" width =\"60%\"><a href=\"index.html#ListOfLinks\">Back to Your "
          "FAQ Page Title</a></td>",
          "<td align=\"center\" width =\"20%\"><a href=\"" + next + "\">Next</a></td>",
          "</tr>",
          "</table>",
          "</body>",
          "</html>"};
}

// On the single page the side links lead to "#TOP" instead of neighbouring pages, and the block
// ends with a rule because more answers may follow.
std::vector<std::string> FullFaqAnswerFoot() {
  return {"<hr>",
          "<table align=\"center\" width=\"90%\">",
          "<tr>",
          "<td align=\"center\" width =\"20%\"><a href=\"#TOP\">Back to top</a></td>",
          "<td align=\"center\" width =\"60%\"><a href=\"index.html#ListOfLinks\">Back to Your "
          "FAQ Page Title</a></td>",
          "<td align=\"center\" width =\"20%\"><a href=\"#TOP\">Back to top</a></td>",
          "</tr>",
          "</table>",
          "<hr>"};
}

class GenerationTest : public SiteTest {
 protected:
  // A heading, two questions with a held one between them, and the
  // full-FAQ link.
  void MakeSmallFaq() {
    // Other tests select by these positions: 0 is the heading and 1 the first question.
    SetEntries({{"Getting started", "@Level 1 Heading"},
                {"Where do I start?", "FAQ00001"},
                {"*Held question", "FAQ00002"},
                {"How do I upload?|Sub", "FAQ00003"},
                {"The whole FAQ on one page", "@MAKEFULLFAQ"}});
    // Two lines in one paragraph show that the single line break turns into "<br>".
    WriteFaq("FAQ00001.TXT", "Click Question to add one.\r\nThen click Create.\r\n");
    WriteFaq("FAQ00002.TXT", "Not ready.\r\n");
    // The placeholder in the answer is filled by the page pass, the blank line starts a new
    // paragraph, and the lines with list markup get no paragraph tags.
    WriteFaq("FAQ00003.TXT",
             "Use :TITLE: to upload.\r\n\r\n<ul>\r\n<li>Check the folder</li>\r\n</ul>\r\n");
    // This file replaces the general keywords on the third question's page alone.
    WriteFaq("FAQ00003.KEY", "upload, ftp\r\n");
    // The leading blanks must be gone from the pages, which show "faq, test".
    WriteFaq("METAKEYS.TXT", "  faq, test\r\n");
    WriteFaq("METADESC.TXT", "All about testing\r\n");
  }
  bool Generate(GenerationScope scope = GenerationScope::WholeSite) {
    return MakeTemplateFAQ(*app, ViewPrompt::ShowAtOnce, scope);
  }
};

TEST_F(GenerationTest, DefaultTemplatesGiveTheseThreePages) {
  MakeSmallFaq();
  // The page of a held question has to disappear, so an old one is planted here; without it the
  // check for its absence would pass by itself.
  root.Write("faq/HTML/FAQ00002.htm", "an old page of the held question");
  ASSERT_TRUE(Generate());
  EXPECT_THAT(host.Messages(), IsEmpty());

  std::vector<std::string> main = Concat(
      Head(testing::kMainGenerator, "faq, test", "Your FAQ Page Title"),
      {"<body background=\"\"><font face=\"Arial\"size=\"3\">",
       "<h1 align=\"center\">Your Main FAQ Page Heading</h1><br>", "<A NAME=\"ListOfLinks\"></A>",
       "", "<a name=\"Getting started\"></a><h1>Getting started</h1>",
       "<A HREF=\"FAQ00001.htm\">Where do I start?</A>", "<BR>", "",
       "<A HREF=\"FAQ00003.htm\">How do I upload?</A>", "<BR>",
       "<p><a href=\"FULLFAQ.htm\">The whole FAQ on one page</a></p>", "", "<hr>",
       "<center><a href=\"http://www.example.com/\">Visit my home page</a></center>", "</body>",
       "</html>"});
  EXPECT_THAT(PageLines("index.html"), ElementsAreArray(main));

  // The first question has no question before it, so its previous link is the index, and its next
  // link passes over the held question to FAQ00003.
  std::vector<std::string> first =
      Concat(Concat(Head(testing::kAnswerGenerator, "faq, test", "Where do I start?"),
                    {"<body background=\"\"><font face=\"Arial\" size=\"3\">",
                     "<h2 align=\"center\">Where do I start?</h2>", "<hr>",
                     "<p>Click Question to add one.<br>", "Then click Create.</p>", ""}),
             AnswerFoot("index.html", "FAQ00003.htm"));
  EXPECT_THAT(PageLines("FAQ00001.htm"), ElementsAreArray(first));

  // Its own keywords, the title from the answer text, and the held
  // question skipped by the previous link.
  std::vector<std::string> third =
      Concat(Concat(Head(testing::kAnswerGenerator, "upload, ftp", "How do I upload?"),
                    {"<body background=\"\"><font face=\"Arial\" size=\"3\">",
                     "<h2 align=\"center\">How do I upload?</h2>", "<hr>",
                     "<p>Use Your FAQ Page Title to upload.</p>", "<p></p>", "", "<ul>",
                     "<li>Check the folder</li>", "</ul>", ""}),
             AnswerFoot("FAQ00001.htm", "index.html"));
  EXPECT_THAT(PageLines("FAQ00003.htm"), ElementsAreArray(third));
  EXPECT_FALSE(HasPage("FAQ00002.htm"));

  std::vector<std::string> full = Head(testing::kMainGenerator, "faq, test", "Your FAQ Page Title");
  full = Concat(
      full,
      {"<body background=\"\"><font face=\"Arial\" size=\"3\">", "<A NAME=\"TOP\"></A>", "<UL>", "",
       "<h1>Getting started</h1>", "<LI><A HREF=\"#Where do I start?\">Where do I start?</A></LI>",
       "", "<LI><A HREF=\"#How do I upload?|Sub\">How do I upload?|Sub</A></LI>", "", "", "</UL>",
       "<HR>", "", "", "<A NAME=\"Where do I start?\"></A>", "Where do I start?<br>",
       "<p>Click Question to add one.<br>", "Then click Create.</p>", "</p>"});
  full = Concat(full, FullFaqAnswerFoot());
  full = Concat(full, {"", "<A NAME=\"How do I upload?|Sub\"></A>", "How do I upload?|Sub<br>",
                       "<p>Use Your FAQ Page Title to upload.</p>", "<p></p>", "", "<ul>",
                       "<li>Check the folder</li>", "</ul>", "</p>"});
  full = Concat(full, FullFaqAnswerFoot());
  full = Concat(full, {"", "", "</body>", "</html>"});
  EXPECT_THAT(PageLines("FULLFAQ.htm"), ElementsAreArray(full));

  // A complete run clears the flag for outdated pages and stores the time of the run, which later
  // decides which answers count as new.
  EXPECT_EQ(Setting("App", "OldHTML"), "0");
  EXPECT_EQ(Setting("App", "LastDate"), "12/22/2026 1:19:21 PM");
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument), ElementsAre(app->Context.IndexPath));
}

TEST_F(GenerationTest, ShowsItsStepsAndGivesTheWindowsBack) {
  MakeSmallFaq();
  // The find window starts visible but disabled. Mixed values tell a true restore from simply
  // switching everything on.
  app->headlessView.findVisible = true;
  app->headlessView.findEnabled = false;
  ASSERT_TRUE(Generate());
  // The labels count the held question as well, which is why the second page written is number 3.
  // Item number 5 is the full-FAQ request, the last of the five entries.
  const std::vector<std::string> labels = host.Texts(HostCall::Kind::Progress);
  for (const char* label :
       {"Checking files", "Reading templates", "Reading questions",
        "Creating answer page 1 (FAQ00001.htm)", "Creating answer page 3 (FAQ00003.htm)",
        "Done, writing main page", "Checking files for Full FAQ",
        "Creating Full FAQ, item number: 5", "Writing Full FAQ temp file",
        "Processing Full FAQ temp file (may take a while)",
        "Processing Full FAQ placeholders: UserPlaceholders "}) {
    EXPECT_THAT(labels, Contains(label));
  }
  EXPECT_THAT(labels, Not(Contains("Making link lists")));
  EXPECT_TRUE(app->headlessView.mainVisible);
  EXPECT_TRUE(app->headlessView.mainEnabled);
  EXPECT_TRUE(app->headlessView.findVisible);
  EXPECT_FALSE(app->headlessView.findEnabled);
  EXPECT_FALSE(host.busy);
}

// The second run finds every page already there with the same content, and must neither fail nor
// change a byte.
TEST_F(GenerationTest, WritesTheSameSiteWhenThePagesAreThereAlready) {
  MakeSmallFaq();
  ASSERT_TRUE(Generate());
  const std::string index = Page("index.html");
  const std::string third = Page("FAQ00003.htm");
  const std::string page = project + "HTML/FAQ00003.htm";
  // A read-only page must not stop the run, and it is writable afterwards.
  chmod(page.c_str(), 0444);
  // A page older than its answer is up to date again after the run, also
  // when its text comes out the same.
  testing::SetModifiedAgo(project + "HTML/FAQ00001.htm", 100);
  // The page is now 100 units old and its answer 50, so the page counts as outdated. If a page
  // with equal text kept its old time, it would look outdated after every run.
  testing::SetModifiedAgo(project + "FAQ/FAQ00001.TXT", 50);
  ASSERT_TRUE(Generate());
  EXPECT_EQ(Page("index.html"), index);
  EXPECT_EQ(Page("FAQ00003.htm"), third);
  EXPECT_EQ(access(page.c_str(), W_OK), 0);
  EXPECT_EQ(CompareModified(project + "HTML/FAQ00001.htm", project + "FAQ/FAQ00001.TXT"), 1);
  EXPECT_THAT(host.Messages(), IsEmpty());
}

TEST_F(GenerationTest, DiagnosticsModeLogsEachStep) {
  MakeSmallFaq();
  // This list replaces the one from MakeSmallFaq, whose files stay in place. The inserted file is
  // not written, yet its step is still logged.
  SetEntries({{"One", "FAQ00001"}, {"in-faq.txt", "@INSERT"}});
  app->Context.DebugMode = true;
  ASSERT_TRUE(Generate());
  const std::string faq = project + "FAQ/";
  const std::string html = project + "HTML/";
  std::vector<std::string> logged;
  for (const std::string& line : SplitLines(root.Read("faq/Tavrik.LOG"))) {
    // The comparison takes what follows the first ": " of a log line, so a later one, as in
    // "MakeTemplateFAQ: main template", is kept.
    logged.push_back(line.substr(line.find(": ") + 2));
  }
  EXPECT_THAT(
      logged,
      ElementsAre("MakeTemplateFAQ: main template is " + faq + "Main.tpl",
                  "MakeTemplateFAQ: answer template is " + faq + "Answer.tpl",
                  "MakeTemplateFAQ: fullfaq template is " + faq + "FullFAQ.tpl",
                  "MakeTemplateFAQ reading templates", "MakeTemplateFAQ proceessing inserts",
                  "MakeTemplateFAQ deleting old index file",
                  "MakeTemplateFAQ checking for TOC request",
                  "MakeTemplateFAQ checking START/END tags",
                  "MakeTemplateFAQ reading questions from " + faq + "Tavrik.TXT",
                  "MakeTemplateFAQ proceessing FAQ in " + faq + "FAQ00001.TXT",
                  "MakeTemplateFAQ deleting old html file " + html + "FAQ00001.htm",
                  "MakeTemplateFAQ processing " + faq + "FAQ00001.TXT",
                  "MakeTemplateFAQ writing new " + html + "FAQ00001.htm",
                  "MakeTemplateFAQ proceessing inserted file " + faq + "in-faq.txt"));
}

// Markers and placeholders are matched in any letter case. The entry block also gets a line break
// on each side, which together with those of the template makes the empty lines around "[One]".
TEST_F(GenerationTest, LowerCaseMarkersAndPlaceholdersWorkAsUpperCase) {
  WriteFaq("MAIN.TPL", "<title>:Title:</title>\r\n<start>[:qUeStIoN:]<End>\r\nend\r\n");
  SetEntries({{"One", "FAQ00001"}});
  WriteFaq("FAQ00001.TXT", "x\r\n");
  ASSERT_TRUE(Generate());
  EXPECT_EQ(Page("index.html"), "<title>Your FAQ Page Title</title>\r\n\r\n[One]\r\n\r\nend\r\n");
}

// Each case spoils one setting and expects a single message with the path, the key and the reason.
// An unset name shows the FAQ folder itself, and /dev/null exists but is not a regular file.
TEST_F(GenerationTest, MissingTemplatesStopBeforeAnythingIsWritten) {
  const std::string faq = project + "FAQ/";
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    std::string path;
    const char* why;  // the line that names the key and the reason
  } cases[] = {
      {"Templates", "Main", "", faq, "[Templates] Main: not set"},
      {"Templates", "Main", "Nowhere.tpl", faq + "Nowhere.tpl",
       "[Templates] Main: No such file or directory"},
      {"Templates", "Answer", "Nowhere.tpl", faq + "Nowhere.tpl",
       "[Templates] Answer: No such file or directory"},
      {"Templates", "FullFAQ", "Gone.tpl", faq + "Gone.tpl",
       "[Templates] FullFAQ: No such file or directory"},
      // An absolute name is shown as it stands.
      {"Templates", "Main", "/dev/null", "/dev/null", "[Templates] Main: not a regular file"},
  };
  SetEntries({{"One", "FAQ00001"}});
  WriteFaq("FAQ00001.TXT", "x\r\n");
  // This old page must survive each case, which shows that the templates are checked before the
  // first write.
  root.Write("faq/HTML/index.html", "old");
  for (const Case& c : cases) {
    // The setting is put back at the end of the round, so each case has a single thing wrong.
    const std::string saved = Setting(c.section, c.key);
    Set(c.section, c.key, c.value);
    host.Clear();
    EXPECT_FALSE(Generate());
    EXPECT_THAT(host.Messages(),
                ElementsAre("Can't locate file: \r\n" + c.path +
                            "\r\nPlease try again after ensuring that file is in correct "
                            "folder.\r\n" +
                            c.why));
    EXPECT_EQ(Page("index.html"), "old");
    EXPECT_TRUE(app->headlessView.mainVisible && app->headlessView.mainEnabled);
    Set(c.section, c.key, saved);
  }
}

// The markers are checked before any answer page is written, so neither the old index nor the
// answer pages may change when one is missing.
TEST_F(GenerationTest, MissingStartOrEndMarkerStopsAndKeepsTheOldPages) {
  SetEntries({{"One", "FAQ00001"}});
  WriteFaq("FAQ00001.TXT", "x\r\n");
  for (const char* marker : {"<START>", "<END>"}) {
    root.Write("faq/HTML/index.html", "old");
    std::string tpl = "head\r\n<START>entry<END>tail\r\n";
    // One marker is cut out of a complete template, which leaves "head", "entry" and "tail" in
    // place.
    tpl.erase(tpl.find(marker), std::string(marker).size());
    WriteFaq("MAIN.TPL", tpl);
    host.Clear();
    EXPECT_FALSE(Generate());
    EXPECT_THAT(host.Messages(), ElementsAre(std::string("Missing or incorrect ") + marker +
                                             " tag in " + project + "FAQ/Main.tpl"));
    EXPECT_EQ(Page("index.html"), "old");
    EXPECT_FALSE(HasPage("FAQ00001.htm"));
  }
  // In diagnostics mode the template is shown first.
  app->Context.DebugMode = true;
  host.Clear();
  EXPECT_FALSE(Generate());
  // The template is still the one from the last round, without "<END>". It is shown without its
  // final line break and comes before the usual message.
  EXPECT_THAT(host.Messages(),
              ElementsAre("head\r\n<START>entrytail",
                          "Missing or incorrect <END> tag in " + project + "FAQ/Main.tpl"));
}

// A marker that is present but too early passes the check for missing ones, so it gives error 5
// with the template and the pair named. An insert mark that is not closed is quoted up to the end
// of its line.
TEST_F(GenerationTest, MarkersOutOfOrderAreAnErrorReportNamingTheTemplate) {
  SetEntries({{"One", "FAQ00001"}});
  WriteFaq("FAQ00001.TXT", "x\r\n");
  struct Case {
    const char* main;
    const char* why;
  } cases[] = {
      {"<END>head<START>\r\n", "<END> comes before <START>"},
      {"<TOCEND>x<TOCSTART><START><END>\r\n", "<TOCEND> comes before <TOCSTART>"},
      {"<START><END><!--insert:head.txt<br>\r\nmore\r\n",
       "\"<!--insert:head.txt<br>\" has no closing \":INSERT-->\""},
  };
  for (const Case& c : cases) {
    WriteFaq("MAIN.TPL", c.main);
    host.Clear();
    EXPECT_FALSE(Generate());
    EXPECT_THAT(host.Messages(), ElementsAre("Error: 5 in: frmMAIN:MakeTemplateFAQ\r\n"
                                             "Invalid procedure call or argument\r\n" +
                                             project + "FAQ/Main.tpl: " + c.why));
    EXPECT_TRUE(app->headlessView.mainVisible && app->headlessView.mainEnabled);
    // The flag stays set after a failed run, so the pages still count as outdated.
    EXPECT_EQ(Setting("App", "OldHTML"), "1");
  }
}

TEST_F(GenerationTest, MissingOutputFolderIsAnErrorReportAndChangesNoSetting) {
  SetEntries({{"One", "FAQ00001"}});
  WriteFaq("FAQ00001.TXT", "x\r\n");
  app->Context.HtmlDir = project + "gone/";
  // The index path is kept apart from the folder, so both have to be moved to the folder that
  // doesn't exist.
  app->Context.IndexPath = app->Context.HtmlDir + "index.html";
  EXPECT_FALSE(Generate());
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_THAT(host.Messages()[0], HasSubstr("in: frmMAIN:MakeTemplateFAQ\r\n"));
  // A run that couldn't write must leave both settings alone: the flag still says that the pages
  // are old, and no date is stored.
  EXPECT_EQ(Setting("App", "OldHTML"), "1");
  EXPECT_EQ(Setting("App", "LastDate"), "");
}

TEST_F(GenerationTest, MissingQuestionListIsReportedTwice) {
  // The removal has to succeed, or the test would run with the list still in place.
  ASSERT_EQ(std::remove((project + "FAQ/Tavrik.TXT").c_str()), 0);
  EXPECT_FALSE(Generate());
  const std::string list = project + "FAQ/Tavrik.TXT";
  // Two steps each report the missing list in their own words, and the order of the two messages
  // is part of the check.
  EXPECT_THAT(host.Messages(), ElementsAre("Missing file: " + list +
                                               "\r\nCan't continue to create web pages "
                                               "without this file.",
                                           "Missing file: " + list +
                                               "\r\nTavrik can't create web pages without "
                                               "this file."));
}

// A missing answer is no failure: the run still returns true, and the main page lists the other
// two questions. The message shows the question up to the bar, so "Two|sub" is named as "Two".
TEST_F(GenerationTest, MissingAnswerFileLeavesTheQuestionOut) {
  SetEntries({{"One", "FAQ00001"}, {"Two|sub", "FAQ00002"}, {"Three", "FAQ00003"}});
  WriteFaq("FAQ00001.TXT", "1\r\n");
  WriteFaq("FAQ00003.TXT", "3\r\n");
  WriteFaq("MAIN.TPL", "<START>[:QUESTION:]<END>\r\n");
  ASSERT_TRUE(Generate());
  EXPECT_THAT(host.Messages(),
              ElementsAre("Missing file: " + project +
                          "FAQ/FAQ00002.TXT\r\nwhich contains the "
                          "answer to the Question:\r\nTwo\r\nOmitting this Question/Answer "
                          "from Main FAQ page"));
  EXPECT_EQ(Page("index.html"), "\r\n[One][Three]\r\n\r\n");
  // It still counts as a neighbour: the link names the page never written.
  EXPECT_THAT(Page("FAQ00001.htm"), HasSubstr("href=\"FAQ00002.htm\">Next"));
  EXPECT_FALSE(HasPage("FAQ00002.htm"));
}

TEST_F(GenerationTest, EmptyAndCommentLinesOfTheQuestionListAreSkipped) {
  WriteFaq("Tavrik.TXT", "; comment\r\n\r\nOne\r\n\r\nFAQ00001\r\n; trailing\r\nTwo\r\n\r\n");
  // The file was written past SetEntries, so the application's own list has to be loaded from it
  // again.
  QfileToList(*app);
  WriteFaq("FAQ00001.TXT", "1\r\n");
  WriteFaq("MAIN.TPL", "<START>[:QUESTION:]<END>\r\n");
  ASSERT_TRUE(Generate());
  // Once comments and empty lines are skipped, the lines pair up as question and reference. "Two"
  // has no reference line after it and therefore gives no entry.
  EXPECT_EQ(Page("index.html"), "\r\n[One]\r\n\r\n");
}

// The first file is in the FAQ folder and the second one outside it, so the second is found under
// its name as given. The line break at the end of the first file is dropped. The missing one
// leaves a comment in the page with the path in the FAQ folder, and the questions after it still
// follow.
TEST_F(GenerationTest, InsertEntriesTakeTheFileFromTheFaqFolderThenAsGiven) {
  SetEntries({{"in-faq.txt", "@INSERT"},
              {"here.txt", "@insert"},
              {"gone.txt", "@INSERT"},
              {"One", "FAQ00001"}});
  WriteFaq("in-faq.txt", "[from FAQ]\r\n");
  root.Write("faq/here.txt", "[from project]");
  WriteFaq("FAQ00001.TXT", "1\r\n");
  WriteFaq("MAIN.TPL", "<START>:QUESTION:<END>\r\n");
  ASSERT_TRUE(Generate());
  EXPECT_EQ(Page("index.html"), "\r\n[from FAQ][from project]\r\n<!-- Missing @INSERT file: " +
                                    project + "FAQ/gone.txt -->\r\nOne\r\n\r\n");
}

TEST_F(GenerationTest, UnsafeReferenceLinesAreSkippedWithoutTouchingAnyFile) {
  // Seen from the FAQ and HTML folders, "../../outside" leads to exactly these two files, so a
  // page written, deleted or read through that name would show up here.
  root.Write("outside.TXT", "secret\r\n");
  root.Write("outside.htm", "keep me");
  SetEntries({{"One", "FAQ00001"},
              {"Escape", "../../outside"},
              {"*Held escape", "../../outside"},
              {"Dots", ".."},
              {"Two", "FAQ00002"}});
  WriteFaq("FAQ00001.TXT", "1\r\n");
  WriteFaq("FAQ00002.TXT", "2\r\n");
  WriteFaq("MAIN.TPL", "<START>[:QUESTION:]<END>:TOTALPAGES:\r\n");
  ASSERT_TRUE(Generate());
  EXPECT_THAT(host.Messages(),
              ElementsAre("Skipping entry with unsafe answer file name: ../../outside",
                          "Skipping entry with unsafe answer file name: ../../outside",
                          "Skipping entry with unsafe answer file name: .."));
  // The skipped entries count neither as pages nor as neighbours: the total is 2 and the two real
  // questions link to each other. A question whose answer file is missing does stay a neighbour.
  EXPECT_EQ(Page("index.html"), "\r\n[One][Two]\r\n2\r\n");
  EXPECT_EQ(root.Read("outside.htm"), "keep me");
  EXPECT_THAT(Page("FAQ00001.htm"), HasSubstr("href=\"FAQ00002.htm\">Next"));
  EXPECT_THAT(Page("FAQ00002.htm"), HasSubstr("href=\"FAQ00001.htm\">Previous"));
}

// In this mode the rest of the site stays as it was, so the flag and the date of the last run must
// not change; otherwise the outdated pages would pass for new ones.
TEST_F(GenerationTest, OnlyCurrentWritesTheMainPageAndTheSelectedPageAndKeepsTheFlag) {
  MakeSmallFaq();
  Set("App", "LastDate", "1/2/2026 3:04:05 AM");
  // The old text of an unselected page shows that it is neither rewritten nor deleted.
  root.Write("faq/HTML/FAQ00003.htm", "old third");
  app->ListIndex = 1;  // "Where do I start?"
  ASSERT_TRUE(Generate(GenerationScope::OnlyCurrent));
  EXPECT_TRUE(HasPage("index.html"));
  EXPECT_TRUE(HasPage("FAQ00001.htm"));
  EXPECT_EQ(Page("FAQ00003.htm"), "old third");
  EXPECT_FALSE(HasPage("FULLFAQ.htm"));
  EXPECT_EQ(Setting("App", "OldHTML"), "1");
  EXPECT_EQ(Setting("App", "LastDate"), "1/2/2026 3:04:05 AM");
  // The page shown at the end is the selected answer, not the index as after a whole run.
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument), ElementsAre(project + "HTML/FAQ00001.htm"));

  // With a heading selected only the main page is written, and shown.
  ASSERT_EQ(std::remove((project + "HTML/FAQ00001.htm").c_str()), 0);
  host.Clear();
  app->ListIndex = 0;
  ASSERT_TRUE(Generate(GenerationScope::OnlyCurrent));
  EXPECT_FALSE(HasPage("FAQ00001.htm"));
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument), ElementsAre(app->Context.IndexPath));
}

// The block between the two markers is repeated for each heading, and inserts, questions and the
// full-FAQ link don't count. In the anchor the blank becomes "_", as it does in the name of the
// heading itself, so the link meets its target, while the visible text keeps the blank.
TEST_F(GenerationTest, TableOfContentsListsTheHeadingsInTheHeadPart) {
  WriteFaq("MAIN.TPL",
           "<ul><TOCSTART><li><a href=\"#:toc_heading:\">:toc_heading:</a><TOCEND></ul>\r\n"
           "<START>:QUESTION:<END>\r\n");
  Set("App", "SpaceReplace", "_");
  SetEntries({{"First part", "@Level 1 Heading"},
              {"One", "FAQ00001"},
              {"Second part", "@Level 2 Heading"},
              {"file.txt", "@INSERT"},
              {"link", "@MAKEFULLFAQ"}});
  WriteFaq("FAQ00001.TXT", "1\r\n");
  WriteFaq("file.txt", "");
  // Without this template the run ends with false, but the main page is finished by then and can
  // still be compared.
  Set("Templates", "FullFAQ", "");
  EXPECT_FALSE(Generate());
  EXPECT_EQ(Page("index.html"),
            "<ul><li><a href=\"#First_part\">First part</a><li><a href=\"#Second_part\">Second "
            "part</a></ul>\r\n\r\n"
            "<a name=\"First_part\"></a><h1>First part</h1>One"
            "<a name=\"Second_part\"></a><h2>Second part</h2>"
            "<p><a href=\"FULLFAQ.htm\">link</a></p>\r\n\r\n");
  EXPECT_THAT(host.Messages(),
              ElementsAre("Missing or incorrect <STARTFFQ> tag in " + project + "FAQ/"));

  // No headings: an empty table. A block after "<START>" is not looked for.
  SetEntries({{"One", "FAQ00001"}});
  // The new list has no full-FAQ request, so the empty template setting no longer matters and the
  // run succeeds.
  ASSERT_TRUE(Generate());
  EXPECT_EQ(Page("index.html"), "<ul></ul>\r\n\r\nOne\r\n\r\n");
  WriteFaq("MAIN.TPL", "<START>:QUESTION:<END><TOCSTART>x<TOCEND>\r\n");
  ASSERT_TRUE(Generate());
  EXPECT_EQ(Page("index.html"), "\r\nOne\r\n:TOC_BODY:\r\n");
}

// Both lists are switched on throughout the first two runs, so the scope of the run alone decides
// whether they appear.
TEST_F(GenerationTest, ListFilesAreWrittenOnlyWhenAskedFor) {
  SetEntries({{"Part", "@Level 1 Heading"}, {"One", "FAQ00001"}, {"*Held", "FAQ00002"}});
  WriteFaq("FAQ00001.TXT", "1\r\n");
  Set("App", "MakeFAQList", "1");
  Set("App", "MakeLinkList", "1");
  // Only-current mode rewrites the main page alone.
  app->ListIndex = 1;
  ASSERT_TRUE(Generate(GenerationScope::OnlyCurrent));
  EXPECT_FALSE(HasPage("FAQList.htm"));
  EXPECT_FALSE(HasPage("linklist.htm"));

  ASSERT_TRUE(Generate());
  EXPECT_THAT(host.Texts(HostCall::Kind::Progress), Contains("Making link lists"));
  EXPECT_TRUE(HasPage("linklist.htm"));
  EXPECT_TRUE(HasPage("linklist.txt"));
  // The list names the held question too, with its star and a page name, although no such page is
  // written.
  EXPECT_EQ(Page("FAQList.htm"),
            testing::CrLfLines({"<html>", "<head>", "</head>", "<body>", "", "<pre>",
                                "Answer file\tQuestion", "===========\t========", "<b>Part</b>",
                                "FAQ00001.htm\tOne", "FAQ00002.htm\t*Held", "</pre>", "</body>",
                                "</html>"}));
  // The file from the run before is still there, so its absence afterwards means that the run
  // deletes a list no longer asked for.
  Set("App", "MakeFAQList", "");
  ASSERT_TRUE(Generate());
  EXPECT_FALSE(HasPage("FAQList.htm"));
}

// A long list checks that no entry is lost beyond a round number such as 1000. The heading comes
// last to show that the main page also reaches the end of the list; it doesn't count as a page, so
// the total stays 1100.
TEST_F(GenerationTest, EveryEntryOfALongFaqGetsItsPage) {
  Entries entries;
  for (int i = 1; i <= 1100; ++i) {
    // Adding 10000 keeps the number at five digits, from FAQ10001 to FAQ11100.
    const std::string ref = "FAQ" + std::to_string(10000 + i);
    entries.push_back({"Q" + std::to_string(i), ref});
    WriteFaq(ref + ".TXT", "a\r\n");
  }
  entries.push_back({"After", "@Level 1 Heading"});
  SetEntries(entries);
  WriteFaq("MAIN.TPL", "<START><END>:TOTALPAGES:\r\n");
  ASSERT_TRUE(Generate());
  EXPECT_TRUE(HasPage("FAQ11100.htm"));
  EXPECT_EQ(Page("index.html"), "\r\n<a name=\"After\"></a><h1>After</h1>\r\n1100\r\n");
}

// Replacing until no placeholder is left would never end here, because each value brings its own
// placeholder back. The subquestion is likewise put in once, and the page pass leaves it as it is.
TEST_F(GenerationTest, AQuestionHoldingItsOwnPlaceholderEndsNormally) {
  SetEntries({{"What is :QUESTION:?|:SUBQUESTION:", "FAQ00001"}});
  WriteFaq("FAQ00001.TXT", "x\r\n");
  WriteFaq("ANSWER.TPL", "<h2>:QUESTION:</h2>[:SUBQUESTION:]\r\n");
  ASSERT_TRUE(Generate());
  // Entry substitution puts the question in once; the page pass then finds
  // ":QUESTION:" in the page and puts the question in once more.
  EXPECT_EQ(Page("FAQ00001.htm"),
            "<h2>What is What is :QUESTION:?"
            "?</h2>[:SUBQUESTION:]\r\n");
}

// The list says FAQ00001 while the files on disk are spelled otherwise, which matters on file
// systems that tell letter case apart. The page takes its name from the list and not from the file
// found.
TEST_F(GenerationTest, AnswerAndKeywordFilesAreFoundWhateverTheirLetterCase) {
  SetEntries({{"One", "FAQ00001"}});
  WriteFaq("faq00001.txt", "lower case\r\n");
  WriteFaq("Faq00001.key", "own words");
  WriteFaq("ANSWER.TPL", ":ANSWER::METAKEYWORDS:\r\n");
  ASSERT_TRUE(Generate());
  EXPECT_THAT(host.Messages(), IsEmpty());
  EXPECT_EQ(Page("FAQ00001.htm"), "<p>lower case</p>\r\nown words\r\n");
}

// Deleting has to work whatever state the page is in, since a run may meet read-only pages or none
// at all.
TEST_F(GenerationTest, DeleteOutputFileRemovesReadOnlyFilesAndAcceptsMissingOnes) {
  const std::string page = root.Write("faq/HTML/page.htm", "x");
  chmod(page.c_str(), 0444);
  OutputFolder folder(app->Context.HtmlDir);
  DeleteOutputFile(folder, "page.htm");
  EXPECT_FALSE(HasPage("page.htm"));
  // The second call finds nothing to delete and must return normally; an exception here would fail
  // the test.
  DeleteOutputFile(folder, "page.htm");
}

}  // namespace
}  // namespace tavrik
