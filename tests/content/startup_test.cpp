/*
 * Checks the way from a command line to an open project, including the fallbacks, the refusals and
 * the hand-over to an instance already running. Start passes the shared app state, a fake instance
 * detector and the command line to the startup code; the tests then look at the outcome, the
 * context, the view state and the boxes the host recorded. Answers to questions and file dialogs
 * must be queued before the call that asks for them. The current folder matters throughout: it is
 * searched for a project, it is the base for relative paths, and opening a project changes it.
 */
#include "content/startup.h"

#include <unistd.h>

#include <filesystem>

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "core/paths.h"
#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;
using testing::WriteBytes;

// Lets a test decide whether another instance seems to be running, and keeps what was handed to it
// in order. An empty string in the record is still a hand-over, one that names no project.
class FakeInstances : public InstanceDetector {
 public:
  bool AnotherInstanceRunning() override { return running; }
  void HandOver(const std::string& projectFile) override { handedOver.push_back(projectFile); }
  bool running = false;
  std::vector<std::string> handedOver;
};

// The empty FullFAQ entry means that no such template is used; opening this project must not warn
// about it.
constexpr const char* kTqa =
    "[FAQ]\r\nTitle=Mine\r\n[Templates]\r\nMain=Main.tpl\r\nAnswer=Answer.tpl\r\nFullFAQ=\r\n";
// One released and one held question, which the caption shows as Q:2 H:1.
constexpr const char* kList = "Q one\r\nFAQ00001\r\n*Q two\r\nFAQ00002\r\n";

class StartupTest : public AppTest {
 protected:
  void SetUp() override {
    elsewhere = root.MakeFolder("elsewhere");
    // Starts each test in a folder without a project, so that the search of the current folder
    // finds nothing unless a test moves elsewhere. Relative command lines such as "../Faqs/Mine"
    // also count from here.
    ASSERT_EQ(chdir(elsewhere.c_str()), 0);
  }
  // A complete project: project file, question list and both templates.
  std::string Project(const std::string& name, const char* tqa = kTqa, const char* list = kList) {
    std::string folder = MakeProject(name, tqa, list);
    WriteBytes(folder + "FAQ/Main.tpl", "<START><END>");
    WriteBytes(folder + "FAQ/Answer.tpl", ":answer:");
    return folder;
  }
  StartupOutcome Start(const std::string& commandLine) {
    return Main(*app, instances, commandLine);
  }
  FakeInstances instances;
  std::string elsewhere;
};

// This text is a question, yet it is expected among the boxes as well as among the questions, so
// the host lists it in both.
const char* kFirstTime =
    "If this is your first time using Tavrik, choose File, New FAQ Wizard and follow the steps "
    "from there to create your first FAQ.\r\n\r\nStart the New FAQ Wizard now?";

TEST_F(StartupTest, CommandLineOpensTheProjectWhateverTheCaseOfItsName) {
  std::string folder = Project("Faqs/Mine");
  EXPECT_EQ(Start(folder + "tavrik.tqa"), StartupOutcome::ShowMainWindow);
  EXPECT_THAT(host.Boxes(), IsEmpty());
  const ProjectContext& c = app->Context;
  EXPECT_TRUE(c.FaqLoaded);
  EXPECT_EQ(c.ProjectDir, folder);
  EXPECT_EQ(c.FaqDir, folder + "FAQ/");
  EXPECT_EQ(c.QuestionListPath, folder + "FAQ/Tavrik.TXT");
  // The command line said tavrik.tqa, but the context holds the program's own spelling of the
  // name.
  EXPECT_EQ(c.ProjectFilePath, folder + "Tavrik.TQA");
  // Opening moves the process into the project folder, which matters to whatever resolves a
  // relative path afterwards.
  EXPECT_EQ(CurrentFolder(), folder);
  EXPECT_EQ(app->List.size(), 2u);
  EXPECT_EQ(app->ListIndex, 0);
  EXPECT_EQ(app->headlessView.caption, "Tavrik - Mine - [Q:2 H:1]");
  EXPECT_TRUE(app->headlessView.editButtonsEnabled);
  EXPECT_TRUE(app->headlessView.projectMenusEnabled);
}

