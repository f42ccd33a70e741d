/*
 * Checks the status report, a text file in the FAQ folder that lists each entry with its answer
 * date and HTML status under a summary. The fixture lays out a project whose file times are set by
 * calendar day, because the report compares those times and prints them as dates. A test adds
 * entries, answers and pages, calls WriteStatusReport, and compares the whole file byte for byte.
 * It also checks the host's record, since a finished report is opened in the text editor and a
 * failed one is not.
 */
#include "content/status_report.h"

#include <cstdio>
#include <ctime>
#include <string>

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;
using testing::SetModifiedAgo;
using testing::WriteBytes;

// Seconds from noon of a local calendar day until now.
int SecondsSince(int year, int month, int day) {
  // Noon leaves a margin, so an hour's shift in daylight saving cannot move the file onto a
  // neighbouring day and change the printed date.
  std::tm t{};
  // A std::tm counts years from 1900 and months from 0, so 5 March 2024 is stored as 124, 2, 5.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  // A negative value makes mktime work out for itself whether daylight saving applied on that day.
  t.tm_isdst = -1;
  return static_cast<int>(std::time(nullptr) - std::mktime(&t));
}

// The fixed block between the summary and the entry rows. It is compared exactly, including the
// spaces around N/A and the doubled tabs.
constexpr const char* kKey =
    "Key to HTML values:\r\n"
    "\tHeld\tThe entry is on hold; no HTML will be generated\r\n"
    "\t N/A \tHeading or other non-question entry\r\n"
    "\tNONE\tNo HTML has been generated yet from this entry\r\n"
    "\tREDO\tEntry has been edited since HTML was last generated - HTML is out of date\r\n"
    "\tOK\tHTML is up to date\r\n"
    "\r\n"
    "Answer file\tEdited\t\tHTML\tQuestion\r\n"
    "===========\t======\t\t====\t========\r\n";

class StatusReportTest : public AppTest {
 protected:
  void SetUp() override {
    folder = MakeProject("p", "[Templates]\r\nMain=Main.tpl\r\nAnswer=Answer.tpl\r\n");
    UseProject(folder);
    // The main page is the yardstick for the templates. It dates from August and they from
    // January, so both count as unchanged until a test makes one newer.
    Write("HTML/index.html", SecondsSince(2024, 8, 1));
    Write("FAQ/Main.tpl", SecondsSince(2024, 1, 1));
    Write("FAQ/Answer.tpl", SecondsSince(2024, 1, 1));
  }
  void Write(const std::string& relative, int secondsAgo) {
    // Writing gives the file the present time, so the age has to be set afterwards.
    WriteBytes(folder + relative, "x\r\n");
    SetModifiedAgo(folder + relative, secondsAgo);
  }
  // A question whose answer was last edited on the given day.
  void Question(const std::string& text, const std::string& ref, int y, int m, int d) {
    // The entry goes straight into the app's list, without a list file being loaded, so the list
    // and the answer on disk must be kept in step here.
    app->List.push_back({text, ref});
    Write("FAQ/" + ref + ".TXT", SecondsSince(y, m, d));
  }
  // Works on the disk alone. Without a call to it a question has no page, which the report shows
  // as NONE.
  void Page(const std::string& ref, int y, int m, int d) {
    Write("HTML/" + ref + ".HTM", SecondsSince(y, m, d));
  }
  std::string Report() const { return ReadBytes(folder + "FAQ/Q-REPORT.TXT"); }
  // The part of the error text shared by the tests in which a file is missing; they add a line
  // with the path and the system's reason.
  std::string errorBox() const {
    return "Error: 53 in: frmMain:CmdAddQ_MouseDown\r\nFile not found";
  }
  std::string folder;
};

