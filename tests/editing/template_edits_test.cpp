/*
 * Covers the steps taken before a template, style sheet or rules file opens in an editor. Names
 * come from project or user settings and are looked up in several folders; then the file is
 * converted, copied or created if needed, and finally an editor is started or the path is
 * returned. Problems are reported through the host, whose recorded calls the tests compare. Older
 * placeholders in templates are converted on the way, and such a file is written back first.
 */
#include "editing/template_edits.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "core/files.h"
#include "core/process.h"
#include "core/settings.h"
#include "generator/search_replace_file.h"
#include "support/file_limits.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::IsEmpty;
using testing::ReadBytes;
using Kind = HostCall::Kind;

// Replaces ":MYQUESTIONS:" in the main template. The tests compare it byte for byte, line breaks
// included.
constexpr const char* kMainLinks =
    "<a name=\"ListOfLinks\"></a>\r\n<START>\r\n<a href=\":answerhtmlfile:\">:question:</a>\r\n"
    "<br>\r\n<END>";
// Its "#TOP" link leads to the anchor at the start of the questions block below, and its
// ":question:" anchors are the targets of the links there, so the two blocks belong together.
constexpr const char* kFullFaqAnswers =
    "<hr>\r\n<STARTFFA>\r\n<a name=\":question:\"></a>\r\n:question:<br>\r\n:answer:\r\n"
    "<a href=\"#TOP\">Back to top</a>\r\n<hr>\r\n<ENDFFA>";
constexpr const char* kFullFaqQuestions =
    "<a name=\"TOP\"></a>\r\n<STARTFFQ>\r\n<ul>\r\n<li><a href=\"#:question:\">:question:</a></li>"
    "\r\n</ul>\r\n<ENDFFQ>";

// Keys and placeholders match in any letter case, but a placeholder needs both colons and its
// exact name. No value means the file need not be written. A placeholder of another template gives
// a value equal to the input, which still leads to a write.
TEST(ConvertOldPlaceholdersTest, EachTemplateConvertsItsOwnOlderPlaceholders) {
  struct Case {
    const char* key;
    std::string text;
    std::optional<std::string> converted;
  } cases[] = {
      {"Main", "<body>\r\n:MYQUESTIONS:\r\n</body>",
       "<body>\r\n" + std::string(kMainLinks) + "\r\n</body>"},
      {"Main", "a :myQuestions: b", "a " + std::string(kMainLinks) + " b"},
      {"Answer", ":MYANSWERS:", ":answer:"},
      {"Answer", "<p>:myanswers:</p><p>:MyAnswers:</p>", "<p>:answer:</p><p>:answer:</p>"},
      {"answer", ":MYANSWERS:", ":answer:"},
      {"FullFAQ", ":MYFULLFAQQUESTIONS:\r\n:myfullfaqanswers:",
       std::string(kFullFaqQuestions) + "\r\n" + kFullFaqAnswers},
      // Another template's placeholder stays, but the text is to be written.
      {"Answer", ":MYQUESTIONS: :MYANSWERS:", ":MYQUESTIONS: :answer:"},
      {"Main", ":MYFULLFAQANSWERS:", ":MYFULLFAQANSWERS:"},
      // Nothing of the older format: nothing to write.
      {"Answer", ":answer: :question:", std::nullopt},
      {"Main", ":MYQUESTION: MYQUESTIONS", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertOldPlaceholders(c.key, c.text), c.converted) << c.key << ": " << c.text;
  }
}

class TemplateEditsTest : public AppTest {
 protected:
  void SetUp() override {
    project = MakeProject("proj", "[FAQ]\r\n", "");
    UseProject(project);
    // As an opened project has it: names relative to the current folder
    // are the project folder's.
    ASSERT_EQ(chdir(project.c_str()), 0);
  }
  void Set(const char* section, const char* key, const std::string& value) {
    WriteProjectSetting(*app, section, key, value);
  }
  // The message contains the full path that was tried, so the tests also check in which folder the
  // file was looked for.
  std::string CannotLocate(const std::string& path) const {
    return "Can't locate file: \r\n" + path +
           "\r\nPlease try again after ensuring that file is in correct folder.";
  }
  std::string project;
};

