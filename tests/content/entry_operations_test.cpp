/*
 * Checks the actions on the selected entry of the list: adding, editing, moving, deleting,
 * replacing text in answers and naming the answer. They take their input from the AppState,
 * chiefly List and ListIndex, and ask the user through the scripted host, whose answers have to be
 * queued before the call. Moves and deletes change the list in memory, the list file and the
 * OldHTML setting together. Two tests plant files outside the FAQ folder to show that a reference
 * line cannot reach them.
 */
#include "content/entry_operations.h"

#include <gmock/gmock.h>

#include "content/question_list.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;
using testing::WriteBytes;

// By index: 0 is a heading, 1 a question, 2 a question on hold, marked by the star, and 3 the last
// question. The answer files are not created here, so a test that needs one writes it.
constexpr const char* kList =
    "Getting started\r\n@Level 1 Heading\r\n"
    "Where do I start?\r\nFAQ00001\r\n"
    "*Held one\r\nFAQ00002\r\n"
    "Last one\r\nFAQ00003\r\n";

class EntryOperationsTest : public AppTest {
 protected:
  void SetUp() override { Open("[App]\r\nDelAnswerFiles=0\r\n", kList); }

  // Also used inside tests to start over with other settings or another list; Forget drops the
  // settings remembered for the same project path.
  void Open(const std::string& tqa, const std::string& list) {
    folder = MakeProject("proj", tqa, list.c_str());
    UseProject(folder);
    app->ini.Forget(app->Context.ProjectFilePath);
    bool complete = true;
    app->List = ParseQuestionList(list, complete);
    app->ListIndex = app->List.empty() ? -1 : 0;
    app->Context.FaqLoaded = true;
  }
  std::string ListFile() const { return ReadBytes(folder + "FAQ/Tavrik.TXT"); }
  std::string OldHtml() { return ProjectString(*app, "App", "OldHTML"); }
  std::vector<std::string> References() const {
    std::vector<std::string> out;
    for (const auto& e : app->List) out.push_back(e.ReferenceLine);
    return out;
  }

  std::string folder;
};

const char* kInsertionPoint =
    "Click any existing question in the list to choose an insertion point for your new FAQ.";

TEST_F(EntryOperationsTest, AddingNeedsAnInsertionPointOnlyInANonEmptyList) {
  app->ListIndex = -1;
  EXPECT_FALSE(BeginAddQuestion(*app));
  EXPECT_FALSE(BeginAddSpecial(*app, EditMode::AddSpecial));
  EXPECT_THAT(host.Messages(), ElementsAre(kInsertionPoint)) << "Heading says nothing";
  EXPECT_EQ(app->EditMode, EditMode::None);

  app->ListIndex = 2;
  EXPECT_TRUE(BeginAddQuestion(*app));
  EXPECT_EQ(app->EditMode, EditMode::NewFaq);

  // With no entries there is nothing to click, so adding is allowed without a selection, and the
  // message count stays at the one from above.
  app->List.clear();
  app->ListIndex = -1;
  EXPECT_TRUE(BeginAddSpecial(*app, EditMode::AddCommand));
  EXPECT_EQ(app->EditMode, EditMode::AddCommand);
  EXPECT_TRUE(BeginAddQuestion(*app));
  EXPECT_EQ(host.Messages().size(), 1u);
}

TEST_F(EntryOperationsTest, EditingAHeldQuestionFillsTheEditorWithoutTheStar) {
  WriteBytes(folder + "FAQ/FAQ00002.TXT", "First line\r\nSecond line\r\n");
  app->ListIndex = 2;
  AnswerEdit edit;
  ASSERT_EQ(BeginEditSelection(*app, edit), EditTarget::AnswerEditor);
  EXPECT_EQ(app->EditMode, EditMode::EditFaq);
  EXPECT_EQ(edit.question, "Held one");
  EXPECT_TRUE(edit.hold);
  // The line break that ends the file is not part of the answer shown.
  EXPECT_EQ(edit.answer, "First line\r\nSecond line");
  EXPECT_EQ(edit.answerFile, "FAQ00002");
  EXPECT_EQ(app->CurrentAnswerPath, folder + "FAQ/FAQ00002.TXT");
}

TEST_F(EntryOperationsTest, EditingAHeadingOpensTheCommandDialog) {
  app->ListIndex = 0;
  AnswerEdit edit;
  EXPECT_EQ(BeginEditSelection(*app, edit), EditTarget::CommandDialog);
  EXPECT_EQ(app->EditMode, EditMode::EditCommand);
}