TEST_F(StatusReportTest, ListsEveryEntryWithItsStatusAndCountsThem) {
  app->List.push_back({"Getting started", "@Level 1 Heading"});
  Question("Page is current", "FAQ00001", 2024, 3, 5);
  Page("FAQ00001", 2024, 3, 6);
  Question("*On hold", "FAQ00002", 2024, 12, 31);
  // The page is newer than its answer and would be OK, but the asterisk decides first and the row
  // says held.
  Page("FAQ00002", 2025, 1, 1);
  Question("Edited since", "FAQ00003", 2024, 7, 4);
  // The page is from 1 July and the answer from 4 July, so this is the one entry counted as
  // needing its HTML created again.
  Page("FAQ00003", 2024, 7, 1);
  Question("Never made | with a sub-question", "FAQ00004", 2024, 10, 10);
  app->List.push_back({"The whole FAQ", "@MAKEFULLFAQ"});
  // Sixty seconds ago is far later than the main page of 2024, so this template alone is reported
  // as changed.
  Write("FAQ/Answer.tpl", 60);  // newer than the main page

  EXPECT_TRUE(WriteStatusReport(*app));
  // The sums follow from the six entries: 1 held and 3 released make 4 questions, and the 2
  // entries with @ references count as headings. Each @ entry shows N/A in place of a date and
  // again as its status.
  EXPECT_EQ(Report(), std::string("Main Template:\t\tUnchanged\r\n"
                                  "Answer Template:\t\tChanged since you last created HTML\r\n"
                                  " *** Please CREATE HTML for entire FAQ *** \r\n"
                                  "\r\n"
                                  "Summary:\r\n"
                                  "1\tHeld questions\r\n"
                                  "3\tReleased questions\r\n"
                                  "4\tTotal questions\r\n"
                                  "\r\n"
                                  "1\tQuestions whose HTML needs to be re-created\r\n"
                                  "1\tQuestions for which HTML has never been generated\r\n"
                                  "\r\n"
                                  "2\tHeadings, subheadings, etc.\r\n"
                                  "\r\n") +
                          kKey +
                          "@Level 1 Heading\tN/A\t\tN/A\tGetting started\r\n"
                          "FAQ00001.TXT\t3/5/2024\t\tOK\tPage is current\r\n"
                          "FAQ00002.TXT\t12/31/2024\t\theld\t*On hold\r\n"
                          "FAQ00003.TXT\t7/4/2024\t\tREDO\tEdited since\r\n"
                          "FAQ00004.TXT\t10/10/2024\t\tNONE\tNever made | with a sub-question\r\n"
                          "@MAKEFULLFAQ\tN/A\t\tN/A\tThe whole FAQ\r\n");
  EXPECT_THAT(host.Texts(HostCall::Kind::TextEditor), ElementsAre(folder + "FAQ/Q-REPORT.TXT"));
  EXPECT_THAT(host.Boxes(), IsEmpty());
}

TEST_F(StatusReportTest, TemplateLinesTellWhichTemplateIsNewerThanTheMainPage) {
  // The remaining pairing, with just the answer template newer, is covered by the test above. One
  // changed template is enough to bring up the advice line, and two do not repeat it.
  struct Case {
    bool mainNewer;
    bool answerNewer;
    const char* lines;
  } cases[] = {
      {false, false, "Main Template:\t\tUnchanged\r\nAnswer Template:\t\tUnchanged\r\n"},
      {true, false,
       "Main Template:\t\tChanged since you last created HTML\r\n"
       "Answer Template:\t\tUnchanged\r\n"
       " *** Please CREATE HTML for entire FAQ *** \r\n"},
      {true, true,
       "Main Template:\t\tChanged since you last created HTML\r\n"
       "Answer Template:\t\tChanged since you last created HTML\r\n"
       " *** Please CREATE HTML for entire FAQ *** \r\n"},
  };
  for (const Case& c : cases) {
    // Both templates are dated anew in each round, so nothing carries over from the row before.
    Write("FAQ/Main.tpl", c.mainNewer ? 60 : SecondsSince(2024, 1, 1));
    Write("FAQ/Answer.tpl", c.answerNewer ? 60 : SecondsSince(2024, 1, 1));
    ASSERT_TRUE(WriteStatusReport(*app));
    // The list is empty here, so the counts are printed as zeros rather than left out, and nothing
    // follows the key.
    EXPECT_EQ(Report(), std::string(c.lines) +
                            "\r\nSummary:\r\n0\tHeld questions\r\n0\tReleased questions\r\n"
                            "0\tTotal questions\r\n\r\n"
                            "0\tQuestions whose HTML needs to be re-created\r\n"
                            "0\tQuestions for which HTML has never been generated\r\n\r\n"
                            "0\tHeadings, subheadings, etc.\r\n\r\n" +
                            kKey);
  }
}

TEST_F(StatusReportTest, AMissingAnswerFileStopsTheReportWhereItIs) {
  app->List.push_back({"Getting started", "@Level 1 Heading"});
  Question("Page is current", "FAQ00001", 2024, 3, 5);
  // Added to the list directly, without the helper, so that it has no answer file.
  app->List.push_back({"Lost its answer", "FAQ00009"});
  Question("Never reached", "FAQ00004", 2024, 10, 10);

  EXPECT_FALSE(WriteStatusReport(*app));
  EXPECT_THAT(host.Messages(), ElementsAre(errorBox() + "\r\n" + folder +
                                           "FAQ/FAQ00009.TXT: No such file or directory"));
  // The rows written before the failure stay in the file. There are no template lines and no
  // summary above the key, so those can come only after all entries have been read. The last
  // question is missing because the loop stopped ahead of it.
  EXPECT_EQ(Report(), std::string(kKey) +
                          "@Level 1 Heading\tN/A\t\tN/A\tGetting started\r\n"
                          "FAQ00001.TXT\t3/5/2024\t\tNONE\tPage is current\r\n");
  // A broken-off report is not opened in the editor.
  EXPECT_THAT(host.Texts(HostCall::Kind::TextEditor), IsEmpty());
}

