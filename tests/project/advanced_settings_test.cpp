/*
 * Runs the advanced settings code on small project files written for each case: building an
 * external program's command line, splitting it, starting it, and reading and saving the dialog's
 * values. A case calls Project first, which writes the file and makes it current, and then Folders
 * if it needs invented paths. The command line is one string that SplitCommandLine must later take
 * apart again, so several tests send it through both steps, and one starts a real process with it.
 */
#include "project/advanced_settings.h"

#include <sys/stat.h>

#include <array>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "core/console_host.h"
#include "core/process.h"
#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::ReadBytes;
using testing::WriteBytes;

// Ends inside the section, so a Default line appended by a test still belongs to AnswerExt; the
// text External makes can be continued in the same way.
constexpr const char* kExtensions =
    "[AnswerExt]\r\nCount=5\r\n1=htm\r\n2=html\r\n3=asp\r\n4=php\r\n5=php3\r\n";

// Section External<n> with the program and its five parameters.
std::string External(int n, const std::string& program,
                     const std::array<std::string, 5>& parms = {}) {
  std::string s = "[External" + std::to_string(n) + "]\r\nFullPathToExe=" + program + "\r\n";
  for (std::size_t p = 0; p < parms.size(); ++p) {
    // An empty parameter is left out of the file, and the later ones keep their numbers.
    if (!parms[p].empty()) s += "Parm" + std::to_string(p + 1) + "=" + parms[p] + "\r\n";
  }
  return s;
}

class AdvancedSettingsTest : public AppTest {
 protected:
  // A project with that project file; its folders are the real ones unless
  // a test sets others.
  void Project(const std::string& tqa) {
    folder = MakeProject("p", tqa);
    UseProject(folder);
  }
  // Changes the folders in memory only and creates nothing on disk. It has to come after Project,
  // which makes the new project's own folders current.
  void Folders(const std::string& project, const std::string& html) {
    app->Context.ProjectDir = project;
    app->Context.FaqDir = project + "FAQ/";
    app->Context.HtmlDir = html;
  }
  std::string folder;
};

TEST_F(AdvancedSettingsTest, CommandLinesOfPlainFoldersAreTheTextWithTheFoldersPutIn) {
  // The folder words match without regard to letter case and more than once in a parameter. A
  // folder put in is not searched again, so a project folder that itself contains ROOTDir stays as
  // it is. With no parameters the line ends in six spaces: one after the program and one for each
  // of the five.
  struct Case {
    std::array<std::string, 5> parms;
    std::string project;
    std::string line;
  } cases[] = {
      // One space after each parameter, also after the empty ones.
      {{"HTMLDirindex.html"}, "/site/", "PROG /site/HTML/index.html     "},
      {{}, "/site/", "PROG      "},
      {{"htmldir", "FaqDir", "rootDIR", "hTmLdIrFAQDIRrootdir", "x"},
       "/site/",
       "PROG /site/HTML/ /site/FAQ/ /site/ /site/HTML//site/FAQ//site/ x "},
      // Folders that hold the words come out whole, and nothing loops.
      {{"ROOTDirx", "HTMLDiry", "FAQDirz"},
       "/home/ROOTDir/",
       "PROG /home/ROOTDir/x /home/ROOTDir/HTML/y /home/ROOTDir/FAQ/z   "},
      {{"FAQDir", "HTMLDir"},
       "/p/rootdir-faqdir-htmldir/",
       "PROG /p/rootdir-faqdir-htmldir/FAQ/ /p/rootdir-faqdir-htmldir/HTML/    "},
  };
  for (const Case& c : cases) {
    Project(External(1, "PROG", c.parms));
    Folders(c.project, c.project + "HTML/");
    EXPECT_EQ(ExternalCommandLine(*app, 1), c.line) << c.parms[0];
  }
}

TEST_F(AdvancedSettingsTest, SplittingTheLineGivesTheProgramAndPlainArguments) {
  // The folder has to survive the split whatever quoting surrounds its word. A backslash before
  // the word is dropped outside quotes but kept inside double quotes, where it stands before a
  // slash: -i="\HTMLDir" with the folder /h/ gives -i=\/h/.
  struct Case {
    std::string parm;
    std::string htmlDir;
    std::vector<std::string> argv;
  } cases[] = {
      // What a shell would run as a second command is only arguments.
      {"; rm -rf ~", "/h/", {"PROG", ";", "rm", "-rf", "~"}},
      {"| x", "/h/", {"PROG", "|", "x"}},
      {"$(x)", "/h/", {"PROG", "$(x)"}},
      {"`x`", "/h/", {"PROG", "`x`"}},
      {"a&&b>c", "/h/", {"PROG", "a&&b>c"}},
      // Folders with blanks or shell characters stay in their one word,
      // outside quotes or inside either kind.
      {"HTMLDirindex.html", "/my site/", {"PROG", "/my site/index.html"}},
      {"--out=HTMLDir", "/a;b $(x) `y` |z/", {"PROG", "--out=/a;b $(x) `y` |z/"}},
      // (Quotes around a whole value are the settings file's own.)
      {"-i='HTMLDir x'", "/it's here/", {"PROG", "-i=/it's here/ x"}},
      {"-i=\"HTMLDir x\"", "/say \"hi\" \\ $HOME/", {"PROG", "-i=/say \"hi\" \\ $HOME/ x"}},
      {"\\HTMLDir", "/my site/", {"PROG", "/my site/"}},
      {"-i=\"\\HTMLDir\"", "/h/", {"PROG", "-i=\\/h/"}},
  };
  for (const Case& c : cases) {
    Project(External(1, "PROG", {c.parm}));
    Folders("/p/", c.htmlDir);
    const std::string line = ExternalCommandLine(*app, 1);
    const auto argv = SplitCommandLine(line);
    ASSERT_TRUE(argv.has_value()) << line;
    EXPECT_THAT(*argv, ElementsAreArray(c.argv)) << line;
  }
}