// A plain file name is found in the FAQ folder, one with a subfolder under the project folder.
TEST_F(TemplateEditsTest, ATemplateWithOlderPlaceholdersIsWrittenBackBeforeItOpens) {
  const std::string answer = root.Write("proj/FAQ/answer.tpl", "<html>:myanswers:</html>\r\n");
  const std::string main = root.Write("proj/layout/main.tpl", "  <START>:MYANSWERS:<END>");
  Set("Templates", "Answer", "answer.tpl");
  Set("Templates", "Main", "layout/main.tpl");

  EXPECT_EQ(BeginEditTemplate(*app, "Answer"), answer);
  EXPECT_EQ(ReadBytes(answer), "<html>:answer:</html>\r\n");
  // Another template's placeholder is kept, yet the file is written again.
  EXPECT_EQ(BeginEditTemplate(*app, "Main"), main);
  // Writing back also drops the spaces at the start and adds a line break at the end.
  EXPECT_EQ(ReadBytes(main), "<START>:MYANSWERS:<END>\r\n");
  // The path is only returned; no editor was started and nothing was reported.
  EXPECT_THAT(host.calls, IsEmpty());
}

// The leading spaces would be lost in a write, and the file information would differ, so both
// checks show that the file was left alone. The setting may hold a full path.
TEST_F(TemplateEditsTest, ATemplateOfTheCurrentFormatIsNotWritten) {
  const std::string path = root.Write("proj/FAQ/answer.tpl", "  :answer:");
  Set("Templates", "Answer", path);
  const std::optional<FileInfo> before = GetFileInfo(path);
  EXPECT_EQ(BeginEditTemplate(*app, "Answer"), path);
  EXPECT_EQ(ReadBytes(path), "  :answer:");
  EXPECT_EQ(GetFileInfo(path), before);
}

// The user gets a message and the project file in the text editor, where the missing key belongs.
TEST_F(TemplateEditsTest, AnUnsetKeyOpensTheProjectFileInstead) {
  EXPECT_EQ(BeginEditTemplate(*app, "FullFAQ"), std::nullopt);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{
                                 "Nothing defined for FullFAQ in TAVRIK.TQA, [Templates] section."
                                 "\r\nEventually Tavrik will handle this automatically.\r\n"
                                 "But for now, you'll have to cope."});
  EXPECT_EQ(host.Texts(Kind::TextEditor), std::vector<std::string>{app->Context.ProjectFilePath});
}

// In contrast to an unset key, a missing file does not open the project file.
TEST_F(TemplateEditsTest, AMissingTemplateIsNamedWhereItWasLookedFor) {
  Set("Templates", "Main", "gone.tpl");
  EXPECT_EQ(BeginEditTemplate(*app, "Main"), std::nullopt);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{CannotLocate(project + "FAQ/gone.tpl")});
  EXPECT_THAT(host.Texts(Kind::TextEditor), IsEmpty());
}

TEST_F(TemplateEditsTest, AFailedWriteLeavesTheTemplateAndIsReported) {
  // The text has 114 bytes. The links that replace the 13 bytes of the placeholder are longer, so
  // the result exceeds the limit set below.
  const std::string text = ":MYQUESTIONS:" + std::string(100, ' ') + "x";
  const std::string path = root.Write("proj/FAQ/main.tpl", text);
  Set("Templates", "Main", "main.tpl");
  {
    testing::ScopedFileSizeLimit limit(text.size());
    EXPECT_EQ(BeginEditTemplate(*app, "Main"), std::nullopt);
  }
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_THAT(host.Messages()[0], ::testing::StartsWith("Error: 61 in: frmMAIN:EditTemplate\r\n"));
  // The old text is intact, so the user can try again once there is room.
  EXPECT_EQ(ReadBytes(path), text);
}

// The style sheet is looked for before any editor is considered, so the configured "kate" does not
// start in either case.
TEST_F(TemplateEditsTest, WithoutAStyleSheetNothingStarts) {
  Set("FAQ", "CSSEditor", "kate");
  EditCssFile(*app);
  EXPECT_EQ(host.Messages(),
            std::vector<std::string>{"Please specify CSSFile=drive:\\path\\filename.css in the "
                                     "[FAQ] section of your TAVRIK.TQA file."});
  EXPECT_THAT(host.Texts(Kind::StartProgram), IsEmpty());
  EXPECT_THAT(host.Texts(Kind::TextEditor), IsEmpty());

  host.Clear();
  Set("FAQ", "CSSFile", "HTML/none.css");
  EditCssFile(*app);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{CannotLocate(project + "FAQ/HTML/none.css")});
  EXPECT_THAT(host.Texts(Kind::StartProgram), IsEmpty());
}

