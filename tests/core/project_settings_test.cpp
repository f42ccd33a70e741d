/*
 * Tests how ReadINI fills the application's Context from a project file and the application
 * settings. Each test writes a project, loads it, and then looks at the Context, the headless
 * view, the messages sent to the host and sometimes the file itself, because loading also writes
 * some defaults back.
 */
#include "core/project_settings.h"

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "core/files.h"
#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ReadBytes;
using testing::WriteBytes;

class ReadIniTest : public AppTest {
 protected:
  void Load(const std::string& projectFile) {
    folder = MakeProject("Mine", projectFile, "");
    UseProject(folder);
    // Cleared so that the folder seen afterwards comes from this load and not from the setup
    // before it.
    app->Context.HtmlDir.clear();
    ReadINI(*app);
  }
  std::string folder;
};

TEST_F(ReadIniTest, DefaultsAndTheirWriteBacks) {
  Load("[FAQ]\r\nTitle=T\r\n");
  const ProjectContext& c = app->Context;
  EXPECT_EQ(c.AnswerFileBaseName, "FAQ");
  EXPECT_EQ(c.HtmlDir, folder + "HTML/");
  EXPECT_EQ(c.IndexFileName, "index.html");
  EXPECT_EQ(c.IndexPath, folder + "HTML/index.html");
  EXPECT_EQ(c.AnswerExt, "HTM");
  EXPECT_FALSE(c.AlwaysOnTop);
  EXPECT_FALSE(c.AutoLocations);
  EXPECT_EQ(c.HtmlEditor, "(DEFAULT)");
  EXPECT_TRUE(c.UiReady);
  // Loading creates the output folder, which the project did not name.
  EXPECT_TRUE(FolderExists(folder + "HTML"));
  EXPECT_EQ(app->KnownPlaceholders.size(), 31u);
  EXPECT_EQ(app->KnownPlaceholders.front(), ":question:");
  EXPECT_EQ(app->KnownPlaceholders.back(), ":faqfilename:");
  // The two defaults that are written back, and nothing else.
  EXPECT_EQ(ReadBytes(folder + "TAVRIK.TQA"),
            "[FAQ]\r\nTitle=T\r\n[IO]\r\nIndexFile=index.html\r\n[APP]\r\nAlwaysOnTop=0\r\n");
  // Missing settings are filled in quietly, without a message to the user.
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(ReadIniTest, OutputFolderForms) {
  struct Case {
    std::string value;
    std::string expected;  // relative to the root; "@" stands for the project
  };
  for (const Case& c :
       std::vector<Case>{{"HTML", "@HTML/"}, {"out/site", "@out/site/"}, {"ABS", "ABS"}}) {
    // The absolute path depends on the test's root folder, so "ABS" is swapped for it here. It
    // must come back unchanged but for the added slash, while relative values are placed under the
    // project folder.
    std::string value = c.value == "ABS" ? root / "web/faq" : c.value;
    std::string expected = c.value == "ABS" ? root / "web/faq/" : "";
    Load("[IO]\r\nHTMLDir=" + value + "\r\n");
    if (expected.empty()) expected = folder + c.expected.substr(1);
    EXPECT_EQ(app->Context.HtmlDir, expected) << c.value;
  }
}

TEST_F(ReadIniTest, ChosenValues) {
  // Default in [AnswerExt] is the number of an entry and not an extension: 2 picks the line
  // "2=html".
  Load(
      "[App]\r\nAlwaysOnTop=1\r\nAutoLocations=1\r\nHTMLEditor=/usr/bin/kate\r\n"
      "[ReallyArcaneStuff]\r\nAnswerFileBaseName=Q\r\n"
      "[IO]\r\nIndexFile=faq.html\r\n[AnswerExt]\r\nDefault=2\r\n1=htm\r\n2=html\r\n");
  const ProjectContext& c = app->Context;
  EXPECT_EQ(c.AnswerFileBaseName, "Q");
  EXPECT_EQ(c.IndexFileName, "faq.html");
  EXPECT_EQ(c.AnswerExt, "html");
  EXPECT_TRUE(c.AlwaysOnTop);
  EXPECT_TRUE(app->headlessView.onTopChecked);
  EXPECT_TRUE(c.AutoLocations);
  EXPECT_EQ(c.HtmlEditor, "/usr/bin/kate");
}

TEST_F(ReadIniTest, ProjectSwitchesOverrideTheApplicationSettings) {
  WriteBytes(appSettingsPath(), "[App]\r\nPowerUser=0\r\nDebugging=1\r\n");
  Load("[App]\r\nPowerUser=1\r\n");
  EXPECT_TRUE(app->Context.PowerUser);
  EXPECT_TRUE(app->headlessView.editConfigVisible);
  EXPECT_TRUE(app->Context.DebugMode);
  // Every load announces diagnostics again.
  ReadINI(*app);
  // One message comes from the load and one from the direct call, both caused by the application's
  // Debugging=1.
  EXPECT_THAT(host.Messages(), ElementsAre("Debugging enabled", "Debugging enabled"));

  // PowerUser is gone from the project now, so the application's 0 counts again.
  WriteBytes(folder + "TAVRIK.TQA", "[App]\r\nDebugging=0\r\n");
  host.Clear();
  ReadINI(*app);
  EXPECT_FALSE(app->Context.DebugMode);
  EXPECT_FALSE(app->Context.PowerUser);
  EXPECT_FALSE(app->headlessView.editConfigVisible);
  // The application's Debugging=1 is still announced, although the project's 0 leaves DebugMode
  // off in the end.
  EXPECT_THAT(host.Messages(), ElementsAre("Debugging enabled"));
}

TEST_F(ReadIniTest, LoadsTheCustomTags) {
  Load("[HTMLTags]\r\nCount=1\r\n1=Bold\r\n1Tag1=<b>\r\n1CR=0\r\n1Tag2=</b>\r\n");
  EXPECT_EQ(app->HtmlTags.Count, 1);
  // Entry 1 of the file is row 0 in memory.
  EXPECT_EQ(app->HtmlTags.Rows[0].EndTag, "</b>");
}

}  // namespace
}  // namespace tavrik