// Writes cut short by a kill leave hidden temporary files; opening the
// project clears the old ones from its three folders and keeps a fresh one.
TEST_F(StartupTest, OpeningAProjectRemovesTemporariesThatWritesCutShortLeft) {
  const std::string folder = Project("Mine");
  root.MakeFolder("Mine/HTML");
  // One leftover for each of the three folders. The names share a pattern: a leading dot, the
  // target's name, ".tmp" and twelve hexadecimal digits.
  const std::string stale[] = {folder + ".Tavrik.TQA.tmp0123456789ab",
                               folder + "FAQ/.FAQ00001.TXT.tmpabcdefabcdef",
                               folder + "HTML/.index.html.tmp000000000001"};
  for (const std::string& path : stale) {
    WriteBytes(path, "half");
    // Two hours is old enough to be removed. The fresh file keeps its present time and must stay,
    // because another write could still be using it.
    testing::SetModifiedAgo(path, 2 * 60 * 60);
  }
  const std::string fresh = folder + "HTML/.page.htm.tmp000000000002";
  WriteBytes(fresh, "being written");
  EXPECT_EQ(Start(folder + "TAVRIK.TQA"), StartupOutcome::ShowMainWindow);
  for (const std::string& path : stale) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_TRUE(std::filesystem::exists(fresh));
}

TEST_F(StartupTest, CommandLineWithoutProjectFileNameOpensNothingAndSaysNothing) {
  Project("Faqs/Mine");
  // The last project is valid on purpose. It must not be opened as a fallback once the command
  // line has named something, even something unusable.
  WriteBytes(appSettingsPath(), "[MRU]\r\nDirectory=" + root / "Faqs/Mine/" + "\r\n");
  Start(root / "Faqs/Mine/notes.txt");
  EXPECT_FALSE(app->Context.FaqLoaded);
  EXPECT_THAT(host.Boxes(), IsEmpty());
  EXPECT_FALSE(app->headlessView.editButtonsEnabled);
  EXPECT_FALSE(app->headlessView.projectMenusEnabled);
}

TEST_F(StartupTest, AProjectFolderOnTheCommandLineOpensItsProjectFile) {
  const std::string folder = Project("Faqs/Mine");
  // The same folder with its closing slash, without it, and as a relative path. Each must give the
  // same ProjectDir, ending in a slash.
  for (const std::string& commandLine :
       {folder, folder.substr(0, folder.size() - 1), std::string("../Faqs/Mine")}) {
    // Clears the project opened in the round before, or FaqLoaded would be true whatever this
    // round did.
    app->Context = ProjectContext{};
    // The round before moved into the project folder, from where the relative path would lead
    // somewhere else.
    ASSERT_EQ(chdir(elsewhere.c_str()), 0);
    Start(commandLine);
    EXPECT_THAT(host.Boxes(), IsEmpty()) << commandLine;
    EXPECT_TRUE(app->Context.FaqLoaded) << commandLine;
    EXPECT_EQ(app->Context.ProjectDir, folder) << commandLine;
  }
}

TEST_F(StartupTest, AFolderWithoutAProjectOnTheCommandLineSaysSo) {
  const std::string empty = root.MakeFolder("Empty");
  Start(empty);
  EXPECT_THAT(host.Boxes(), ElementsAre("Missing Tavrik.TQA file in " + empty));
  EXPECT_FALSE(app->Context.FaqLoaded);
}

TEST_F(StartupTest, AnotherProjectFileNameIsCorrectedAfterAMessage) {
  std::string folder = Project("Faqs/Mine");
  Start(folder + "Other.TQA");
  // The wrong name costs a message but not the start: the project file in the same folder is
  // opened instead.
  EXPECT_THAT(host.Boxes(), ElementsAre("This is not a TAVRIK.TQA file\r\n"
                                        "Your Tavrik project file must be named TAVRIK.TQA"));
  EXPECT_TRUE(app->Context.FaqLoaded);
  EXPECT_EQ(app->Context.ProjectDir, folder);
}