// Without a main page no HTML has been created yet: every template counts
// as changed since, and the report says to create the whole site.
TEST_F(StatusReportTest, WithoutAMainPageTheWholeSiteIsDue) {
  Question("*Held, answer present", "FAQ00001", 2024, 3, 5);
  Question("Never made", "FAQ00002", 2024, 3, 5);
  // SetUp created the main page, so it is removed again here. Both templates still date from
  // January and would otherwise be unchanged.
  std::remove((folder + "HTML/index.html").c_str());

  EXPECT_TRUE(WriteStatusReport(*app));
  EXPECT_THAT(host.Boxes(), IsEmpty());
  // A missing main page is an ordinary state and not an error: the report is finished and no box
  // appears. The held question is left out of the count of those without HTML, which is therefore
  // 1 and not 2.
  EXPECT_EQ(Report(), std::string("Main Template:\t\tChanged since you last created HTML\r\n"
                                  "Answer Template:\t\tChanged since you last created HTML\r\n"
                                  " *** Please CREATE HTML for entire FAQ *** \r\n"
                                  "\r\n"
                                  "Summary:\r\n"
                                  "1\tHeld questions\r\n"
                                  "1\tReleased questions\r\n"
                                  "2\tTotal questions\r\n"
                                  "\r\n"
                                  "0\tQuestions whose HTML needs to be re-created\r\n"
                                  "1\tQuestions for which HTML has never been generated\r\n"
                                  "\r\n"
                                  "0\tHeadings, subheadings, etc.\r\n"
                                  "\r\n") +
                          kKey +
                          "FAQ00001.TXT\t3/5/2024\t\theld\t*Held, answer present\r\n"
                          "FAQ00002.TXT\t3/5/2024\t\tNONE\tNever made\r\n");
}

TEST_F(StatusReportTest, AMissingTemplateStopsTheReportBeforeItsSummary) {
  Question("*Held, answer present", "FAQ00001", 2024, 3, 5);
  // Unlike the main page, a template must exist. The templates are looked at after the entries, so
  // the question's row is already written when the report stops.
  std::remove((folder + "FAQ/Main.tpl").c_str());

  EXPECT_FALSE(WriteStatusReport(*app));
  EXPECT_THAT(host.Messages(), ElementsAre(errorBox() + "\r\n" + folder +
                                           "FAQ/Main.tpl: No such file or directory"));
  EXPECT_EQ(Report(),
            std::string(kKey) + "FAQ00001.TXT\t3/5/2024\t\theld\t*Held, answer present\r\n");
}

// However its reference line spells it, an answer that is the report's own
// file is never replaced by the report.
TEST_F(StatusReportTest, AnAnswerFileNamedLikeTheReportIsRefused) {
  // These spellings differ in letter case or take a detour through folders, yet all lead to the
  // report's own file. Comparing the reference text alone would let some of them through.
  for (const char* ref : {"Q-REPORT", "q-Report", "../FAQ/Q-REPORT", "./q-report"}) {
    // The clash sits in the second entry and on a held question, so neither a harmless first entry
    // nor the hold may hide it.
    app->List = {{"Getting started", "@Level 1 Heading"}, {"*Reports", ref}};
    // Put back in each round, so that an answer overwritten in one round cannot affect the next.
    WriteBytes(folder + "FAQ/Q-REPORT.TXT", "An answer\r\n");
    // Messages from the round before would otherwise break the exact match below.
    host.calls.clear();

    EXPECT_FALSE(WriteStatusReport(*app)) << ref;
    EXPECT_THAT(
        host.Messages(),
        ElementsAre("The status report is written to " + folder +
                    "FAQ/Q-REPORT.TXT, which is the answer file of this entry:\r\n\r\n"
                    "*Reports\r\n" +
                    ref + "\r\n\r\nTavrik has left that answer alone and written no report."))
        << ref;
    // The answer must be intact, so the clash has to be found before the report file is opened for
    // writing.
    EXPECT_EQ(Report(), "An answer\r\n") << ref;
    EXPECT_THAT(host.Texts(HostCall::Kind::TextEditor), IsEmpty());
  }
}

}  // namespace
}  // namespace tavrik
