/*
 * Runs the listing, preview and applying of template sets against real files on disk. The fixture
 * first makes a project through MakeNewProject, then names two places for sets, one below the
 * settings folder and one below the program's folder. A test writes a small set with MakeSet,
 * applies it with Apply and compares the bytes in the project's FAQ and HTML folders, the
 * project's settings and the messages collected by `host`. The project has to come first, because
 * the backups checked here are copies of the templates it was made with.
 */
#include "project/template_sets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/settings.h"
#include "project/default_files.h"
#include "project/new_project.h"
#include "support/file_checks.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AllEntries;
using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;
using ::testing::StartsWith;
using testing::WriteBytes;

// Ends without a line break, so whatever stood behind the marker follows <END> directly, as " b"
// and "</body>" do in the tests below.
constexpr const char* kListBlock =
    "<a name=\"ListOfLinks\"></a>\r\n<START>\r\n<a href=\":answerhtmlfile:\">:question:</a>\r\n"
    "<br>\r\n<END>";

// HasOldFormMarkers takes no kind, so it reports the last row's text too, although replacing for
// an answer template leaves that text as it was.
TEST(OldFormMarkersTest, EachKindReplacesItsOwnMarkersInAnyLetterCase) {
  struct Case {
    TemplateKind kind;
    const char* text;
    const char* expected;
  };
  const std::string list = kListBlock;
  const Case cases[] = {
      {TemplateKind::Main, "a :myQuestions: b", "a "},
      {TemplateKind::Answer, "<p>:MyAnswers:</p>", "<p>:answer:</p>"},
      {TemplateKind::FullFaq, ":MYFULLFAQQUESTIONS:|:myfullfaqanswers:",
       "<a name=\"TOP\"></a>\r\n<STARTFFQ>\r\n<ul>\r\n<li><a href=\"#:question:\">:question:</a>"
       "</li>\r\n</ul>\r\n<ENDFFQ>|<hr>\r\n<STARTFFA>\r\n<a name=\":question:\"></a>\r\n"
       ":question:<br>\r\n:answer:\r\n<a href=\"#TOP\">Back to top</a>\r\n<hr>\r\n<ENDFFA>"},
      // A marker of another kind stays.
      {TemplateKind::Answer, ":MYQUESTIONS:", ":MYQUESTIONS:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(HasOldFormMarkers(c.text));
    std::string expected = c.expected;
    // The table holds plain C strings, so the main row carries just the text before the marker: "a
    // " + list + " b" is what "a :myQuestions: b" must become.
    if (c.kind == TemplateKind::Main) expected += list + " b";
    EXPECT_EQ(ReplaceOldFormMarkers(c.kind, c.text), expected);
  }
  // The current form :question: does not count as old, and :MYANSWER: misses the marker by its
  // final S.
  EXPECT_FALSE(HasOldFormMarkers("<START>:question:<END> :MYANSWER:"));
}

// A project made as New FAQ makes it, and template sets in the user's
// settings folder and in the program's folder.
class TemplateSetTest : public AppTest {
 protected:
  // A fatal failure here keeps the test body from running. Clearing the host afterwards drops what
  // making the project reported, so the tests see the calls of Apply alone.
  void SetUp() override {
    project = root / "proj/";
    ASSERT_TRUE(MakeNewProject(*app, project));
    host.Clear();
    faq = project + "FAQ/";
    html = project + "HTML/";
    userSets = app->paths.SettingsDir() + "TEMPLATE/";
    programSets = programDir() + "TEMPLATE/";
  }

  // Writes the files of a set below `sets`; returns the set's folder.
  std::string MakeSet(const std::string& sets, const std::string& name,
                      std::vector<std::pair<std::string, std::string>> files) {
    // Creates missing parents such as TEMPLATE/ as well. With no files the folder still exists,
    // which is enough for a set to be listed.
    const std::string dir = sets + name + "/";
    std::filesystem::create_directories(dir);
    for (const auto& [file, bytes] : files) WriteBytes(dir + file, bytes);
    return dir;
  }

  // Adds a check to every run: a host call that the test did not provide for fails it, whatever
  // ApplyTemplateSet returned.
  bool Apply(const std::string& setDir) {
    const bool done = ApplyTemplateSet(*app, setDir);
    EXPECT_THAT(host.unexpected, IsEmpty());
    return done;
  }

  std::string Setting(const char* section, const char* key) {
    return ProjectString(*app, section, key);
  }

  // Folder paths that end in a slash, so that a file name can be appended directly.
  std::string project, faq, html, userSets, programSets;
};

// "modern" and "Modern" are one name here, and the user's folder wins it. The hidden folder and
// the plain file README.TXT are no sets, so three names remain.
TEST_F(TemplateSetTest, SetsAreListedOncePerNameTheUsersFirstSortedByName) {
  MakeSet(programSets, "modern", {{"main.tpl", "program's"}});
  MakeSet(programSets, "Classic", {});
  MakeSet(programSets, "dark", {});
  MakeSet(programSets, ".hidden", {});
  WriteBytes(programSets + "README.TXT", "not a set");
  MakeSet(userSets, "Modern", {{"main.tpl", "mine"}});
  const std::vector<TemplateSet> sets = ListTemplateSets(app->paths);
  std::vector<std::string> names;
  for (const TemplateSet& set : sets) names.push_back(set.Name);
  // The order ignores letter case: sorted by bytes, "Modern" would stand before "dark".
  EXPECT_THAT(names, ElementsAre("Classic", "dark", "Modern"));
  EXPECT_EQ(sets[2].Dir, userSets + "Modern/");
  EXPECT_EQ(sets[0].Dir, programSets + "Classic/");
}

TEST_F(TemplateSetTest, PreviewTextAndPictureWhereTheSetHasThem) {
  // The two file names differ in letter case on purpose; the picture's path comes back spelled as
  // it is on disk, and the text loses its final line break.
  const std::string with =
      MakeSet(programSets, "with", {{"preview.txt", "Clean and light.\r\n"}, {"Preview.gif", "G"}});
  const std::string without = MakeSet(programSets, "without", {});
  EXPECT_EQ(TemplatePreviewText(with), "Clean and light.");
  EXPECT_EQ(TemplatePreviewPicture(with), with + "Preview.gif");
  // A missing text is an empty string, while a missing picture is no value at all.
  EXPECT_EQ(TemplatePreviewText(without), "");
  EXPECT_EQ(TemplatePreviewPicture(without), std::nullopt);
}

TEST_F(TemplateSetTest, ALowerCaseMainMarkerIsBroughtUpToDateInTheUsersSetAndCopied) {
  const std::string set =
      MakeSet(userSets, "old", {{"main.tpl", "<body>\r\n:myquestions:\r\n</body>\r\n"}});
  ASSERT_TRUE(Apply(set));
  const std::string expected = std::string("<body>\r\n") + kListBlock + "\r\n</body>\r\n";
  // The user's own set is rewritten in place, so a later run finds it converted already.
  EXPECT_EQ(ReadBytes(set + "main.tpl"), expected);
  EXPECT_EQ(ReadBytes(faq + "MAIN.TPL"), expected);
  // The backup holds what the project had before the run, here still the template of a new
  // project.
  EXPECT_EQ(ReadBytes(faq + "main.bak"), BuiltInMainTemplate());
}

TEST_F(TemplateSetTest, ASetThatMayNotBeWrittenIsConvertedOnTheWayOnly) {
  const std::string oldMain = "<body>:MYQUESTIONS:</body>\r\n";
  struct Case {
    const char* what;
    std::string set;
    bool readOnly;
  };
  const Case cases[] = {
      {"the program's set", MakeSet(programSets, "shipped", {{"main.tpl", oldMain}}), false},
      {"a read-only set of the user's", MakeSet(userSets, "locked", {{"main.tpl", oldMain}}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.readOnly) {
      if (geteuid() == 0) continue;  // root may write anything
      ASSERT_EQ(::chmod((c.set + "main.tpl").c_str(), 0444), 0);
      // The folder loses write permission too, since a file in a writable folder can be replaced
      // by renaming another over it.
      ASSERT_EQ(::chmod(c.set.c_str(), 0555), 0);
    }
    host.Clear();
    ASSERT_TRUE(Apply(c.set));
    EXPECT_THAT(host.Messages(), IsEmpty());
    EXPECT_EQ(ReadBytes(c.set + "main.tpl"), oldMain);
    EXPECT_EQ(ReadBytes(faq + "MAIN.TPL"), std::string("<body>") + kListBlock + "</body>\r\n");
    // Without write permission on the folder its files could not be deleted when the test's tree
    // is removed.
    if (c.readOnly) ::chmod(c.set.c_str(), 0755);
  }
}

TEST_F(TemplateSetTest, ApplyingTwiceKeepsTheFirstRunsCopyAsTheBackup) {
  const std::string set = MakeSet(programSets, "plain", {{"main.tpl", "<START>set<END>\r\n"}});
  ASSERT_TRUE(Apply(set));
  EXPECT_EQ(ReadBytes(faq + "main.bak"), BuiltInMainTemplate());
  // The edit makes the second backup tell its source: the file as it stood just before that run,
  // not the built-in text and not the set's. There is one backup, and each run that replaces the
  // file renews it.
  WriteBytes(faq + "MAIN.TPL", "edited after the first run\r\n");
  ASSERT_TRUE(Apply(set));
  EXPECT_EQ(ReadBytes(faq + "main.bak"), "edited after the first run\r\n");
  EXPECT_EQ(ReadBytes(faq + "MAIN.TPL"), "<START>set<END>\r\n");
}

TEST_F(TemplateSetTest, ASetWithOnlyAnAnswerTemplateLeavesTheOthersYetNamesAllThree) {
  const std::string set = MakeSet(programSets, "answers", {{"answer.tpl", ":answer:\r\n"}});
  ASSERT_TRUE(Apply(set));
  EXPECT_EQ(ReadBytes(faq + "ANSWER.TPL"), ":answer:\r\n");
  EXPECT_EQ(ReadBytes(faq + "MAIN.TPL"), BuiltInMainTemplate());
  EXPECT_EQ(ReadBytes(faq + "FULLFAQ.TPL"), BuiltInFullFaqTemplate());
  // answer.bak is the sole backup, because the other two templates were not replaced.
  EXPECT_THAT(AllEntries(faq), ElementsAre("ANSWER.TPL", "FAQ00001.TXT", "FULLFAQ.TPL", "MAIN.TPL",
                                           "Tavrik.TXT", "answer.bak"));
  // The settings take the full path with a lower-case file name for all three, even for those the
  // set does not bring.
  EXPECT_EQ(Setting("Templates", "Main"), faq + "main.tpl");
  EXPECT_EQ(Setting("Templates", "Answer"), faq + "answer.tpl");
  EXPECT_EQ(Setting("Templates", "FullFAQ"), faq + "fullfaq.tpl");
}

TEST_F(TemplateSetTest, SettingsOfTheSetsProjectFileAreTakenOver) {
  const std::string set = MakeSet(
      programSets, "settings",
      {{"Tavrik.TQA",
        "[FAQ]\r\nTitle=\r\nHeading=The set's heading\r\n"
        "[IO]\r\nIndexFile=faq.html\r\n"
        "[WebSite]\r\nPassword=Qx%!CR!%7\r\n"
        "[HTMLTags]\r\nEdited=yes\r\nCount=1\r\n1=Set tag\r\n"
        "[UserCMDS]\r\nCount=2\r\nCMD1=Note\r\nCMD1Before=<p class=note>\r\nCMD1After=</p>\r\n"
        "CMD2=Plain\r\n"}});
  ASSERT_TRUE(Apply(set));
  // An empty value in the set's file does not wipe the project's own, so the title of the new
  // project stays.
  EXPECT_EQ(Setting("FAQ", "Title"), "Your FAQ Page Title");
  EXPECT_EQ(Setting("FAQ", "Heading"), "The set's heading");
  // The open project's context must follow the setting, not just the file on disk.
  EXPECT_EQ(app->Context.IndexFileName, "faq.html");
  // Read through ini.Read and not ProjectString, and expected exactly as the set's file spells it.
  EXPECT_EQ(app->ini.Read(app->Context.ProjectFilePath, "WebSite", "Password"), "Qx%!CR!%7");
  // Edited tags stay the project's own.
  EXPECT_EQ(Setting("HTMLTags", "Count"), "14");
  EXPECT_EQ(Setting("HTMLTags", "1"), "Bold");
  // Formats are taken over numbered key by numbered key, empty ones removed.
  EXPECT_EQ(Setting("UserCMDS", "Count"), "2");
  EXPECT_EQ(Setting("UserCMDS", "CMD1Before"), "<p class=note>");
  EXPECT_EQ(Setting("UserCMDS", "CMD2"), "Plain");
  // No value means the key is gone, not merely empty: the set gives CMD2 no Before, so the
  // project's must not linger on the new CMD2.
  EXPECT_EQ(app->ini.Read(app->Context.ProjectFilePath, "UserCMDS", "CMD2Before"), std::nullopt);
  // Keys beyond the set's Count of 2 are left where they were.
  EXPECT_EQ(Setting("UserCMDS", "CMD3"), "Level 3 Heading");
  EXPECT_EQ(Setting("APP", "OldHTML"), "1");
}

TEST_F(TemplateSetTest, OnlyTheProjectsUploadTypesGoIntoTheHtmlFolder) {
  // The list is a Count followed by keys numbered from 1. Its types are upper case and must match
  // logo.gif as well as Style.CSS.
  WriteProjectSetting(*app, "Upload", "Count", "2");
  WriteProjectSetting(*app, "Upload", "1", "GIF");
  WriteProjectSetting(*app, "Upload", "2", "CSS");
  const std::string set = MakeSet(programSets, "styled",
                                  {{"logo.gif", "GIF89a"},
                                   {"Style.CSS", "body{}"},
                                   {"menu.js", "js"},
                                   {"photo.jpg", "jpg"},
                                   {"PREVIEW.GIF", "GIF89a preview"},
                                   {"NOTES.TXT", "Read me"}});
  // Names match in any letter case, so logo.gif replaces this file under the project's spelling
  // instead of landing beside it.
  WriteBytes(html + "LOGO.GIF", "the project's own");
  WriteBytes(html + "style.css", "body{}");
  ASSERT_TRUE(Apply(set));
  // Replaced files are kept, unless the set's is the same; the wizard's
  // picture of the set stays in the set.
  EXPECT_THAT(AllEntries(html), ElementsAre("LOGO.GIF", "LOGO.GIF.bak", "style.css"));
  EXPECT_EQ(ReadBytes(html + "LOGO.GIF"), "GIF89a");
  EXPECT_EQ(ReadBytes(html + "LOGO.GIF.bak"), "the project's own");
  EXPECT_THAT(host.Texts(HostCall::Kind::TextEditor), ElementsAre(set + "NOTES.TXT"));
}

TEST_F(TemplateSetTest, FilesThatLeadOutOfTheSetAreSkipped) {
  const std::string outside = root.Write("outside/secret.tpl", "secret");
  root.Write("outside/secret.gif", "secret");
  // real.tpl is not a name that applying looks for; its text can reach the project just through
  // the answer.tpl link.
  const std::string set = MakeSet(userSets, "links", {{"real.tpl", ":answer: linked\r\n"}});
  std::filesystem::create_symlink(outside, set + "main.tpl");
  std::filesystem::create_symlink(root / "outside/secret.gif", set + "logo.gif");
  // What counts is where a link leads: this one stays inside the set and is followed, the two
  // above leave it and are skipped.
  std::filesystem::create_symlink(set + "real.tpl", set + "answer.tpl");
  ASSERT_TRUE(Apply(set));
  EXPECT_EQ(ReadBytes(faq + "MAIN.TPL"), BuiltInMainTemplate());
  EXPECT_FALSE(root.Exists("proj/FAQ/main.bak"));
  EXPECT_EQ(ReadBytes(faq + "ANSWER.TPL"), ":answer: linked\r\n");
  EXPECT_THAT(AllEntries(html), IsEmpty());
  // Writing through the main.tpl link would have changed this file.
  EXPECT_EQ(ReadBytes(outside), "secret");
}

TEST_F(TemplateSetTest, WithoutAnOpenProjectNothingIsWritten) {
  const std::string set = MakeSet(programSets, "plain", {{"main.tpl", "<START><END>\r\n"}});
  // An empty context stands for no open project; the files of the one made in SetUp are still on
  // disk.
  app->Context = ProjectContext{};
  EXPECT_FALSE(Apply(set));
  EXPECT_THAT(host.Messages(), ElementsAre(kNoProjectForSet));
  EXPECT_THAT(AllEntries(set), ElementsAre("main.tpl"));
}

TEST_F(TemplateSetTest, AFailureIsReportedAndWhatWasDoneStays) {
  const std::string set =
      MakeSet(programSets, "broken", {{"main.tpl", "<START>set<END>\r\n"}, {"logo.gif", "G"}});
  // Removing works because a new project's HTML folder is empty. The file put in its place makes
  // copying logo.gif fail, even for root.
  std::filesystem::remove(project + "HTML");
  WriteBytes(project + "HTML", "a file in the HTML folder's place");
  EXPECT_FALSE(Apply(set));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_THAT(host.Messages()[0], StartsWith("Error: "));
  EXPECT_THAT(host.Messages()[0], ::testing::HasSubstr(" in: cmdTemplateOK_Click\r\n"));
  // Shows the order of the work: the templates were copied before the failing picture, while the
  // template settings, due after it, still have the new project's value.
  EXPECT_EQ(ReadBytes(faq + "MAIN.TPL"), "<START>set<END>\r\n");
  EXPECT_EQ(Setting("Templates", "Main"), "Main.tpl");
}

}  // namespace
}  // namespace tavrik
