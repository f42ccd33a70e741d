/*
 * Covers making a new project, from the list of its files up to the full command with its dialogs.
 * NewProjectFiles names the files, ExistingNewProjectFiles finds those already present, and
 * MakeNewProject refuses a folder that holds one of them. MakeNewFAQ asks for a file through the
 * fake host and may keep or delete an existing FAQ. Its tests begin with another project open,
 * because a cancelled or failed attempt must leave that project in place. Queued dialog results
 * and answers have to be set before the call.
 */
#include "project/new_project.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "content/startup.h"
#include "core/paths.h"
#include "project/default_files.h"
#include "support/file_checks.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AllEntries;
using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;
using testing::WriteBytes;

class NewProjectTest : public AppTest {
 protected:
  // The folder is empty and no project is open, which the refusal test relies on when it expects
  // FaqLoaded to be false.
  void SetUp() override { folder = root.MakeFolder("new"); }
  std::string folder;
};

TEST_F(NewProjectTest, TheFilesOfANewProjectInTheOrderTheyAreWritten) {
  EXPECT_THAT(
      NewProjectFiles(folder),
      ElementsAre(folder + "Tavrik.TQA", folder + "FAQ/Tavrik.TXT", folder + "FAQ/FAQ00001.TXT",
                  folder + "FAQ/MAIN.TPL", folder + "FAQ/ANSWER.TPL", folder + "FAQ/FULLFAQ.TPL"));
  // Without the trailing separator it is the same folder.
  EXPECT_EQ(NewProjectFiles(folder.substr(0, folder.size() - 1)), NewProjectFiles(folder));
}

TEST_F(NewProjectTest, FilesAlreadyThereAreFoundInTheirOwnSpelling) {
  EXPECT_THAT(ExistingNewProjectFiles(folder), IsEmpty());
  // The files are created in the opposite order to the one expected, so the result must follow the
  // order of NewProjectFiles. It must also carry the names found on disk, such as TAVRIK.TQA for
  // Tavrik.TQA.
  WriteBytes(folder + "FAQ/answer.tpl", "mine");
  WriteBytes(folder + "TAVRIK.TQA", "[FAQ]\r\n");
  WriteBytes(folder + "FAQ/FAQ00002.TXT", "not one of them");
  EXPECT_THAT(ExistingNewProjectFiles(folder),
              ElementsAre(folder + "TAVRIK.TQA", folder + "FAQ/answer.tpl"));
}

TEST_F(NewProjectTest, ARefusedFolderGetsOneMessageAndNoFile) {
  // One file out of the six is enough for a refusal, and the check must come before the first
  // write, or a project file would be left behind.
  WriteBytes(folder + "FAQ/FAQ00001.TXT", "My own answer\r\n");
  EXPECT_FALSE(MakeNewProject(*app, folder));
  EXPECT_THAT(host.Messages(),
              ElementsAre("These files of a new FAQ are already in this folder:\r\n" + folder +
                          "FAQ/FAQ00001.TXT\r\n\r\nTavrik has left them alone and made no new "
                          "FAQ. Choose another folder, or move these files away first."));
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "My own answer\r\n");
  EXPECT_FALSE(root.Exists("new/Tavrik.TQA"));
  EXPECT_FALSE(app->Context.FaqLoaded);
}

TEST_F(NewProjectTest, ANewProjectIsMadeAndOpened) {
  // The folder does not exist yet and is passed without a final separator; both must be dealt with
  // before the paths are built.
  ASSERT_TRUE(MakeNewProject(*app, folder + "sub"));
  EXPECT_THAT(host.calls, IsEmpty());
  EXPECT_EQ(app->Context.ProjectFilePath, folder + "sub/Tavrik.TQA");
  EXPECT_TRUE(app->Context.FaqLoaded);
  EXPECT_THAT(app->List, ElementsAre(FaqEntry{"Here is a starter FAQ", "FAQ00001"}));
  EXPECT_EQ(app->ListIndex, 0);
  // The page folder is created too, although it is not in the list of NewProjectFiles, which names
  // files alone.
  EXPECT_TRUE(root.Exists("new/sub/HTML"));
}

constexpr const char* kRootRefused =
    "Sorry, but you may not create a FAQ in the root folder of a drive.\r\n\r\nPlease create a "
    "folder to hold your FAQ.  Thank you.";
