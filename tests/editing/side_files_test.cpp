/*
 * Opens a text file beside the project for editing and checks which of two ways it goes. Without a
 * preferred editor the caller gets the text, name and caption, and the application state records
 * the path and the mode. With one, a program is started on the file and no edit is returned.
 */
#include "editing/side_files.h"

#include <gmock/gmock.h>

#include "core/edit_mode.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using testing::ReadBytes;

class SideFilesTest : public AppTest {
 protected:
  void SetUp() override {
    project = MakeProject("proj", "[FAQ]\r\n", "");
    UseProject(project);
  }
  // Ends with a slash, so the tests append "FAQ/..." directly.
  std::string project;
};

// Both kinds of line break are removed from the end, however many there are; those inside the text
// stay.
TEST_F(SideFilesTest, TheBuiltInEditorGetsTheTextWithoutItsFinalLineBreaks) {
  struct Case {
    const char* bytes;
    const char* text;
  } cases[] = {
      {"one\r\ntwo\r\n\r\n", "one\r\ntwo"},
      {"one\r\n", "one"},
      {"one", "one"},
      {"\r\n", ""},
      {"a\n\n", "a"},
  };
  for (const Case& c : cases) {
    const std::string path = root.Write("proj/FAQ/notes.txt", c.bytes);
    const std::optional<SideFileEdit> edit = BeginEditSideFile(*app, path);
    ASSERT_TRUE(edit) << c.bytes;
    EXPECT_EQ(edit->text, c.text) << c.bytes;
    EXPECT_EQ(edit->name, path);
    EXPECT_EQ(edit->caption, "Editing " + path);
    EXPECT_EQ(app->EditAnyPath, path);
    EXPECT_EQ(app->EditMode, EditMode::EditAny);
  }
}

// A bare name gets the FAQ folder and ".TXT" for its path, but the caption shows it as given.
TEST_F(SideFilesTest, ANameOfTheFaqFolderIsCreatedEmptyWhenMissing) {
  const std::optional<SideFileEdit> edit = BeginEditSideFile(*app, "METAKEYS");
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->caption, "Editing METAKEYS");
  EXPECT_EQ(app->EditAnyPath, project + "FAQ/METAKEYS.TXT");
  EXPECT_EQ(ReadBytes(project + "FAQ/METAKEYS.TXT"), "");
}

TEST_F(SideFilesTest, APreferredEditorIsStartedOnTheFile) {
  app->Context.HtmlEditor = "kate --new";
  const std::string path = root.Write("proj/FAQ/it's.txt", "x");
  EXPECT_FALSE(BeginEditSideFile(*app, path));
  // The path is quoted for a shell: the apostrophe closes the quotes, follows escaped, and opens
  // them again.
  EXPECT_EQ(host.Texts(HostCall::Kind::StartProgram),
            std::vector<std::string>{"kate --new '" + project + "FAQ/it'\\''s.txt'"});
  EXPECT_EQ(app->EditMode, EditMode::None);

  // A failed start also returns no edit, but leaves one error message.
  host.openResult = false;
  EXPECT_FALSE(BeginEditSideFile(*app, path));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_THAT(host.Messages()[0], ::testing::StartsWith("Error: 53 in: EditSideFile\r\n"));
}

}  // namespace
}  // namespace tavrik
