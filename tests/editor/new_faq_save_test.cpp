/*
 * Runs NewFAQSave against real project files and checks the list file, answer files, settings,
 * selection and counts it leaves behind. The edit mode decides the path: NewFaq inserts an entry,
 * EditFaq rewrites the selected one, and EditAny writes a side file without touching the list. A
 * new question that is saved switches the mode to EditFaq, so the next save updates the same
 * entry. Refused means that nothing was stored, whereas Failed reports an error that may come
 * after part of the work is done. Tests therefore set the mode, and where needed the selection,
 * after Open and before saving.
 */
#include "editing/new_faq_save.h"

#include <gmock/gmock.h>

#include "content/question_list.h"
#include "core/app_state.h"
#include "core/edit_mode.h"
#include "core/files.h"
#include "core/settings.h"
#include "support/file_limits.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using testing::ReadBytes;
using testing::ScopedFileSizeLimit;
using testing::WriteBytes;

// The list file holds two lines per entry: the question, then an answer file name or a command
// starting with @. The second entry is a heading and has no answer file.
constexpr const char* kTwoEntries =
    "Where do I start?\r\nFAQ00001\r\nGetting started\r\n@Level 1\r\n";

NewFaqBoxes Boxes(std::string question, std::string answer, std::string answerFile = {},
                  bool hold = false) {
  NewFaqBoxes b;
  b.Question = std::move(question);
  b.Answer = std::move(answer);
  b.AnswerFile = std::move(answerFile);
  b.Hold = hold;
  return b;
}

class NewFaqSaveTest : public AppTest {
 protected:
  // The default counter of 2 makes FAQ00002 the next numbered answer, which does not collide with
  // FAQ00001 in kTwoEntries.
  void Open(const char* list, const std::string& tqa = "[IO]\r\nHighFAQNum=2\r\n") {
    folder = MakeProject("p", tqa, list);
    UseProject(folder);
    QfileToList(*app);
  }
  // Reads the list back from disk, so a change made only to app->List would not pass.
  std::string List() const { return ReadBytes(folder + "FAQ/Tavrik.TXT"); }
  std::string Setting(const char* section, const char* key) {
    return ProjectString(*app, section, key);
  }

  std::string folder;
  MainViewState& view() { return app->headlessView; }
};

TEST_F(NewFaqSaveTest, NewQuestionOnAnEmptyListBecomesTheOnlyEntry) {
  Open("");
  app->EditMode = EditMode::NewFaq;
  NewFaqBoxes boxes = Boxes("How?", "  Like this.  ");
  boxes.TagIndex = 3;

  EXPECT_EQ(NewFAQSave(*app, boxes), SaveResult::Saved);

  EXPECT_EQ(boxes.AnswerFile, "FAQ00002");
  // The counter holds the next free number: 2 is used for the name, then 3 is stored.
  EXPECT_EQ(Setting("IO", "HighFAQNum"), "3");
  EXPECT_EQ(List(), "How?\r\nFAQ00002\r\n");
  // A new answer loses its outer spaces.
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00002.TXT"), "Like this.\r\n");
  EXPECT_EQ(app->EditMode, EditMode::EditFaq);
  EXPECT_EQ(app->ListIndex, 0);
  EXPECT_EQ(Setting("App", "OldHTML"), "1");
  EXPECT_EQ(Setting("Editor", "LastHTMLTag"), "3");
  EXPECT_FALSE(boxes.SaveEnabled);
  EXPECT_EQ(app->ReleasedQuestionCount, 1);
  EXPECT_THAT(view().caption, ::testing::EndsWith(" - [Q:1 H:0]"));
  EXPECT_GT(view().listChanges, 0);
  EXPECT_GT(view().selectionChanges, 0);
  EXPECT_TRUE(host.calls.empty());
}

// The first save inserts at index 1 and moves the heading down. It also leaves the app in EditFaq
// mode, which is why the second save rewrites that entry and draws no new number.
TEST_F(NewFaqSaveTest, NewQuestionGoesBeforeTheSelectedEntryAndASecondSaveUpdatesIt) {
  Open(kTwoEntries);
  app->ListIndex = 1;
  app->EditMode = EditMode::NewFaq;
  NewFaqBoxes boxes = Boxes("New one", "First", "", true);
  ASSERT_EQ(NewFAQSave(*app, boxes), SaveResult::Saved);
  EXPECT_EQ(app->ListIndex, 1);
  EXPECT_EQ(app->HeldQuestionCount, 1);

  boxes.Question = "New one, better";
  boxes.Hold = false;
  boxes.Answer = "  Second\r\n";
  ASSERT_EQ(NewFAQSave(*app, boxes), SaveResult::Saved);

  EXPECT_EQ(List(),
            "Where do I start?\r\nFAQ00001\r\nNew one, better\r\nFAQ00002\r\n"
            "Getting started\r\n@Level 1\r\n");
  // An answer saved again is kept exactly as it stands.
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00002.TXT"), "  Second\r\n\r\n");
  EXPECT_EQ(Setting("IO", "HighFAQNum"), "3");
  EXPECT_EQ(app->ListIndex, 1);
  EXPECT_EQ(app->HeldQuestionCount, 0);
  // The first question and the one just released make two; the heading is not counted.
  EXPECT_EQ(app->ReleasedQuestionCount, 2);
}