constexpr const char* kExistingFaqQuestion =
    "There's already a FAQ in this folder with existing questions and answers.\r\n\r\nDo you "
    "want to reset your FAQ settings and keep the existing questions and answers, or do you want "
    "to delete these too?\r\n\r\nClick Yes to keep the existing questions and answers.\r\nClick "
    "No to delete them and start over.\r\nClick Cancel to leave your existing FAQ alone.";
constexpr const char* kExistingFaqTitle = "Use existing Questions and Answers?";
// These are the names in the FAQ folder; the project file is absent because it lies one level
// higher.
constexpr const char* kStarterFiles[] = {"ANSWER.TPL", "FAQ00001.TXT", "FULLFAQ.TPL", "MAIN.TPL",
                                         "Tavrik.TXT"};

// New FAQ, with a project open before it ("old", one entry) and a folder
// "faq" that may already hold a FAQ of ten answers.
class MakeNewFaqTest : public AppTest {
 protected:
  void SetUp() override {
    old = MakeProject("old", BuiltInProjectFile(), "Old question\r\nFAQ00001\r\n");
    ASSERT_EQ(OpenProject(*app, old + "TAVRIK.TQA"), "");
    // Taken after opening, so that a later comparison shows whether a failed attempt left the
    // context half changed.
    openBefore = app->Context;
    folder = root.MakeFolder("faq");
  }

  void WriteTenAnswers() {
    std::string list;
    for (int n = 1; n <= 10; ++n) {
      const std::string number = std::to_string(n);
      // Pads the number to five digits: 1 gets four zeros and becomes FAQ00001, 10 gets three and
      // becomes FAQ00010.
      const std::string name = "FAQ" + std::string(5 - number.size(), '0') + number;
      list += "Question " + number + "\r\n" + name + "\r\n";
      WriteBytes(folder + "FAQ/" + name + ".TXT", "Answer\r\n");
    }
    listText = list;
    WriteBytes(folder + "FAQ/Tavrik.TXT", listText);
    // Its title and number differ from the built-in ones, so the tests can tell a file that was
    // reset from one left alone.
    WriteBytes(folder + "TAVRIK.TQA", "[FAQ]\r\nTitle=Mine\r\n[IO]\r\nHighFAQNum=11\r\n");
  }

  // A missing path stands for a cancelled dialog. The title is the bare file name, which the
  // dialog returns apart from the path, so a test that picks another name must pass both.
  NewFaqResult Choose(std::optional<std::string> path, std::string title = "TAVRIK.TQA") {
    if (path) {
      host.QueueFile(FileDialogResult{*path, std::move(title)});
    } else {
      host.QueueFile(std::nullopt);
    }
    return MakeNewFAQ(*app);
  }

  void ExpectOldProjectStillOpen() {
    EXPECT_EQ(app->Context.ProjectDir, openBefore.ProjectDir);
    EXPECT_EQ(app->Context.ProjectFilePath, openBefore.ProjectFilePath);
    EXPECT_EQ(app->Context.HtmlDir, openBefore.HtmlDir);
    EXPECT_THAT(app->List, ElementsAre(FaqEntry{"Old question", "FAQ00001"}));
  }

  std::string old;
  std::string folder;
  std::string listText;
  ProjectContext openBefore;
};