TEST_F(AdvancedSettingsTest, AProgramPathWithBlanksIsOneWordWhenItNamesAFile) {
  const std::string tools = root.MakeFolder("My Tools");
  // An empty file is enough for the path to count as one word.
  WriteBytes(tools + "tool", "");
  struct Case {
    std::string program;
    std::vector<std::string> argv;
  } cases[] = {
      {tools + "tool", {tools + "tool", "x"}},
      {"ROOTDirtool", {tools + "tool", "x"}},
      // Not a file: split as written, a program and its arguments.
      {"python3 " + tools + "script.py", {"python3", root / "My", "Tools/script.py", "x"}},
  };
  for (const Case& c : cases) {
    Project(External(1, c.program, {"x"}));
    // The tools folder plays the project folder, so ROOTDirtool becomes the path of the file just
    // made.
    Folders(tools, "/h/");
    const auto argv = SplitCommandLine(ExternalCommandLine(*app, 1));
    ASSERT_TRUE(argv.has_value());
    EXPECT_THAT(*argv, ElementsAreArray(c.argv)) << c.program;
  }
}

TEST_F(AdvancedSettingsTest, TheStartedProgramGetsTheArgumentsAndNoShellRunsTheRest) {
  // The program writes its arguments, one a line, beside itself.
  const std::string tools = root.MakeFolder("My Tools");
  const std::string program = tools + "args";
  // The arguments go to a temporary name that is then renamed, so the waiting loop below cannot
  // read a half-written out.txt.
  WriteBytes(program,
             "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/out.tmp\"\n"
             "mv \"$d/out.tmp\" \"$d/out.txt\"\n");
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  Project(External(2, program, {"; touch ROOTDirpwned", "$(touch ROOTDirpwned2)", "HTMLDirx"}));
  app->Context.HtmlDir = root / "a b/";

  std::ostringstream out;
  std::ostringstream err;
  ConsoleHost console(out, err);
  ASSERT_TRUE(console.StartProgram(ExternalCommandLine(*app, 2), WindowMode::Normal));
  // The test does not count on StartProgram waiting for the script, so it polls for the result and
  // gives up after 20 seconds.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!root.Exists("My Tools/out.txt") && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The blanks written in a parameter split it: the first gives a semicolon, touch and the path,
  // three arguments. The blank in the folder "a b" does not, so the last line is one argument.
  EXPECT_EQ(ReadBytes(tools + "out.txt"), ";\ntouch\n" + folder + "pwned\n$(touch\n" + folder +
                                              "pwned2)\n" + root.path() + "a b/x\n");
  EXPECT_FALSE(root.Exists("p/pwned"));
  EXPECT_FALSE(root.Exists("p/pwned2)"));
}

TEST_F(AdvancedSettingsTest, ButtonsAndHeightFollowTheExternalSections) {
  // A button shows when its section names a program; its caption is read even when it stays
  // hidden, as with Unused. One shown button is enough for the height of 2670 instead of 1935.
  struct Case {
    std::string tqa;
    std::array<bool, 3> shown;
    std::array<const char*, 3> captions;
    int height;
  } cases[] = {
      {"", {false, false, false}, {"External1", "External2", "External3"}, 1935},
      {External(2, "/bin/x"), {false, true, false}, {"External1", "External2", "External3"}, 2670},
      {External(1, "/bin/x") + "ButtonText=Validate\r\n[External3]\r\nButtonText=Unused\r\n",
       {true, false, false},
       {"Validate", "External2", "Unused"},
       2670},
  };
  for (const Case& c : cases) {
    Project(c.tqa);
    const AdvancedSettingsView view = ReadAdvancedSettings(*app);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(view.Externals[i].Shown, c.shown[i]) << c.tqa << i;
      EXPECT_EQ(view.Externals[i].Caption, c.captions[i]) << c.tqa << i;
    }
    EXPECT_EQ(view.HeightTwips, c.height) << c.tqa;
  }
}