TEST_F(StartupTest, RefusedFoldersAndMissingFiles) {
  // The null list leaves out Tavrik.TXT, so the project file is found and the check after it
  // fails.
  std::string missingList = MakeProject("NoList", kTqa, nullptr);
  // This project is complete, so its being refused can come only from where it lies.
  std::string inProgram = Project("program");
  struct Case {
    std::string commandLine;
    std::string message;
  } cases[] = {
      {inProgram + "TAVRIK.TQA", "Can't open FAQ in same folder as Tavrik itself"},
      {"/TAVRIK.TQA", "FAQs aren't permitted in the root folder of a drive."},
      {missingList + "TAVRIK.TQA", "Missing Tavrik.TXT file in " + missingList + "FAQ/"},
      {root / "Gone/TAVRIK.TQA", "Missing Tavrik.TQA file in " + root / "Gone/"},
  };
  for (const Case& c : cases) {
    // Boxes pile up across calls; without this the exact match below would see those of the
    // earlier rows too.
    host.Clear();
    Start(c.commandLine);
    EXPECT_THAT(host.Boxes(), ElementsAre(c.message)) << c.commandLine;
    EXPECT_FALSE(app->Context.FaqLoaded);
    // A refused project must leave the context untouched, or the app would be left half switched
    // to a project it did not open.
    EXPECT_EQ(app->Context.ProjectDir, "") << "nothing is set before the checks pass";
  }
}

TEST_F(StartupTest, WithoutCommandLineTheCurrentFolderComesFirst) {
  std::string folder = Project("here");
  // The stored folder does not exist. Had it been tried before the current folder, a box would
  // have reported it, so the empty box list proves the order.
  WriteBytes(appSettingsPath(), "[MRU]\r\nDirectory=" + root / "Gone/" + "\r\n");
  ASSERT_EQ(chdir(folder.c_str()), 0);
  Start("");
  EXPECT_TRUE(app->Context.FaqLoaded);
  EXPECT_EQ(app->Context.ProjectDir, folder);
  EXPECT_THAT(host.Boxes(), IsEmpty());
}

TEST_F(StartupTest, ThenTheLastProject) {
  std::string folder = Project("last");
  WriteBytes(appSettingsPath(), "[MRU]\r\nDirectory=" + folder + "\r\n");
  // The current folder holds no project here, and passing over it to the stored one must not raise
  // a box.
  Start("");
  EXPECT_EQ(app->Context.ProjectDir, folder);
  EXPECT_THAT(host.Boxes(), IsEmpty());
}

TEST_F(StartupTest, ALastProjectThatIsGoneIsForgottenAndTheFirstTimeQuestionFollows) {
  WriteBytes(appSettingsPath(), "[App]\r\nX=1\r\n[MRU]\r\nDirectory=" + root / "Gone/" + "\r\n");
  host.QueueAnswer(Answer::No, "Tavrik");
  EXPECT_EQ(Start(""), StartupOutcome::ShowMainWindow);
  // The order matters: the user hears first that the last project is gone and is then asked about
  // the wizard.
  EXPECT_THAT(host.Boxes(),
              ElementsAre("Missing Tavrik.TQA file in " + root / "Gone/", kFirstTime));
  // Just the Directory entry goes. The emptied section keeps its heading, and the other settings
  // are left as they were.
  EXPECT_EQ(ReadBytes(appSettingsPath()), "[App]\r\nX=1\r\n[MRU]\r\n");
  EXPECT_FALSE(app->headlessView.editButtonsEnabled);
}

TEST_F(StartupTest, YesToTheFirstTimeQuestionStartsTheWizard) {
  host.QueueAnswer(Answer::Yes, "Tavrik");
  // The startup code does not run the wizard itself; the outcome tells the caller to show it.
  EXPECT_EQ(Start(""), StartupOutcome::ShowNewFaqWizard);
  EXPECT_THAT(host.Questions(), ElementsAre(kFirstTime));
  EXPECT_FALSE(app->Context.FaqLoaded);
}

TEST_F(StartupTest, MissingTemplatesAndOutputFolderAreWarnedAbout) {
  std::string folder =
      MakeProject("warn",
                  "[Templates]\r\nMain=Main.tpl\r\nAnswer=Answer.tpl\r\nFullFAQ=Full.tpl\r\n"
                  "[IO]\r\nHTMLDir=/nonexistent-tavrik-root/deeper/html\r\n",
                  kList);
  // The answer template is the one piece that exists, so no warning may name it. The other three
  // are reported in the order main template, full FAQ template, HTML folder, each in a box of its
  // own.
  WriteBytes(folder + "FAQ/Answer.tpl", "x");
  Start(folder + "TAVRIK.TQA");
  EXPECT_THAT(host.Boxes(),
              ElementsAre("WARNING:\r\n\r\nMain template file missing:\r\nMain.tpl",
                          "WARNING:\r\n\r\nFull FAQ template file missing:\r\nFull.tpl",
                          "WARNING:\r\n\r\nHTML folder missing:\r\n"
                          "/nonexistent-tavrik-root/deeper/html"));
}

