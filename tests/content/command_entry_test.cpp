/*
 * Exercises the two halves of the dialog for headings and commands: LoadCommandDialog turns the
 * edit mode and selected entry into what the dialog shows, and SaveCommandEntry takes that setup
 * back with the entered text and chosen name. Both work on the AppState a test has prepared, so
 * the mode and selection must be set before loading. A save that is accepted changes the list in
 * memory and the list file; a refused one leaves both as they were and shows a message.
 */
#include "content/command_entry.h"

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "core/question_list_file.h"
#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;

// The same name appears twice so that a test can tell which of the two an entry is matched to.
constexpr const char* kFormats =
    "[UserCMDS]\r\nCount=3\r\nCMD1=Level 1 Heading\r\nCMD2=Level 2 Heading\r\n"
    "CMD3=Level 2 Heading\r\n";
// Entry 0 has a known format, 1 is a question, 2 a built-in command and 3 a heading whose format
// is not in kFormats; the tests use these indexes.
constexpr const char* kList =
    "Getting started\r\n@Level 1 Heading\r\nWhere do I start?\r\nFAQ00001\r\n"
    "The whole FAQ\r\n@MakeFullFaq\r\nOld style\r\n@Gone Heading\r\n";

class CommandEntryTest : public AppTest {
 protected:
  void SetUp() override { Open(kFormats); }
  void Open(const char* tqa) {
    folder = MakeProject("proj", tqa, kList);
    UseProject(folder);
    // Open can run twice for one path in a test, and the settings remembered from the first
    // project file must not be used for the second.
    app->ini.Forget(app->Context.ProjectFilePath);
    bool complete = true;
    app->List = ParseQuestionList(kList, complete);
    app->ListIndex = 1;
  }
  CommandDialogSetup Load(EditMode mode, int selected) {
    app->EditMode = mode;
    app->ListIndex = selected;
    return LoadCommandDialog(*app);
  }
  std::string ListFile() const { return ReadBytes(folder + "FAQ/Tavrik.TXT"); }
  std::string folder;
};

TEST_F(CommandEntryTest, AddingOffersTheCommandsOrTheFormats) {
  CommandDialogSetup command = Load(EditMode::AddCommand, 1);
  EXPECT_EQ(command.caption, "Add Command");
  EXPECT_THAT(command.names, ElementsAre("MAKEFULLFAQ", "INSERT"));
  EXPECT_EQ(command.selected, 0);
  EXPECT_TRUE(command.listEnabled);
  EXPECT_FALSE(command.editing);
  EXPECT_EQ(command.text, "");

  CommandDialogSetup heading = Load(EditMode::AddSpecial, 1);
  EXPECT_EQ(heading.caption, "Add Heading");
  EXPECT_THAT(heading.names, ElementsAre("Level 1 Heading", "Level 2 Heading", "Level 2 Heading"));
  EXPECT_EQ(heading.selected, 0);

  Open("[UserCMDS]\r\nCount=0\r\n");
  CommandDialogSetup none = Load(EditMode::AddSpecial, 1);
  EXPECT_THAT(none.names, IsEmpty());
  EXPECT_EQ(none.selected, -1);
}

TEST_F(CommandEntryTest, EditingShowsTheEntryAndItsFormat) {
  CommandDialogSetup heading = Load(EditMode::EditCommand, 0);
  EXPECT_EQ(heading.caption, "Edit Command");
  EXPECT_TRUE(heading.editing);
  EXPECT_EQ(heading.text, "Getting started");
  EXPECT_EQ(heading.selected, 0);
  EXPECT_TRUE(heading.listEnabled);

  app->List[0].ReferenceLine = "@Level 2 Heading";
  EXPECT_EQ(Load(EditMode::EditCommand, 0).selected, 2) << "the last format of that name";
  app->List[0].ReferenceLine = "@level 2 heading";
  EXPECT_EQ(Load(EditMode::EditCommand, 0).selected, -1) << "format names match exactly";

  CommandDialogSetup gone = Load(EditMode::EditCommand, 3);
  EXPECT_EQ(gone.selected, -1);
  EXPECT_TRUE(gone.listEnabled);

  // The entry says @MakeFullFaq and still finds MAKEFULLFAQ, so this command, unlike the formats,
  // matches in another letter case. The list is disabled, which leaves the text as the part to
  // edit.
  CommandDialogSetup full = Load(EditMode::EditCommand, 2);
  EXPECT_THAT(full.names, ElementsAre("MAKEFULLFAQ"));
  EXPECT_EQ(full.selected, 0);
  EXPECT_FALSE(full.listEnabled);
  EXPECT_EQ(full.text, "The whole FAQ");
}