TEST_F(AdvancedSettingsTest, TheStoredDefaultSelectsItsExtensionOrNothing) {
  // Default counts from 1 and Selected from 0, so a stored 2 selects index 1, html. With five
  // extensions, 0, 6, a negative number and a word select nothing, which is -1, and no message is
  // shown.
  struct Case {
    const char* defaultLine;
    int selected;
  } cases[] = {{"", -1},
               {"Default=2\r\n", 1},
               {"Default=5\r\n", 4},
               {"Default=0\r\n", -1},
               {"Default=6\r\n", -1},
               {"Default=-1\r\n", -1},
               {"Default=php\r\n", -1}};
  for (const Case& c : cases) {
    Project(std::string(kExtensions) + c.defaultLine + "[App]\r\nHTMLEditor=/usr/bin/kate\r\n");
    EXPECT_THAT(AnswerExtensions(*app), ElementsAre("htm", "html", "asp", "php", "php3"));
    const AdvancedSettingsView view = ReadAdvancedSettings(*app);
    EXPECT_EQ(view.Selected, c.selected) << c.defaultLine;
    EXPECT_EQ(view.HtmlEditor, "/usr/bin/kate");
    EXPECT_EQ(app->Context.HtmlEditor, "/usr/bin/kate");
  }
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(AdvancedSettingsTest, SaveWritesTheChoiceMarksThePagesOutOfDateAndReloads) {
  // The choice is stored one higher than its index: 2 is written as 3, asp. With nothing chosen, a
  // stored 7 survives because the key 7 names shtml, although Count is 5; a stored 9 names nothing
  // and falls to 0, with HTM as the extension.
  struct Case {
    const char* storedDefault;
    int selected;
    const char* written;
    const char* answerExt;
  } cases[] = {
      {"", -1, "0", "HTM"},
      {"Default=1\r\n", 2, "3", "asp"},
      // Nothing chosen, and the stored choice is not in the list but names
      // an extension: the pages keep it.
      {"Default=7\r\n7=shtml\r\n", -1, "7", "shtml"},
      {"Default=9\r\n", -1, "0", "HTM"},
  };
  for (const Case& c : cases) {
    // Starts OldHTML at 0, so the 1 found later must come from the save.
    Project(std::string(kExtensions) + c.storedDefault + "[App]\r\nOldHTML=0\r\n");
    EXPECT_TRUE(SaveAdvancedSettings(*app, c.selected, "/opt/ed --new"));
    EXPECT_EQ(ProjectString(*app, "AnswerExt", "Default"), c.written) << c.storedDefault;
    EXPECT_EQ(ProjectString(*app, "App", "HTMLEditor"), "/opt/ed --new");
    EXPECT_EQ(ProjectString(*app, "App", "OldHTML"), "1");
    EXPECT_EQ(app->Context.AnswerExt, c.answerExt);
    EXPECT_EQ(app->Context.HtmlEditor, "/opt/ed --new");
  }
  // An empty path removes the key: the built-in editor.
  EXPECT_TRUE(SaveAdvancedSettings(*app, 0, ""));
  // Searches the file itself, because an empty string read back would not tell a removed key from
  // an empty one.
  EXPECT_EQ(ReadBytes(folder + "TAVRIK.TQA").find("HTMLEditor"), std::string::npos);
  EXPECT_EQ(app->Context.HtmlEditor, "(DEFAULT)");
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(AdvancedSettingsTest, DebugExternalsShowsTheLineBeforeTheProgramStarts) {
  Project(External(3, "PROG", {"FAQDirq.txt"}) + "[App]\r\nDebugExternals=1\r\n");
  RunExternalProgram(*app, 3);
  const std::string line = "PROG " + folder + "FAQ/q.txt     ";
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0].kind, HostCall::Kind::Message);
  EXPECT_EQ(host.calls[0].text, "About to shell the following command:\r\n\r\n" + line);
  EXPECT_EQ(host.calls[0].title, "Tavrik");
  EXPECT_EQ(host.calls[1].kind, HostCall::Kind::StartProgram);
  EXPECT_EQ(host.calls[1].text, line);
  EXPECT_FALSE(host.calls[1].flag);  // a normal window, not a hidden one
}

TEST_F(AdvancedSettingsTest, ProgramsStartWithoutAMessageAndFailuresAreReported) {
  Project(External(2, "PROG") + "[App]\r\nDebugExternals=0\r\n");
  RunExternalProgram(*app, 1);  // no FullPathToExe: nothing happens
  EXPECT_TRUE(host.calls.empty());
  RunExternalProgram(*app, 2);
  EXPECT_EQ(host.Texts(HostCall::Kind::StartProgram), std::vector<std::string>{"PROG      "});
  EXPECT_TRUE(host.Messages().empty());

  host.openResult = false;
  RunExternalProgram(*app, 2);
  // The message names the button of the section that failed, number 2, and repeats the full line
  // that was tried.
  EXPECT_THAT(host.Messages(),
              ElementsAre("Error: 53 in: frmAdvancedSettings:cmdExternalProgram2_Click\r\n"
                          "Can't start the program: PROG      "));
}

}  // namespace
}  // namespace tavrik
