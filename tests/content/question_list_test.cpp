/*
 * Checks that the question list file is loaded into the app's list, counted, shown in the caption
 * and saved back unchanged. The file holds pairs of lines, a text and then its reference, and a
 * reference starting with @ marks an entry that is not a question. Loading reports trouble through
 * the host instead of returning it, so the tests look at both the list and the messages.
 */
#include "content/question_list.h"

#include <gmock/gmock.h>

#include "content/startup.h"
#include "core/app_state.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using testing::ReadBytes;
using testing::WriteBytes;

class QuestionListTest : public AppTest {
 protected:
  void Open(const char* list) {
    folder = MakeProject("p", "[FAQ]\r\nTitle=Our FAQ\r\n", list);
    UseProject(folder);
    QfileToList(*app);
  }
  std::vector<std::string> ListTexts() const {
    std::vector<std::string> out;
    for (const auto& e : app->List) out.push_back(e.ListText());
    return out;
  }
  std::string folder;
};

TEST_F(QuestionListTest, QuestionsAreIndentedAndOtherEntriesAreNot) {
  Open("Where do I start?\r\nFAQ00001\r\nGetting started\r\n@Level 1 Heading\r\n");
  // The leading tab is added for display and is not part of the stored text.
  EXPECT_THAT(ListTexts(), ElementsAre("\tWhere do I start?", "Getting started"));
  EXPECT_EQ(app->List[0].ReferenceLine, "FAQ00001");
  EXPECT_TRUE(app->List[0].IsQuestion());
  EXPECT_FALSE(app->List[1].IsQuestion());
  // The view is told once for the whole load, not once per entry.
  EXPECT_EQ(app->headlessView.listChanges, 1);
}

TEST_F(QuestionListTest, SavingWritesTheFileBackByteForByte) {
  const char* list =
      "*Held one\r\nFAQ00002\r\n\tStarts with a tab\r\n@Level 1 Heading\r\n\tTabbed question\r\n"
      "FAQ00003\r\nPlain | with sub\r\nFAQ00004\r\n";
  Open(list);
  ASSERT_TRUE(QfileFromList(*app));
  EXPECT_EQ(ReadBytes(folder + "FAQ/Tavrik.TXT"), list);
  // One tab belongs to the text and one to the display. Saving must write back just the first, or
  // texts would gain a tab with each save.
  EXPECT_EQ(app->List[2].ListText(), "\t\tTabbed question");
}

TEST_F(QuestionListTest, OtherLineEndsAreReadAndCrLfIsWritten) {
  // Mixes LF, CR and CRLF and leaves the last line without an end; all three must separate lines.
  Open("One\nFAQ00001\rTwo\r\nFAQ00002");
  ASSERT_EQ(app->List.size(), 2u);
  QfileFromList(*app);
  EXPECT_EQ(ReadBytes(folder + "FAQ/Tavrik.TXT"), "One\r\nFAQ00001\r\nTwo\r\nFAQ00002\r\n");
}

TEST_F(QuestionListTest, AListEndingInsideAnEntryKeepsTheCompleteEntriesAndReports) {
  // The blank line after the second pair is read as the text of a third entry whose reference
  // never comes.
  Open("A\r\nFAQ00001\r\nB\r\nFAQ00002\r\n\r\n");
  EXPECT_EQ(app->List.size(), 2u);
  EXPECT_THAT(host.Messages(), ElementsAre("Error: 62 in: QfileToList\r\nInput past end of file"));
}

TEST_F(QuestionListTest, AMissingFileGivesAnEmptyListAndAReport) {
  folder = root.MakeFolder("empty");
  UseProject(folder);
  // The old entry proves that a failed load empties the list instead of leaving the former
  // project's questions in it.
  app->List.push_back({"old", "FAQ00001"});
  QfileToList(*app);
  EXPECT_TRUE(app->List.empty());
  EXPECT_THAT(host.Messages(), ElementsAre("Error: 76 in: QfileToList\r\nPath not found\r\n" +
                                           folder + "FAQ/Tavrik.TXT: No such file or directory"));
}

TEST_F(QuestionListTest, CountsAndCaption) {
  Open(
      "*H1\r\nFAQ00001\r\n*H2\r\nFAQ00002\r\nA\r\nFAQ00003\r\nHead\r\n@Level 1 Heading\r\n"
      "B\r\nFAQ00004\r\nC\r\nFAQ00005\r\n*Not held heading\r\n@Level 2 Heading\r\n");
  CountQuestions(*app);
  EXPECT_EQ(app->HeldQuestionCount, 2);
  EXPECT_EQ(app->ReleasedQuestionCount, 3);
  // Q counts held and released questions together, 2 + 3 = 5. The last entry starts with an
  // asterisk but has an @ reference, so it counts as neither.
  EXPECT_EQ(MainCaption(*app), "Tavrik - Our FAQ - [Q:5 H:2]");
  // With the title gone from the file, the caption falls back to the folder, while the counts stay
  // as last computed.
  WriteBytes(folder + "TAVRIK.TQA", "[FAQ]\r\n");
  EXPECT_EQ(MainCaption(*app), "Tavrik - " + folder + " - [Q:5 H:2]");
}

TEST_F(QuestionListTest, AnswersReadBackAsTheEditorWroteThem) {
  WriteBytes(root / "a.txt", "line 1\r\nline 2\r\n\r\n");
  // One closing line end is dropped, so the blank line before it survives.
  EXPECT_EQ(ReadAnswer(root / "a.txt"), "line 1\r\nline 2\r\n");
  WriteBytes(root / "b.txt", "unix\nlines\n");
  EXPECT_EQ(ReadAnswer(root / "b.txt"), "unix\r\nlines");
}

}  // namespace
}  // namespace tavrik