// A run of line breaks and spaces shrinks to one space, so "Spaced \r\n   out" is stored as
// "Spaced out". This keeps the two-line entries of the list file intact, as a break inside a
// question would shift every line after it.
TEST_F(NewFaqSaveTest, QuestionIsStoredOnOneLineWithSingleSpaces) {
  const std::pair<std::string, std::string> cases[] = {
      {"Two\r\nlines", "Two lines"},
      {"Spaced \r\n   out\r\n\r\nagain", "Spaced out again"},
      {"  keeps one leading space", " keeps one leading space"},
  };
  for (const auto& [typed, stored] : cases) EXPECT_EQ(CleanQuestion(typed), stored) << typed;

  Open("");
  app->EditMode = EditMode::NewFaq;
  NewFaqBoxes boxes = Boxes("Why\r\nnot?", "x");
  ASSERT_EQ(NewFAQSave(*app, boxes), SaveResult::Saved);
  EXPECT_EQ(boxes.Question, "Why not?");
  EXPECT_EQ(List(), "Why not?\r\nFAQ00002\r\n");
}

TEST_F(NewFaqSaveTest, NameFromTheAnswerFileBoxIsUsedWithoutNumbering) {
  Open("");
  app->EditMode = EditMode::NewFaq;
  NewFaqBoxes boxes = Boxes("Q", "A", "MYNAME");
  ASSERT_EQ(NewFAQSave(*app, boxes), SaveResult::Saved);
  EXPECT_EQ(ReadBytes(folder + "FAQ/MYNAME.TXT"), "A\r\n");
  // The counter moves only when a number is drawn for a name, so it still stands at 2.
  EXPECT_EQ(Setting("IO", "HighFAQNum"), "2");

  // A command name makes an entry without an answer file.
  app->EditMode = EditMode::NewFaq;
  NewFaqBoxes command = Boxes("file.htm", "ignored", "@INSERT");
  ASSERT_EQ(NewFAQSave(*app, command), SaveResult::Saved);
  // The command entry lands before Q because the first save left Q selected at index 0.
  EXPECT_EQ(List(), "file.htm\r\n@INSERT\r\nQ\r\nMYNAME\r\n");
  EXPECT_FALSE(FileExists(folder + "FAQ/@INSERT.TXT"));
}

TEST_F(NewFaqSaveTest, AnswerNameWithFoldersIsRefusedAndNothingSaved) {
  for (const char* name : {"../outside", "sub/x", ".."}) {
    Open(kTwoEntries);
    app->ListIndex = 0;
    app->EditMode = EditMode::NewFaq;
    // Messages add up in the host, so each round has to start with none.
    host.Clear();
    NewFaqBoxes boxes = Boxes("Q", "A", name);

    EXPECT_EQ(NewFAQSave(*app, boxes), SaveResult::Refused) << name;

    EXPECT_THAT(host.Messages(),
                ElementsAre("The answer file name " + std::string(name) +
                            " is not a plain file name.\r\nAnswer file names may not contain "
                            "folders. Nothing was saved."));
    EXPECT_EQ(app->List.size(), 2u);
    EXPECT_EQ(List(), kTwoEntries);
    // From the FAQ folder, "../outside" would lead to this path in the project folder.
    EXPECT_FALSE(FileExists(root / "p/outside.TXT"));
    EXPECT_EQ(Setting("App", "OldHTML"), "");
    EXPECT_EQ(app->EditMode, EditMode::NewFaq);
    // Save stays enabled and the mode stays NewFaq, so the user can correct the name and try
    // again.
    EXPECT_TRUE(boxes.SaveEnabled);
  }
}

// 32767 is the largest signed 16-bit value, so the counter cannot be raised past it. The name is
// drawn before the entry is added, which is why both the list and the answer file box stay empty.
TEST_F(NewFaqSaveTest, ExhaustedCounterSavesNothing) {
  Open("", "[IO]\r\nHighFAQNum=32767\r\n");
  app->EditMode = EditMode::NewFaq;
  NewFaqBoxes boxes = Boxes("Q", "A");
  EXPECT_EQ(NewFAQSave(*app, boxes), SaveResult::Refused);
  EXPECT_THAT(host.Messages(), ElementsAre("Error: 6 in: GetNextFAQName"));
  EXPECT_TRUE(app->List.empty());
  EXPECT_EQ(List(), "");
  EXPECT_EQ(boxes.AnswerFile, "");
}