TEST_F(StartupTest, DiagnosticsAreAnnouncedAtStartAndAgainWhenSettingsLoad) {
  WriteBytes(appSettingsPath(), "[App]\r\nDebugging=1\r\n");
  std::string folder = Project("dbg");
  Start(folder + "TAVRIK.TQA");
  // The first two messages come before the project is opened, which is why the current directory
  // is still the starting one. The third comes when opening loads the settings again.
  EXPECT_THAT(host.Messages(), ElementsAre("Debugging enabled",
                                           "Command line: " + folder +
                                               "TAVRIK.TQA\r\nCurrent directory: " + elsewhere +
                                               "\r\nProject file: Tavrik.TQA",
                                           "Debugging enabled"));
}

TEST_F(StartupTest, NoProjectInDiagnosticsModeLogsIt) {
  WriteBytes(appSettingsPath(), "[App]\r\nDebugging=1\r\n");
  // A file that is not a project file opens nothing and shows no box, so the log line is the trace
  // that remains.
  Start(root / "x.txt");
  // The log lands in the folder the program was started from, since no project was opened to
  // change it.
  EXPECT_EQ(ReadBytes(elsewhere + "Tavrik.LOG"),
            "12/22/2026 1:19:21 PM: No FAQ loaded on startup\r\n");
}

TEST_F(StartupTest, ASecondInstance) {
  // Set for the whole test. What changes between the starts is the PowerUser setting and the
  // queued answer.
  instances.running = true;
  EXPECT_EQ(Start(""), StartupOutcome::Exit);
  EXPECT_THAT(host.Boxes(),
              ElementsAre("You may only start one instance of Tavrik unless you set Tavrik up for "
                          "Pro Mode.\r\n\r\nPlease see the documentation for further "
                          "instructions."));

  // With this setting the flat refusal becomes a question, and the next start already sees it
  // because it reads the settings file again.
  WriteBytes(appSettingsPath(), "[App]\r\nPowerUser=1\r\n");
  host.Clear();
  host.QueueAnswer(Answer::No, "Launch multiple copies of Tavrik?");
  EXPECT_EQ(Start(""), StartupOutcome::Exit);

  host.QueueAnswer(Answer::Yes, "Launch multiple copies of Tavrik?");
  // Clearing drops the recorded calls but not the queued answer, so the Yes queued just before
  // still reaches the start below.
  host.Clear();
  // The name on the command line keeps the first-time question away, so the count of one below
  // covers the launch question alone.
  EXPECT_EQ(Start(root / "none.txt"), StartupOutcome::ShowMainWindow);
  EXPECT_EQ(host.Questions().size(), 1u);
  // The two starts that ended brought the running one to the front.
  EXPECT_THAT(instances.handedOver, ElementsAre("", ""));
}

// The running instance may have another current folder, so a relative path must be made absolute
// before it is handed over. From the starting folder, "../Faqs/Mine" becomes the full project
// folder with TAVRIK.TQA added. The name's letter case is passed on as typed, and a file that is
// not a project is handed over as an empty string.
TEST_F(StartupTest, ASecondStartHandsItsProjectToTheRunningOne) {
  instances.running = true;
  const std::string folder = Project("Faqs/Mine");
  struct Case {
    std::string commandLine;
    std::string handedOver;
  } cases[] = {
      {folder + "tavrik.tqa", folder + "tavrik.tqa"},
      {"../Faqs/Mine/TAVRIK.TQA", folder + "TAVRIK.TQA"},
      {"../Faqs/Mine", folder + "TAVRIK.TQA"},
      {"notes.txt", ""},
  };
  for (const Case& c : cases) {
    instances.handedOver.clear();
    EXPECT_EQ(Start(c.commandLine), StartupOutcome::Exit);
    EXPECT_THAT(instances.handedOver, ElementsAre(c.handedOver)) << c.commandLine;
    EXPECT_FALSE(app->Context.FaqLoaded) << "this start opens nothing itself";
  }
}