TEST_F(CommandEntryTest, SavingANewHeadingInsertsItBeforeTheSelectedEntry) {
  const CommandDialogSetup setup = Load(EditMode::AddSpecial, 1);
  ASSERT_EQ(SaveCommandEntry(*app, setup, "Shipping", "Level 2 Heading"), CommandSave::Saved);
  EXPECT_EQ(app->List[1], (FaqEntry{"Shipping", "@Level 2 Heading"}));
  EXPECT_EQ(app->List[2].ReferenceLine, "FAQ00001");
  // The new entry took index 1 and pushed the question to 2, so the unchanged index now selects
  // the new entry.
  EXPECT_EQ(app->ListIndex, 1);
  EXPECT_EQ(ListFile(),
            "Getting started\r\n@Level 1 Heading\r\nShipping\r\n@Level 2 Heading\r\n"
            "Where do I start?\r\nFAQ00001\r\nThe whole FAQ\r\n@MakeFullFaq\r\n"
            "Old style\r\n@Gone Heading\r\n");
  EXPECT_EQ(ProjectString(*app, "App", "OldHTML"), "1");
}

TEST_F(CommandEntryTest, SavingIntoAnEmptyListPutsTheEntryAtTheTop) {
  // SetUp left four entries in the file; the save replaces them with the one in memory.
  app->List.clear();
  const CommandDialogSetup setup = Load(EditMode::AddCommand, -1);
  ASSERT_EQ(SaveCommandEntry(*app, setup, "All answers on one page", "MAKEFULLFAQ"),
            CommandSave::Saved);
  EXPECT_EQ(ListFile(), "All answers on one page\r\n@MAKEFULLFAQ\r\n");
  EXPECT_EQ(app->ListIndex, 0);
}

TEST_F(CommandEntryTest, ABlankEntryIsRefusedWithoutChangingAnything) {
  const std::string before = ListFile();
  const CommandDialogSetup setup = Load(EditMode::AddSpecial, 1);
  EXPECT_EQ(SaveCommandEntry(*app, setup, "", "Level 1 Heading"), CommandSave::Refused);
  EXPECT_THAT(host.Messages(),
              ElementsAre("Tavrik can't add blank entries to the FAQ.\r\n"
                          "Please add some text to the entry, then click Save again.\r\n\r\n"
                          "If you just want to dismiss this dialog box, click Cancel."));
  EXPECT_EQ(ListFile(), before);
  EXPECT_EQ(app->List.size(), 4u);
}

TEST_F(CommandEntryTest, ANewEntryNeedsSomethingToBeFiledUnder) {
  const std::string before = ListFile();
  const CommandDialogSetup setup = Load(EditMode::AddSpecial, 1);
  // A new entry has no old reference line to fall back on, so an empty name is refused here but
  // accepted when editing.
  EXPECT_EQ(SaveCommandEntry(*app, setup, "Shipping", ""), CommandSave::Refused);
  EXPECT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(ListFile(), before);
}

TEST_F(CommandEntryTest, EditingChangesTextAndFormatButNeverLeavesABareAt) {
  CommandDialogSetup setup = Load(EditMode::EditCommand, 0);
  ASSERT_EQ(SaveCommandEntry(*app, setup, "Starting out", "Level 2 Heading"), CommandSave::Saved);
  EXPECT_EQ(app->List[0], (FaqEntry{"Starting out", "@Level 2 Heading"}));

  // The format of "Old style" is gone; the dialog chose none.
  setup = Load(EditMode::EditCommand, 3);
  // An empty name keeps the old reference line; writing it as given would leave just the @.
  ASSERT_EQ(SaveCommandEntry(*app, setup, "Older style", ""), CommandSave::Saved);
  EXPECT_EQ(app->List[3], (FaqEntry{"Older style", "@Gone Heading"}));
  EXPECT_EQ(app->List.size(), 4u);
}

TEST_F(CommandEntryTest, LineBreaksInTheTextCannotSplitTheEntry) {
  const CommandDialogSetup setup = Load(EditMode::AddSpecial, 0);
  // The list file is read as pairs of lines, so a break inside the text would shift the entries
  // after it. Both a CR LF pair and a lone LF become one space.
  ASSERT_EQ(SaveCommandEntry(*app, setup, "Two\r\nlines\nhere", "Level 1 Heading"),
            CommandSave::Saved);
  EXPECT_EQ(app->List[0].Text, "Two lines here");
  EXPECT_EQ(ListFile().substr(0, 34), "Two lines here\r\n@Level 1 Heading\r\n");
}

}  // namespace
}  // namespace tavrik