TEST_F(NewFaqSaveTest, EditedQuestionRewritesItsEntryAndAnswer) {
  Open(kTwoEntries);
  WriteBytes(folder + "FAQ/FAQ00001.TXT", "old\r\n");
  app->ListIndex = 0;
  app->EditMode = EditMode::EditFaq;
  NewFaqBoxes boxes = Boxes("Where now?", "new", "", true);
  ASSERT_EQ(NewFAQSave(*app, boxes), SaveResult::Saved);
  // Hold is stored as an asterisk before the question. The answer name comes from the selected
  // entry, as the answer file box was left empty.
  EXPECT_EQ(List(), "*Where now?\r\nFAQ00001\r\nGetting started\r\n@Level 1\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "new\r\n");
  // Reading drops the one line break that saving adds, so an answer does not grow each time it is
  // opened and saved.
  EXPECT_EQ(ReadAnswer(folder + "FAQ/FAQ00001.TXT"), "new");
  EXPECT_EQ(app->ListIndex, 0);
  EXPECT_EQ(app->HeldQuestionCount, 1);
}

// Open is not followed by a choice of ListIndex here, so EditFaq has no entry to rewrite. The
// result is Failed with an error message, and the list on disk is unchanged.
TEST_F(NewFaqSaveTest, EditWithoutSelectionIsAnError) {
  Open(kTwoEntries);
  app->EditMode = EditMode::EditFaq;
  NewFaqBoxes boxes = Boxes("Q", "A");
  EXPECT_EQ(NewFAQSave(*app, boxes), SaveResult::Failed);
  EXPECT_THAT(host.Messages(),
              ElementsAre("Error: 9 in: frmNewFAQ:NewFAQSave\r\nSubscript out of range"));
  EXPECT_EQ(List(), kTwoEntries);
}

TEST_F(NewFaqSaveTest, SideFileIsWrittenTrimmedWithoutTouchingTheList) {
  Open(kTwoEntries);
  app->ListIndex = 1;
  app->EditMode = EditMode::EditAny;
  app->EditAnyPath = folder + "FAQ/METAKEYS.TXT";
  NewFaqBoxes boxes = Boxes("", " faq, help \r\n");
  ASSERT_EQ(NewFAQSave(*app, boxes), SaveResult::Saved);
  // Only spaces at the very ends are trimmed. The one after "help" stays because a line break
  // follows it.
  EXPECT_EQ(ReadBytes(app->EditAnyPath), "faq, help \r\n\r\n");
  EXPECT_EQ(List(), kTwoEntries);
  EXPECT_EQ(app->ListIndex, 1);
  EXPECT_EQ(app->EditMode, EditMode::EditAny);
  EXPECT_EQ(Setting("App", "OldHTML"), "1");
}

TEST_F(NewFaqSaveTest, FailedAnswerWriteKeepsTheEntryAndARetryDoesNotAddItTwice) {
  Open(kTwoEntries);
  app->ListIndex = 0;
  app->EditMode = EditMode::NewFaq;
  NewFaqBoxes boxes = Boxes("Big", std::string(4096, 'a'));
  {
    // The answer of 4096 bytes exceeds the limit, while the short list file fits under it. The
    // list is therefore written and only the answer fails. The limit ends with this block, so the
    // retry below can succeed.
    ScopedFileSizeLimit limit(1024);
    EXPECT_EQ(NewFAQSave(*app, boxes), SaveResult::Failed);
  }
  EXPECT_THAT(host.Messages(), ElementsAre("Error: 61 in: frmNewFAQ:NewFAQSave\r\nDisk full\r\n" +
                                           folder + "FAQ/FAQ00002.TXT: File too large"));
  EXPECT_EQ(List(), "Big\r\nFAQ00002\r\n" + std::string(kTwoEntries));
  // The cut-off answer file is not left behind.
  EXPECT_FALSE(FileExists(folder + "FAQ/FAQ00002.TXT"));
  EXPECT_TRUE(boxes.SaveEnabled);

  ASSERT_EQ(NewFAQSave(*app, boxes), SaveResult::Saved);
  EXPECT_EQ(app->List.size(), 3u);
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00002.TXT"), std::string(4096, 'a') + "\r\n");
  // The retry reuses FAQ00002: the counter went from 2 to 3 once, and the list has three entries,
  // not four.
  EXPECT_EQ(Setting("IO", "HighFAQNum"), "3");
}

// CheckQuestionGiven is called directly here, apart from NewFAQSave. It shows its message only in
// the two question modes, since a side file has no question.
TEST_F(NewFaqSaveTest, EmptyQuestionIsRefusedForQuestionsOnly) {
  Open("");
  for (const EditMode mode : {EditMode::NewFaq, EditMode::EditFaq}) {
    app->EditMode = mode;
    host.Clear();
    EXPECT_FALSE(CheckQuestionGiven(*app, "")) << static_cast<int>(mode);
    EXPECT_THAT(host.Messages(), ElementsAre("Every good answer deserves a question.\r\n"
                                             "Please type one, then click Save again."));
    // Spaces count as a question.
    EXPECT_TRUE(CheckQuestionGiven(*app, " ")) << static_cast<int>(mode);
  }
  app->EditMode = EditMode::EditAny;
  host.Clear();
  EXPECT_TRUE(CheckQuestionGiven(*app, ""));
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace tavrik