TEST_F(MakeNewFaqTest, ANewEmptyFolderBecomesTheOpenProject) {
  const std::string fresh = folder + "fresh/";
  EXPECT_EQ(Choose(fresh + "TAVRIK.TQA"), NewFaqResult::Opened);

  ASSERT_EQ(host.fileDialogs.size(), 1u);
  const FileDialogSpec& dialog = host.fileDialogs[0];
  // It is a save dialog, since the chosen file normally does not exist yet. The overwrite prompt
  // is off because MakeNewFAQ asks its own question when the folder already holds a FAQ.
  EXPECT_FALSE(dialog.open);
  EXPECT_EQ(dialog.title, "Select or create a folder for your new FAQ");
  EXPECT_EQ(dialog.filter, "Tavrik files (*.TQA)|*.TQA");
  EXPECT_EQ(dialog.filterIndex, 1);
  EXPECT_EQ(dialog.defaultExt, "TQA");
  EXPECT_EQ(dialog.fileName, "TAVRIK.TQA");
  EXPECT_EQ(dialog.initialDir, old);
  EXPECT_FALSE(dialog.fileMustExist);
  EXPECT_FALSE(dialog.overwritePrompt);
  EXPECT_THAT(host.Boxes(), IsEmpty());

  EXPECT_EQ(app->Context.ProjectDir, fresh);
  // The user picked TAVRIK.TQA, but with no such file present the new one gets the program's own
  // spelling.
  EXPECT_EQ(app->Context.ProjectFilePath, fresh + "Tavrik.TQA");
  EXPECT_THAT(app->List, ElementsAre(FaqEntry{"Here is a starter FAQ", "FAQ00001"}));
  EXPECT_EQ(app->ListIndex, 0);
  EXPECT_TRUE(std::filesystem::is_directory(fresh + "HTML"));
  EXPECT_EQ(app->headlessView.caption, "Tavrik - Your FAQ Page Title - [Q:1 H:0]");
  EXPECT_TRUE(app->headlessView.editButtonsEnabled);
  EXPECT_EQ(ReadBytes(fresh + "Tavrik.TQA"), BuiltInProjectFile());
}

TEST_F(MakeNewFaqTest, NothingChangesWhenTheDialogGivesNoFolderOrTheRoot) {
  struct Case {
    const char* what;
    std::optional<std::string> path;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"cancelled", std::nullopt, {}},
      {"empty path", "", {}},
      {"root", "/TAVRIK.TQA", {kRootRefused}},
      {"root, other name", "/notes.txt", {kRootRefused}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.Clear();
    EXPECT_EQ(Choose(c.path, c.path ? GetNamePart(*c.path) : ""), NewFaqResult::Unchanged);
    EXPECT_EQ(host.Boxes(), c.boxes);
    ExpectOldProjectStillOpen();
  }
  EXPECT_THAT(AllEntries(folder), IsEmpty());
}

TEST_F(MakeNewFaqTest, AnotherFileNameIsTakenAsTheFoldersProjectFile) {
  EXPECT_EQ(Choose(folder + "notes.txt", "notes.txt"), NewFaqResult::Opened);
  EXPECT_THAT(host.Boxes(),
              ElementsAre("Your Tavrik project file must be named TAVRIK.TQA\r\nTavrik will "
                          "rename it for you and create your new FAQ project as\r\n" +
                          folder + "TAVRIK.TQA"));
  // The chosen name is never used for a file; notes.txt does not appear in the folder.
  EXPECT_THAT(AllEntries(folder), ElementsAre("FAQ", "HTML", "Tavrik.TQA"));
  EXPECT_EQ(app->Context.ProjectDir, folder);
}

TEST_F(MakeNewFaqTest, YesKeepsTheQuestionsAndAnswersAndNumbersAfterThem) {
  WriteTenAnswers();
  host.QueueAnswer(Answer::Yes, kExistingFaqTitle);
  EXPECT_EQ(Choose(folder + "TAVRIK.TQA"), NewFaqResult::Opened);
  EXPECT_THAT(host.Questions(), ElementsAre(kExistingFaqQuestion));

  std::string expected = BuiltInProjectFile();
  // The length 12 is that of "HighFAQNum=2". The new value of 13 lies above both the last answer,
  // FAQ00010, and the 11 in the old project file. Everything else must equal the built-in text, so
  // the old title is gone.
  expected.replace(expected.find("HighFAQNum=2"), 12, "HighFAQNum=13");
  EXPECT_EQ(ReadBytes(folder + "TAVRIK.TQA"), expected);
  EXPECT_EQ(ReadBytes(folder + "FAQ/Tavrik.TXT"), listText);
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00010.TXT"), "Answer\r\n");
  // Ten answers and the list make 11, so no starter answer or template was added.
  EXPECT_EQ(AllEntries(folder + "FAQ").size(), 11u);
  EXPECT_EQ(app->List.size(), 10u);
  EXPECT_EQ(app->ListIndex, 0);
}

