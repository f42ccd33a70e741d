#include "project/new_project.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;
using testing::WriteBytes;

class NewProjectTest : public AppTest {
 protected:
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
  WriteBytes(folder + "FAQ/answer.tpl", "mine");
  WriteBytes(folder + "TAVRIK.TQA", "[FAQ]\r\n");
  WriteBytes(folder + "FAQ/FAQ00002.TXT", "not one of them");
  EXPECT_THAT(ExistingNewProjectFiles(folder),
              ElementsAre(folder + "TAVRIK.TQA", folder + "FAQ/answer.tpl"));
}

TEST_F(NewProjectTest, ARefusedFolderGetsOneMessageAndNoFile) {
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
  ASSERT_TRUE(MakeNewProject(*app, folder + "sub"));
  EXPECT_THAT(host.calls, IsEmpty());
  EXPECT_EQ(app->Context.ProjectFilePath, folder + "sub/Tavrik.TQA");
  EXPECT_TRUE(app->Context.FaqLoaded);
  EXPECT_THAT(app->List, ElementsAre(FaqEntry{"Here is a starter FAQ", "FAQ00001"}));
  EXPECT_EQ(app->ListIndex, 0);
  EXPECT_TRUE(root.Exists("new/sub/HTML"));
}

}  // namespace
}  // namespace tavrik
