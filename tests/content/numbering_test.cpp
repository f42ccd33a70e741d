/*
 * Checks how new answer names are numbered, how the question table is built from the list file,
 * and how a page's status follows from file times. Most cases build a real project folder through
 * the fixture and select it in the shared app state before calling the code under test. They then
 * read back the settings, the table or the messages recorded by the host. The name check at the
 * end needs no project.
 */
#include "content/numbering.h"

#include <gmock/gmock.h>

#include "content/question_list.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using testing::SetModifiedAgo;
using testing::WriteBytes;

class NumberingTest : public AppTest {
 protected:
  // A null list makes a project without a question list file, while the default empty string still
  // makes an empty one.
  void Project(const std::string& tqa, const char* list = "") {
    folder = MakeProject("p", tqa, list);
    UseProject(folder);
  }
  std::string folder;
};

TEST_F(NumberingTest, NextNameIsPaddedAndAdvancesTheCounter) {
  struct Case {
    std::string tqa;
    std::string expected;
  } cases[] = {
      {"[IO]\r\nHighFAQNum=2\r\n", "00002"},
      {"[IO]\r\nHighFAQNum=123\r\n", "00123"},
      {"[IO]\r\nHighFAQNum=2\r\n[ReallyArcaneStuff]\r\nPadAnswerFileNumbers=no\r\n", "2"},
      {"", "00000"},
  };
  for (const Case& c : cases) {
    Project(c.tqa);
    // Reading the counter first lets one check serve the empty project file too: the name is 00000
    // there, and the counter must still go up by one.
    const int before = ProjectInteger(*app, "IO", "HighFAQNum");
    EXPECT_EQ(GetNextFAQName(*app), c.expected) << c.tqa;
    EXPECT_EQ(ProjectInteger(*app, "IO", "HighFAQNum"), before + 1);
  }
}

TEST_F(NumberingTest, TheCounterStopsAtItsLimitWithTheShortReport) {
  // 32767 is the largest signed 16-bit value. At that point no name is given and the stored
  // counter must stay put rather than wrap.
  Project("[IO]\r\nHighFAQNum=32767\r\n");
  EXPECT_EQ(GetNextFAQName(*app), std::nullopt);
  EXPECT_THAT(host.Messages(), ElementsAre("Error: 6 in: GetNextFAQName"));
  EXPECT_EQ(ProjectInteger(*app, "IO", "HighFAQNum"), 32767);
}

TEST_F(NumberingTest, QuestionTableSkipsEmptyAndCommentLinesAndLeavesOutOtherEntries) {
  Project("",
          "*Held\r\nFAQ00001\r\n; a comment\r\n\r\nHead\r\n@Level 1 Heading\r\n"
          "Q | sub\r\n\r\nFAQ00002\r\n\r\n\r\n");
  ASSERT_TRUE(UpdateRayQandA(*app));
  // The heading drops out because its reference starts with @. The blank line between "Q | sub"
  // and FAQ00002 is skipped, so the two still pair up.
  ASSERT_EQ(app->QuestionTable.size(), 2u);
  EXPECT_EQ(app->QuestionTable[0].Question, "*Held");
  EXPECT_EQ(app->QuestionTable[1].Question, "Q | sub");
  EXPECT_EQ(app->QuestionTable[1].ReferenceLine, "FAQ00002");
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(NumberingTest, AMissingListIsReportedAndTheTableKept) {
  Project("", nullptr);
  // The planted row tells a table that was kept from one that was cleared or rebuilt.
  app->QuestionTable = {{"old", "FAQ00009"}};
  EXPECT_FALSE(UpdateRayQandA(*app));
  EXPECT_THAT(
      host.Messages(),
      ElementsAre("Missing file: " + folder +
                  "FAQ/Tavrik.TXT\r\nCan't continue to create web pages without this file."));
  EXPECT_EQ(app->QuestionTable.size(), 1u);
}

TEST_F(NumberingTest, OutdatedFlag) {
  Project("[App]\r\nOldHTML=0\r\n");
  EXPECT_FALSE(IsSiteOutdated(*app));
  MarkSiteOutdated(*app);
  EXPECT_TRUE(IsSiteOutdated(*app));
  EXPECT_EQ(ProjectString(*app, "App", "OldHTML"), "1");
}

TEST_F(NumberingTest, PageStatusFollowsTheFileTimes) {
  Project("",
          "*Held\r\nFAQ00001\r\nNew\r\nFAQ00002\r\nEdited\r\nFAQ00003\r\nDone\r\nFAQ00004\r\n"
          "Head\r\n@Level 1 Heading\r\n");
  // The answers are written now, so ageing one side by 100 seconds decides the order. Page 3 is
  // older than its answer, giving REDO; answer 4 is older than its page, giving OK. Entry 1 has no
  // page either, but its asterisk wins over NONE.
  for (int n = 1; n <= 4; ++n) WriteBytes(folder + "FAQ/FAQ0000" + std::to_string(n) + ".TXT", "a");
  WriteBytes(folder + "HTML/FAQ00003.HTM", "old");
  SetModifiedAgo(folder + "HTML/FAQ00003.HTM", 100);
  WriteBytes(folder + "HTML/FAQ00004.HTM", "new");
  SetModifiedAgo(folder + "FAQ/FAQ00004.TXT", 100);
  QfileToList(*app);
  std::vector<std::string> statuses;
  for (std::size_t i = 0; i < app->List.size(); ++i) {
    statuses.push_back(PageStatusText(EntryPageStatus(*app, i)));
  }
  EXPECT_THAT(statuses, ElementsAre("held", "NONE", "REDO", "OK", "N/A"));
}

TEST(SafeAnswerNameTest, OnlyPlainFileNames) {
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd"}) {
    EXPECT_FALSE(IsSafeAnswerName(bad)) << bad;
  }
  // "...x" passes because only the whole names "." and ".." are refused, not names that begin with
  // dots.
  for (const char* good : {"FAQ00001", "my.answer", "...x"}) EXPECT_TRUE(IsSafeAnswerName(good));
}

}  // namespace
}  // namespace tavrik