TEST_F(StartupTest, AProjectHandedOverOpensWithTheChecksOfOpening) {
  const std::string first = Project("First");
  const std::string second = Project("Second");
  // OpenProject returns an empty string on success and otherwise a message, so comparing with ""
  // is the success check.
  ASSERT_EQ(OpenProject(*app, first + "TAVRIK.TQA"), "");
  // The project that is open must survive a failed hand-over, which the context check below
  // confirms.
  OpenProjectOfLaterStart(*app, root / "Gone/TAVRIK.TQA");
  EXPECT_THAT(host.Boxes(), ElementsAre("Missing Tavrik.TQA file in " + root / "Gone/"));
  EXPECT_EQ(app->Context.ProjectDir, first);
  // An empty hand-over comes from a later start that named no project, and it must leave the open
  // one alone.
  OpenProjectOfLaterStart(*app, "");
  EXPECT_EQ(app->Context.ProjectDir, first);
  OpenProjectOfLaterStart(*app, second + "TAVRIK.TQA");
  EXPECT_EQ(app->Context.ProjectDir, second);
  // Still the single box from the missing project: neither the empty hand-over nor the successful
  // one added another.
  EXPECT_EQ(host.Boxes().size(), 1u);
}

TEST_F(StartupTest, AnEmptyListOpensWithNothingSelected) {
  std::string folder = Project("empty", kTqa, "");
  Start(folder + "TAVRIK.TQA");
  EXPECT_TRUE(app->Context.FaqLoaded);
  // An index of 0 would point at an entry that does not exist, so -1 stands for no selection.
  EXPECT_EQ(app->ListIndex, -1);
}

TEST_F(StartupTest, OpenFaqCommandKeepsTheProjectOnCancelAndRestoresAlwaysOnTop) {
  std::string first = Project("first", "[APP]\r\nAlwaysOnTop=1\r\n");
  std::string second = Project("second");
  ASSERT_EQ(OpenProject(*app, first + "TAVRIK.TQA"), "");
  // The rest of the test means nothing unless the setting was taken over from the first project.
  ASSERT_TRUE(app->Context.AlwaysOnTop);

  // An empty result stands for a cancelled dialog.
  host.QueueFile(std::nullopt);
  OpenFaqCommand(*app);
  EXPECT_EQ(app->Context.ProjectDir, first);
  EXPECT_TRUE(app->Context.AlwaysOnTop);
  EXPECT_EQ(host.fileDialogs.back().title, "Select the folder and TAVRIK.TQA file for your FAQ");
  EXPECT_EQ(host.fileDialogs.back().filter, "Tavrik files (*.TQA)|*.TQA");
  // The dialog starts in the folder of the open project.
  EXPECT_EQ(host.fileDialogs.back().initialDir, first);

  host.QueueFile(FileDialogResult{second + "TAVRIK.TQA", "TAVRIK.TQA"});
  OpenFaqCommand(*app);
  EXPECT_EQ(app->Context.ProjectDir, second);
  // The box was checked before, so it is checked again, now for the new project.
  EXPECT_TRUE(app->Context.AlwaysOnTop);
  // The second project file had no such setting, so the value can only have been written while
  // opening it.
  EXPECT_EQ(ProjectString(*app, "APP", "AlwaysOnTop"), "1");
  // The main window must be usable again once the command is over, whatever was disabled
  // meanwhile.
  EXPECT_TRUE(app->headlessView.mainEnabled);
}

TEST_F(StartupTest, TheLastProjectIsStoredOnlyWhenOneIsOpen) {
  StoreLastProject(*app);
  // Without an open project the settings file must not even be created, so a stored folder is not
  // replaced by an empty one.
  EXPECT_FALSE(root.Exists("config/tavrik/TAVRIK.INI"));
  std::string folder = Project("stored");
  ASSERT_EQ(OpenProject(*app, folder + "TAVRIK.TQA"), "");
  StoreLastProject(*app);
  EXPECT_EQ(AppSettingString(*app, "MRU", "Directory"), folder);
}

}  // namespace
}  // namespace tavrik