TEST_F(EntryOperationsTest, QuestionsWhoseAnswerCannotBeOpenedSafelyAreNotEdited) {
  // No answer file for FAQ00001; a reference line reaching outside the FAQ
  // folder names a file that does exist.
  WriteBytes(folder + "secret.TXT", "not an answer");
  // Appended as index 4; with the FAQ folder in front, the name leads to the secret.TXT just
  // written.
  app->List.push_back({"Sneaky", "../secret"});
  AnswerEdit edit;
  for (int index : {1, 4, -1}) {
    app->ListIndex = index;
    app->EditMode = EditMode::None;
    EXPECT_EQ(BeginEditSelection(*app, edit), EditTarget::Nothing) << index;
    EXPECT_EQ(app->EditMode, EditMode::None) << index;
  }
  EXPECT_EQ(app->CurrentAnswerPath.find("secret"), std::string::npos) << app->CurrentAnswerPath;
}

TEST_F(EntryOperationsTest, MovingPastEitherEndChangesNothing) {
  const std::string before = ListFile();
  app->ListIndex = 0;
  EXPECT_FALSE(MoveUp(*app));
  app->ListIndex = 3;
  EXPECT_FALSE(MoveDown(*app));
  // The entry after -1 would be 0, which exists, so a check against the end of the list alone
  // would not stop this move.
  app->ListIndex = -1;
  EXPECT_FALSE(MoveDown(*app));
  EXPECT_EQ(ListFile(), before);
  EXPECT_EQ(OldHtml(), "");
}

TEST_F(EntryOperationsTest, MovingSwapsNeighboursWritesTheListAndKeepsTheEntrySelected) {
  // The heading and the question swap, then swap back, and the second MoveDown takes the question
  // past the held one: its index goes 1, 0, 1, 2. No index is set in between, so this works
  // because the selection follows the entry.
  app->ListIndex = 1;
  ASSERT_TRUE(MoveUp(*app));
  EXPECT_THAT(References(), ElementsAre("FAQ00001", "@Level 1 Heading", "FAQ00002", "FAQ00003"));
  EXPECT_EQ(app->ListIndex, 0);
  EXPECT_EQ(OldHtml(), "1");
  ASSERT_TRUE(MoveDown(*app));
  EXPECT_EQ(app->ListIndex, 1);
  ASSERT_TRUE(MoveDown(*app));
  EXPECT_THAT(References(), ElementsAre("@Level 1 Heading", "FAQ00002", "FAQ00001", "FAQ00003"));
  EXPECT_EQ(ListFile(),
            "Getting started\r\n@Level 1 Heading\r\n*Held one\r\nFAQ00002\r\n"
            "Where do I start?\r\nFAQ00001\r\nLast one\r\nFAQ00003\r\n");
}

// The caller passes the text as the list shows it: a question has a tab in front, a heading has
// none.
std::string DeleteQuestion(const std::string& listed) {
  return "You are about to delete this item:\r\n\r\n" + listed +
         "\r\n\r\nClick OK to delete or click Cancel if you don't want to delete it.";
}

TEST_F(EntryOperationsTest, CancellingTheDeleteKeepsEverything) {
  const std::string before = ListFile();
  app->ListIndex = 1;
  host.QueueAnswer(Answer::Cancel, "OK to DELETE?");
  EXPECT_FALSE(DeleteEntry(*app));
  EXPECT_THAT(host.Questions(), ElementsAre(DeleteQuestion("\tWhere do I start?")));
  EXPECT_EQ(app->List.size(), 4u);
  EXPECT_EQ(ListFile(), before);
}

TEST_F(EntryOperationsTest, KeepingTheAnswerFileStillRemovesThePageAndTheEntry) {
  WriteBytes(folder + "FAQ/FAQ00001.TXT", "A\r\n");
  WriteBytes(folder + "HTML/FAQ00001.HTM", "<html>");
  app->ListIndex = 1;
  // Answers are queued in the order the questions come: first the entry, then its answer file.
  host.QueueAnswer(Answer::OK, "OK to DELETE?");
  host.QueueAnswer(Answer::No, "Delete Answer file?");
  ASSERT_TRUE(DeleteEntry(*app));
  EXPECT_EQ(host.Questions().back(), "OK to delete " + folder + "FAQ/FAQ00001.TXT");
  EXPECT_TRUE(root.Exists("proj/FAQ/FAQ00001.TXT"));
  EXPECT_FALSE(root.Exists("proj/HTML/FAQ00001.HTM"));
  EXPECT_THAT(References(), ElementsAre("@Level 1 Heading", "FAQ00002", "FAQ00003"));
  // The index stays at 1, where the next entry has moved up.
  EXPECT_EQ(app->ListIndex, 1);
  EXPECT_EQ(
      ListFile(),
      "Getting started\r\n@Level 1 Heading\r\n*Held one\r\nFAQ00002\r\nLast one\r\nFAQ00003\r\n");
  EXPECT_EQ(OldHtml(), "1");
  // The held question counts as a question, which makes two besides the heading.
  EXPECT_EQ(app->headlessView.caption, "Tavrik - " + folder + " - [Q:2 H:1]");
}

