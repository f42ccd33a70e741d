/*
 * Runs the export that gathers a project's answers into one text file, FAQ/WholeFAQ.TXT, and
 * checks the file's bytes together with what the fake host recorded. Each test calls Open first,
 * because it sets the folder that the answer files are then written into and empties the host's
 * log, so that messages from opening are not counted. ConsolidateFAQ reports the path and whether
 * the result may be opened; ConsolidateProject is used where the protection of existing files
 * matters.
 */
#include "project/consolidate_faq.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "content/startup.h"
#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;
using testing::WriteBytes;

// The size test counts each rule as 39 bytes, its CR LF included, so a change of length here must
// be made there too.
constexpr const char* kRule = "=====================================\r\n";

class ConsolidateFaqTest : public AppTest {
 protected:
  void Open(const char* list) {
    folder = MakeProject("p", "[FAQ]\r\nTitle=T\r\n", list);
    ASSERT_EQ(OpenProject(*app, folder + "TAVRIK.TQA"), "");
    host.Clear();
  }
  std::string folder;
};

// A block is question, rule, answer, one more line end, rule. The heading keeps its text but loses
// its "@" line, and a held question keeps its "*". FAQ00003 has no file on purpose: its block then
// holds two bare line ends and the run still succeeds.
TEST_F(ConsolidateFaqTest, OneBlockPerEntryWithTheHeadingOnItsOwnLine) {
  Open(
      "First?\r\nFAQ00001\r\nPart two\r\n@Level 1 Heading\r\n*Held?\r\nFAQ00002\r\n"
      "Lost?\r\nFAQ00003\r\n");
  WriteBytes(folder + "FAQ/FAQ00001.TXT", "One.\r\nTwo lines.\r\n");
  WriteBytes(folder + "FAQ/FAQ00002.TXT", "Not yet.\r\n\r\n");
  // Starting with the window shown and enabled lets the final checks notice one left hidden or
  // disabled.
  app->view->SetFindWindowState(true, true);

  const std::optional<ConsolidateOutcome> done = ConsolidateFAQ(*app);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->path, folder + "FAQ/WholeFAQ.TXT");
  EXPECT_TRUE(done->open);
  EXPECT_EQ(ReadBytes(done->path), std::string("First?\r\n") + kRule +
                                       "One.\r\nTwo lines.\r\n\r\n" + kRule + "Part two\r\n" +
                                       "*Held?\r\n" + kRule + "Not yet.\r\n\r\n\r\n" + kRule +
                                       "Lost?\r\n" + kRule + "\r\n\r\n" + kRule);
  EXPECT_THAT(host.Messages(), IsEmpty());
  std::vector<bool> busy;
  for (const HostCall& call : host.calls) {
    if (call.kind == HostCall::Kind::Busy) busy.push_back(call.flag);
  }
  EXPECT_THAT(busy, ElementsAre(true, false));
  EXPECT_GT(host.pumps, 0);
  // The windows are given back as they were.
  EXPECT_TRUE(app->headlessView.mainEnabled);
  EXPECT_TRUE(app->headlessView.findVisible);
  EXPECT_TRUE(app->headlessView.findEnabled);
}

TEST_F(ConsolidateFaqTest, AFileTooLargeForTheOwnEditorIsOpenedOnlyWithAnEditorSet) {
  Open("Big?\r\nFAQ00001\r\n");
  // The block around the answer brings the file to the limit exactly.
  const std::size_t around = std::string("Big?\r\n").size() + 2 * 39 + 4;
  // Here around is 6 + 78 + 4 = 88; the 4 is the answer's own CR LF plus the one added after it. A
  // file one byte below the limit opens, while one exactly at the limit needs an editor.
  const struct Case {
    std::size_t answer;
    const char* editor;
    bool open;
  } cases[] = {{kOwnEditorLimit - around - 1, "", true},
               {kOwnEditorLimit - around, "", false},
               {kOwnEditorLimit - around, "/usr/bin/editor", true}};
  for (const Case& c : cases) {
    host.Clear();
    ASSERT_TRUE(INIWriteSetting(*app, "App", "HTMLEditor", c.editor, folder + "TAVRIK.TQA"));
    WriteBytes(folder + "FAQ/FAQ00001.TXT", std::string(c.answer, 'x') + "\r\n");
    const std::optional<ConsolidateOutcome> done = ConsolidateFAQ(*app);
    ASSERT_TRUE(done);
    EXPECT_EQ(fs::file_size(done->path), c.answer + around) << c.answer;
    EXPECT_EQ(done->open, c.open) << c.answer << c.editor;
    if (c.open) {
      EXPECT_THAT(host.Messages(), IsEmpty());
    } else {
      EXPECT_THAT(host.Messages(),
                  ElementsAre("Your FAQ has been consolidated in " + folder +
                              "FAQ/WholeFAQ.TXT\r\n\r\nIt's too large to edit in Tavrik's own "
                              "editor, though."));
    }
  }
}

TEST_F(ConsolidateFaqTest, ALinkAtTheFileIsReplacedNeverWrittenThrough) {
  Open("Q?\r\nFAQ00001\r\n");
  WriteBytes(root / "victim", "keep me");
  fs::create_symlink(root / "victim", folder + "FAQ/WholeFAQ.TXT");
  ASSERT_TRUE(ConsolidateProject(*app));
  EXPECT_EQ(ReadBytes(root / "victim"), "keep me");
  // An untouched victim alone would not prove that the file was written; the link itself must have
  // given way to a real file.
  EXPECT_FALSE(fs::is_symlink(folder + "FAQ/WholeFAQ.TXT"));
}

TEST_F(ConsolidateFaqTest, AnAnswerOfTheFilesNameIsLeftAlone) {
  // The entry's name differs from WholeFAQ in letter case alone, and that must count as the same
  // file even where the file system keeps the two apart.
  Open("Q?\r\nwholefaq\r\n");
  WriteBytes(folder + "FAQ/wholefaq.TXT", "precious\r\n");
  EXPECT_EQ(ConsolidateProject(*app), std::nullopt);
  EXPECT_EQ(ReadBytes(folder + "FAQ/wholefaq.TXT"), "precious\r\n");
  EXPECT_THAT(host.Messages(),
              ElementsAre("The consolidated FAQ is written to " + folder +
                          "FAQ/WholeFAQ.TXT, which is the answer file of this entry:\r\n\r\n"
                          "Q?\r\nwholefaq\r\n\r\nTavrik has left that answer alone and written "
                          "no file."));
}

}  // namespace
}  // namespace tavrik