// The editor of the project comes before that of the user, and with both empty the built-in text
// editor opens the file. An empty setting counts as unset, which lets each row overwrite the
// settings of the row before.
TEST_F(TemplateEditsTest, TheStyleSheetOpensInTheFirstEditorNamed) {
  const std::string inHtml = root.Write("proj/HTML/site.css", "body {}\r\n");
  const std::string inFaq = root.Write("proj/FAQ/faq.css", "p {}\r\n");
  struct Case {
    const char* cssFile;
    const char* projectEditor;
    const char* userEditor;
    std::string path;
    Kind kind;
    std::string started;
  } cases[] = {
      {"HTML/site.css", "", "", inHtml, Kind::TextEditor, inHtml},
      {"faq.css", "", "gedit --new-window", inFaq, Kind::StartProgram,
       "gedit --new-window " + QuoteCommandWord(inFaq)},
      {"faq.css", "kate", "gedit", inFaq, Kind::StartProgram, "kate " + QuoteCommandWord(inFaq)},
      {inHtml.c_str(), "kate", "", inHtml, Kind::StartProgram, "kate " + QuoteCommandWord(inHtml)},
  };
  for (const Case& c : cases) {
    host.Clear();
    Set("FAQ", "CSSFile", c.cssFile);
    Set("FAQ", "CSSEditor", c.projectEditor);
    WriteAppSetting(*app, "Editors", "CSSEditor", c.userEditor);
    EditCssFile(*app);
    EXPECT_EQ(host.Texts(c.kind), std::vector<std::string>{c.started}) << c.cssFile;
    // A single call means that no message came along with the editor.
    EXPECT_EQ(host.calls.size(), 1u) << c.cssFile;
  }

  // The settings of the last row still apply, so this is a start of "kate" that fails.
  host.Clear();
  host.openResult = false;
  EditCssFile(*app);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_THAT(host.Messages()[0],
              ::testing::StartsWith("Error: 53 in: frmMAIN:mnuEditCSSFile_Click\r\n"));
}

class SearchReplaceFileEditTest : public AppTest {
 protected:
  void Name(const char* name) {
    WriteAppSetting(*app, "SearchAndReplace", "SearchAndReplaceFile", name);
  }
  // The user's own copy, under the settings folder and with the same relative name.
  std::string Own() const { return app->paths.SettingsDir() + "rules/sr.txt"; }
};

TEST_F(SearchReplaceFileEditTest, NothingOpensWithoutTheSetting) {
  EditSearchReplaceFile(*app);
  EXPECT_THAT(host.calls, IsEmpty());
}

// A file beside the program that can be written is edited in place, and no own copy appears.
TEST_F(SearchReplaceFileEditTest, TheRulesFileOpensWhereTheRulesAreReadFrom) {
  Name("rules/sr.txt");
  const std::string beside = root.Write("program/rules/sr.txt", "a=b\r\n");
  EditSearchReplaceFile(*app);
  EXPECT_EQ(host.Texts(Kind::TextEditor), std::vector<std::string>{beside});
  EXPECT_FALSE(FileExists(Own()));
}

// An empty file is created in the settings folder. The last check shows that the rules are then
// read from there, so the user's edits take effect.
TEST_F(SearchReplaceFileEditTest, AMissingRulesFileBecomesTheUsersOwn) {
  Name("rules/sr.txt");
  EditSearchReplaceFile(*app);
  EXPECT_EQ(host.Texts(Kind::TextEditor), std::vector<std::string>{Own()});
  EXPECT_EQ(ReadBytes(Own()), "");
  EXPECT_EQ(SearchReplaceFilePath(*app), Own());
}

TEST_F(SearchReplaceFileEditTest, AShippedReadOnlyRulesFileIsCopiedForTheUser) {
  // File permissions do not stop root, so the read-only file below would count as writable.
  if (!testing::PermissionsApply()) GTEST_SKIP() << "root may write any file";
  Name("rules/sr.txt");
  const std::string shipped = root.Write("system-data/tavrik/rules/sr.txt", "a=b\r\n");
  ASSERT_EQ(chmod(shipped.c_str(), 0444), 0);
  EditSearchReplaceFile(*app);
  EXPECT_EQ(host.Texts(Kind::TextEditor), std::vector<std::string>{Own()});
  EXPECT_EQ(ReadBytes(Own()), "a=b\r\n");
  // The shipped file still exists, so this also shows that the user's copy comes before it.
  EXPECT_EQ(SearchReplaceFilePath(*app), Own());
}

}  // namespace
}  // namespace tavrik
