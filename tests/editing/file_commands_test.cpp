/*
 * Runs the editor's file commands against a host that records calls instead of opening anything. A
 * selection is turned into a path: a file that exists goes to OpenDocument, or to StartProgram if
 * its extension has an editor of its own, while a missing one leads to a question or a message.
 * Answers and dialog results must be queued before the command that uses them. The other tests
 * cover the gallery file, the file dialog with its remembered folder, and the search and replace
 * rules.
 */
#include "editing/file_commands.h"

#include <gmock/gmock.h>

#include "core/files.h"
#include "core/process.h"
#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using testing::ReadBytes;
using Kind = HostCall::Kind;

constexpr const char* kCannotLocate = "Can't locate the file for editing.";

class FileCommandsTest : public AppTest {
 protected:
  void SetUp() override {
    project = MakeProject("proj", "[FAQ]\r\n", "");
    UseProject(project);
  }
  // Ends in a slash: the tests put relative paths straight after it.
  std::string project;
};

TEST_F(FileCommandsTest, TheSelectionNamesTheFileThatOpens) {
  root.Write("proj/FAQ/notes.txt", "n\r\n");
  root.Write("proj/FAQ/my.notes.txt", "n\r\n");
  root.Write("proj/HTML/Page.htm", "p\r\n");
  root.Write("proj/styles/site.css", "c\r\n");
  root.Write("proj/.htaccess", "h\r\n");
  const std::string outside = root.Write("elsewhere/other.txt", "o\r\n");
  // Files ending in css are now looked for in styles as well, which is how the bare name
  // "site.css" is found.
  WriteProjectSetting(*app, "DefaultPaths", "css", "styles");
  struct Case {
    std::string selection;
    // The path as it is on disk: "NOTES.TXT" must open FAQ/notes.txt, and "page.HTM" must open
    // HTML/Page.htm. The last case shows that an existing file outside the project may be opened
    // by its full path, though a new one may not be created there.
    std::string opened;
  } cases[] = {
      {"<!--INSERT:FAQ/notes.txt:INSERT-->", project + "FAQ/notes.txt"},
      {"  see <!--insert:FAQ/notes.txt:insert--> here\r\n", project + "FAQ/notes.txt"},
      {"notes.txt", project + "FAQ/notes.txt"},
      {"NOTES.TXT", project + "FAQ/notes.txt"},
      {"my.notes.txt", project + "FAQ/my.notes.txt"},
      {"page.HTM", project + "HTML/Page.htm"},
      {"site.css", project + "styles/site.css"},
      {".htaccess", project + ".htaccess"},
      {outside, outside},
  };
  for (const Case& c : cases) {
    // Forgets the calls of the case before, so the exact comparison below sees one opened file.
    host.Clear();
    EditFileFromSelection(*app, c.selection);
    EXPECT_EQ(host.Texts(Kind::OpenDocument), std::vector<std::string>{c.opened}) << c.selection;
    EXPECT_THAT(host.Boxes(), ::testing::IsEmpty()) << c.selection;
  }
}

TEST_F(FileCommandsTest, AMissingTextFileIsCreatedHoldingItsOwnPath) {
  const std::string path = project + "FAQ/new.txt";
  host.QueueAnswer(Answer::Yes, "Edit file ...");
  EditFileFromSelection(*app, " <!--INSERT:new.txt:INSERT--> ");
  // The bare name from the marker becomes a path in the FAQ folder, the place for a txt file when
  // DefaultPaths says nothing else.
  EXPECT_EQ(host.Questions(), std::vector<std::string>{"Can't locate: " + path +
                                                       "\r\n\r\nWould you like to create it?"});
  EXPECT_EQ(ReadBytes(path), path + "\r\n");
  // A file just created goes to the text editor, unlike the existing files above, which go to
  // OpenDocument.
  EXPECT_EQ(host.Texts(Kind::TextEditor), std::vector<std::string>{path});

  // Declined, nothing is made.
  host.Clear();
  host.QueueAnswer(Answer::No, "Edit file ...");
  EditFileFromSelection(*app, "other.txt");
  EXPECT_FALSE(FileExists(project + "FAQ/other.txt"));
  EXPECT_THAT(host.Texts(Kind::TextEditor), ::testing::IsEmpty());
}