TEST_F(MakeNewFaqTest, NoDeletesTheFilesOfTheFaqFolderOnly) {
  WriteTenAnswers();
  WriteBytes(folder + "FAQ/pictures/logo.gif", "GIF");
  const std::string outside = root.Write("outside/keep.txt", "mine");
  // A link and a subfolder are put among the answers because deletion must pass over both: the
  // link stays, its target keeps its content, and the picture below the folder survives.
  std::filesystem::create_symlink(outside, folder + "FAQ/link.txt");
  host.QueueAnswer(Answer::No, kExistingFaqTitle);
  EXPECT_EQ(Choose(folder + "TAVRIK.TQA"), NewFaqResult::Opened);

  std::vector<std::string> expected(std::begin(kStarterFiles), std::end(kStarterFiles));
  expected.push_back("link.txt");
  expected.push_back("pictures");
  // The two extra names were added at the end, and the listing they are compared with is in sorted
  // order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(AllEntries(folder + "FAQ"), expected);
  EXPECT_EQ(ReadBytes(folder + "FAQ/pictures/logo.gif"), "GIF");
  EXPECT_EQ(ReadBytes(outside), "mine");
  EXPECT_EQ(ReadBytes(folder + "TAVRIK.TQA"), BuiltInProjectFile());
  EXPECT_THAT(app->List, ElementsAre(FaqEntry{"Here is a starter FAQ", "FAQ00001"}));
}

TEST_F(MakeNewFaqTest, CancelLeavesBothFoldersAndTheOpenProjectAlone) {
  WriteTenAnswers();
  const std::string oldFile = ReadBytes(old + "TAVRIK.TQA");
  host.QueueAnswer(Answer::Cancel, kExistingFaqTitle);
  EXPECT_EQ(Choose(folder + "TAVRIK.TQA"), NewFaqResult::Unchanged);
  ExpectOldProjectStillOpen();
  EXPECT_EQ(ReadBytes(folder + "TAVRIK.TQA"), "[FAQ]\r\nTitle=Mine\r\n[IO]\r\nHighFAQNum=11\r\n");
  EXPECT_EQ(AllEntries(folder + "FAQ").size(), 11u);
  // The project open before is checked on disk as well as in memory, since Cancel must not write
  // to it either.
  EXPECT_EQ(ReadBytes(old + "TAVRIK.TQA"), oldFile);
}

TEST_F(MakeNewFaqTest, NoThroughAFaqFolderThatIsALinkDeletesNothing) {
  const std::string elsewhere = root.MakeFolder("elsewhere");
  WriteBytes(elsewhere + "Tavrik.TXT", "Q\r\nFAQ00001\r\n");
  WriteBytes(elsewhere + "FAQ00001.TXT", "Someone else's answer\r\n");
  std::filesystem::create_symlink(elsewhere, folder + "FAQ");
  host.QueueAnswer(Answer::No, kExistingFaqTitle);
  // After the user says No, the files would be deleted through the link, in a folder outside the
  // project. The attempt has to fail as a whole, with an error and not with Unchanged, which
  // stands for a choice that was cancelled or refused.
  EXPECT_EQ(Choose(folder + "TAVRIK.TQA"), NewFaqResult::Failed);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_THAT(host.Messages()[0], ::testing::StartsWith("Error: 75 in: MakeNewFAQ\r\n"));
  EXPECT_THAT(AllEntries(elsewhere), ElementsAre("FAQ00001.TXT", "Tavrik.TXT"));
  ExpectOldProjectStillOpen();
}

TEST_F(MakeNewFaqTest, AFailedWriteLeavesTheOpenProjectOpen) {
  // A file where the FAQ folder should be: the starter files cannot be written.
  WriteBytes(folder + "FAQ", "in the way");
  // No answer is queued: with a plain file in place of the FAQ folder there is no question list,
  // so nothing is asked and the failure comes while writing.
  EXPECT_EQ(Choose(folder + "TAVRIK.TQA"), NewFaqResult::Failed);
  ASSERT_EQ(host.Messages().size(), 1u);
  // The number is left open and only the start and the procedure's name are checked, as it is the
  // reporting that matters here.
  EXPECT_THAT(host.Messages()[0], ::testing::StartsWith("Error: "));
  EXPECT_THAT(host.Messages()[0], ::testing::HasSubstr(" in: MakeNewFAQ\r\n"));
  ExpectOldProjectStillOpen();
}

}  // namespace
}  // namespace tavrik