TEST_F(EntryOperationsTest, DeletingTheLastEntryWithDelAnswerFilesSetAsksOnce) {
  Open("[App]\r\nDelAnswerFiles=1\r\n", kList);
  WriteBytes(folder + "FAQ/FAQ00003.TXT", "A\r\n");
  app->ListIndex = 3;
  host.QueueAnswer(Answer::OK, "OK to DELETE?");
  // With DelAnswerFiles at 1 the answer file goes without a second question.
  ASSERT_TRUE(DeleteEntry(*app));
  EXPECT_EQ(host.Questions().size(), 1u);
  EXPECT_FALSE(root.Exists("proj/FAQ/FAQ00003.TXT"));
  EXPECT_EQ(app->ListIndex, 2) << "the new last entry is selected";

  // A heading has no files to ask about; the list that is left empty selects
  // nothing.
  Open("[App]\r\nDelAnswerFiles=0\r\n", "Only\r\n@Level 1 Heading\r\n");
  host.Clear();
  host.QueueAnswer(Answer::OK, "OK to DELETE?");
  ASSERT_TRUE(DeleteEntry(*app));
  EXPECT_THAT(host.Questions(), ElementsAre(DeleteQuestion("Only")));
  EXPECT_THAT(app->List, IsEmpty());
  EXPECT_EQ(app->ListIndex, -1);
  EXPECT_EQ(ListFile(), "");
}

TEST_F(EntryOperationsTest, AReferenceLineOutsideTheProjectOnlyLosesItsPlaceInTheList) {
  // "../../victim" would name FAQ/../../victim.TXT, beside the project.
  const std::string victim = root / "victim.TXT";
  WriteBytes(victim, "keep me\r\n");
  WriteBytes(root / "victim.HTM", "keep me too\r\n");
  // One name climbs out with dots, the other is an absolute path. DelAnswerFiles is 1, so no
  // question would stand between an accepted name and the loss of the file.
  Open("[App]\r\nDelAnswerFiles=1\r\n",
       "Sneaky\r\n../../victim\r\nAbsolute\r\n" + root / "victim" + "\r\n");
  // Index 0 both times, because the first delete moves the second entry to the top.
  for (int i = 0; i < 2; ++i) {
    app->ListIndex = 0;
    host.QueueAnswer(Answer::OK, "OK to DELETE?");
    ASSERT_TRUE(DeleteEntry(*app));
  }
  EXPECT_EQ(host.Questions().size(), 2u) << "no question about a file";
  EXPECT_EQ(ReadBytes(victim), "keep me\r\n");
  EXPECT_TRUE(root.Exists("victim.HTM"));
  EXPECT_THAT(app->List, IsEmpty());
}

TEST_F(EntryOperationsTest, ReplaceInAnswersRewritesEveryAnswerFileOnceThrough) {
  WriteBytes(folder + "FAQ/FAQ00001.TXT", "A cat, a Cat and a CAT.\r\n");
  WriteBytes(folder + "FAQ/faq00002.txt", "cat\r\n");
  WriteBytes(folder + "FAQ/ANSWER.TXT", "cat\r\n");
  app->FindText = "cat";
  // The new text contains the old one, so a replacement that scanned its own output would never
  // end. The match ignores case, but the new text goes in as written: Cat becomes cats.
  app->ReplaceText = "cats";
  app->MatchCase = false;
  ReplaceInAnswers(*app);
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "A cats, a cats and a cats.\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/faq00002.txt"), "cats\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/ANSWER.TXT"), "cat\r\n") << "not an answer file";
  EXPECT_THAT(host.Messages(), ElementsAre("Done"));
  EXPECT_EQ(OldHtml(), "") << "this command leaves the out-of-date flag alone";

  app->FindText = "CATS";
  app->ReplaceText = "dog";
  app->MatchCase = true;
  ReplaceInAnswers(*app);
  // CATS does not match cats when case counts, so no dog appears.
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "A cats, a cats and a cats.\r\n");

  host.Clear();
  app->FindText.clear();
  ReplaceInAnswers(*app);
  EXPECT_THAT(host.Messages(), IsEmpty()) << "nothing to replace, nothing to say";
}

TEST_F(EntryOperationsTest, TheAnswerLabelFollowsTheSelection) {
  WriteBytes(folder + "FAQ/FAQ00002.TXT", "A\r\n");
  struct Case {
    int index;
    std::optional<std::string> label;
  } cases[] = {
      {0, std::string()},            // a heading empties it
      {1, std::nullopt},             // no answer file: keep it
      {2, std::string("FAQ00002")},  // the answer file's name
      {-1, std::nullopt},            // no selection: keep it
  };
  for (const Case& c : cases) {
    app->ListIndex = c.index;
    EXPECT_EQ(AnswerLabelForSelection(*app), c.label) << c.index;
  }
  // The last case had no selection and still left the name found by the one before.
  EXPECT_EQ(app->CurrentAnswerName, "FAQ00002");
}

}  // namespace
}  // namespace tavrik