TEST_F(FileCommandsTest, ANewFileGetsTheFolderItsExtensionNames) {
  // The test does not make keys/public itself, so creating the file has to make both folders.
  WriteProjectSetting(*app, "DefaultPaths", "asc", "keys/public");
  host.QueueAnswer(Answer::Yes, "Edit file ...");
  EditFileFromSelection(*app, "me.asc");
  const std::string path = project + "keys/public/me.asc";
  EXPECT_EQ(ReadBytes(path), path + "\r\n");
}

TEST_F(FileCommandsTest, ANewFileOutsideTheProjectIsRefused) {
  // The extension's folder leads out of the project, so creation is refused with a message and no
  // question; no answer is queued for that reason.
  WriteProjectSetting(*app, "DefaultPaths", "txt", "../shared");
  EditFileFromSelection(*app, "new.txt");
  // The ".." stays in the path, since the message shows it as it was put together.
  const std::string path = project + "../shared/new.txt";
  EXPECT_EQ(host.Messages(),
            std::vector<std::string>{"Can't locate: " + path +
                                     "\r\n\r\nA new file can only be created inside the project "
                                     "folder " +
                                     project});
  EXPECT_FALSE(FileExists(path));
}

TEST_F(FileCommandsTest, OnlyTheTextExtensionsAreOfferedForCreating) {
  struct Case {
    // When empty, the built-in extensions hold, html and css among them in any letter case. A
    // value replaces them: "PNGTXT", read without separators, offers a.png but no longer a.css.
    const char* textExtensions;
    const char* selection;
    bool offered;
  } cases[] = {
      {"", "picture.png", false}, {"", "README", false},      {"", "   ", false},
      {"", "FAQ/", false},        {"", "page.html", true},    {"", "style.Css", true},
      {"PNGTXT", "a.png", true},  {"PNGTXT", "a.css", false},
  };
  for (const Case& c : cases) {
    host.Clear();
    WriteAppSetting(*app, "Editors", "TextExtensions", c.textExtensions);
    // Queued just for the cases that ask. Answering No keeps the case from creating a file.
    if (c.offered) host.QueueAnswer(Answer::No, "Edit file ...");
    EditFileFromSelection(*app, c.selection);
    EXPECT_EQ(host.Messages(),
              c.offered ? std::vector<std::string>{} : std::vector<std::string>{kCannotLocate})
        << c.selection;
    EXPECT_EQ(host.Questions().size(), c.offered ? 1u : 0u) << c.selection;
  }
}

TEST_F(FileCommandsTest, TheEditorOfTheExtensionGetsTheNameAsOneWord) {
  WriteAppSetting(*app, "Editors", "txt", "gedit --new-window");
  // The names hold blanks, quotes and characters a shell would act on. Unquoted, "my notes.txt"
  // would reach the editor as two words.
  for (const char* name :
       {"plain.txt", "my notes.txt", "it's.txt", "a $HOME `x` \"q\".txt", "b\\s;|&*.txt"}) {
    host.Clear();
    const std::string path = root.Write(std::string("proj/FAQ/") + name, "x\r\n");
    EditFileFromSelection(*app, name);
    const auto started = host.Texts(Kind::StartProgram);
    // Must stop the test on failure, because started[0] is read next.
    ASSERT_EQ(started.size(), 1u) << name;
    // Splitting the recorded command again shows both halves of the rule: the setting's own words
    // stay apart, and the path stays whole.
    EXPECT_EQ(SplitCommandLine(started[0]),
              (std::vector<std::string>{"gedit", "--new-window", path}))
        << started[0];
  }

  // An editor that does not start is told, not passed over in silence.
  host.Clear();
  // The editor setting from above still holds and plain.txt exists by now, so the failed start is
  // what leads to the message.
  host.openResult = false;
  EditFileFromSelection(*app, "plain.txt");
  EXPECT_EQ(host.Messages(),
            std::vector<std::string>{"Can't start the editor: gedit --new-window '" + project +
                                     "FAQ/plain.txt'"});
}

TEST_F(FileCommandsTest, TheGalleryFileIsTheSettingOrTheFaqFoldersGallery) {
  // An absolute setting is used as it stands, and a relative one is taken from the project folder:
  // "FAQ/pictures.txt" opens project + "FAQ/pictures.txt".
  struct Case {
    std::string setting;
    std::string opened;
  } cases[] = {
      {"", project + "FAQ/Gallery.TXT"},
      {"/srv/shared/gallery.txt", "/srv/shared/gallery.txt"},
      {"FAQ/pictures.txt", project + "FAQ/pictures.txt"},
  };
  for (const Case& c : cases) {
    host.Clear();
    WriteProjectSetting(*app, "FAQ", "GalleryFile", c.setting);
    OpenGalleryFile(*app);
    EXPECT_EQ(host.Texts(Kind::TextEditor), std::vector<std::string>{c.opened}) << c.setting;
  }
}

TEST_F(FileCommandsTest, PickingAFileAsksWithTheExtensionAndRemembersItsFolder) {
  // Stands for a cancelled dialog, which gives an empty name and must leave LastDir unwritten.
  host.QueueFile(std::nullopt);
  EXPECT_EQ(PickFileName(*app, "*", "", ""), "");
  ASSERT_EQ(host.fileDialogs.size(), 1u);
  const FileDialogSpec& first = host.fileDialogs[0];
  EXPECT_TRUE(first.open);
  EXPECT_EQ(first.title, "Select a file");
  EXPECT_EQ(first.defaultExt, "*");
  EXPECT_EQ(first.fileName, "");
  // With no folder given and none remembered, the dialog starts at the root.
  EXPECT_EQ(first.initialDir, "/");
  EXPECT_EQ(first.filter, "* files (*.*)|*.*");
  EXPECT_EQ(first.filterIndex, 1);
  EXPECT_TRUE(first.fileMustExist);
  EXPECT_TRUE(first.hideReadOnly);
  EXPECT_EQ(ProjectString(*app, "App", "LastDir"), "");

  const std::string chosen = root.Write("pics/cat.gif", "g");
  host.QueueFile(FileDialogResult{chosen, "cat.gif"});
  EXPECT_EQ(PickFileName(*app, "gif", "", "Pick a file"), chosen);
  // The folder is kept with its closing slash: choosing pics/cat.gif stores pics/.
  EXPECT_EQ(ProjectString(*app, "App", "LastDir"), root / "pics/");
  EXPECT_EQ(host.fileDialogs[1].title, "Pick a file");
  EXPECT_EQ(host.fileDialogs[1].filter, "gif files (*.gif)|*.gif");

  // The last folder is where the next dialog starts, unless one is given.
  host.QueueFile(std::nullopt);
  // One result for each of the two calls below. Both are cancelled, so LastDir still names pics/
  // for the checks.
  host.QueueFile(std::nullopt);
  PickFileName(*app, "gif", "", "");
  PickFileName(*app, "gif", "/srv/", "");
  EXPECT_EQ(host.fileDialogs[2].initialDir, root / "pics/");
  EXPECT_EQ(host.fileDialogs[3].initialDir, "/srv/");
}

TEST_F(FileCommandsTest, SearchAndReplaceAppliesTheProgramsRulesFile) {
  // No value means there are no rules to apply: first because no file is set, then because the
  // file that is set does not exist.
  EXPECT_EQ(ApplyEditorSearchReplace(*app, "colour"), std::nullopt);
  WriteAppSetting(*app, "SearchAndReplace", "SearchAndReplaceFile", "rules.txt");
  EXPECT_EQ(ApplyEditorSearchReplace(*app, "colour"), std::nullopt);
  // The relative name in the setting is looked up in the program's folder, not in the project.
  root.Write("program/rules.txt", "colour=color\r\n");
  // The rule finds "Colour" in any letter case but puts in its own spelling, so the capital is
  // lost; the line break stays.
  EXPECT_EQ(ApplyEditorSearchReplace(*app, "Colour\r\ncolour"), "color\r\ncolor");
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace tavrik
