// tavrik-cli's arguments, `new` and `status`, run as the user runs them.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "cli_runner.h"
#include "project/default_files.h"
#include "support/file_limits.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using testing::CliResult;
using testing::CliRun;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::ReadBytes;
using testing::RunCli;
using testing::SetModifiedAgo;
using ::testing::StartsWith;
using testing::TempDir;
using testing::WriteBytes;

// Runs the built program as its user would and checks its arguments, `new` and `status` by exit
// status, exact text and files on disk. Status 0 means success, 1 a request that was understood
// but refused or not fully carried out, and 2 an unusable command line. The CliNewTest cases begin
// with an empty temporary folder and largely check that a refusal leaves things as they were. The
// CliStatusTest cases begin with a project made by `new`, whose templates and answer are dated
// back so that pages written by Generated() are newer. Project files and the report end lines with
// CR LF, messages with a bare LF.
TEST(CliArgumentsTest, HelpAndVersionPrintToStandardOutput) {
  // Only the first list spells out its type: the loop's element type is deduced from it, and the
  // bare braces after it convert to that type. The last list shows that --help also works after a
  // command, with no project named.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"status", "--help"}}) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_THAT(r.out, StartsWith("Usage: tavrik-cli new FOLDER\n"));
    EXPECT_THAT(r.err, IsEmpty());
  }
  const CliResult r = RunCli({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("tavrik-cli ") + TAVRIK_VERSION + "\n");
  EXPECT_THAT(r.err, IsEmpty());
}

TEST(CliArgumentsTest, AnUnusableCommandLineIsAUsageError) {
  // Among these, an empty project name is an error and is not taken for the current folder, and an
  // option given twice is refused even when its two spellings differ.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate", "x"},
      {"new"},
      {"new", "a", "b"},
      {"status", "--bogus", "p"},
      {"status", ""},
      {"create", "--only", "FAQ00001", "--only=FAQ00002", "p"},
      {"--version", "x"},
  };
  for (const std::vector<std::string>& args : cases) {
    const CliResult r = RunCli(args);
    // The first case has no arguments, so args[0] does not exist there and must not be read.
    const std::string shown = args.empty() ? "(none)" : args[0];
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_THAT(r.out, IsEmpty()) << shown;
    EXPECT_THAT(r.err, StartsWith("tavrik-cli: ")) << shown;
    // The reason comes first, then a blank line and the usage text. Here it all goes to standard
    // error, while --help prints the usage to standard output.
    EXPECT_THAT(r.err, HasSubstr("\n\nUsage: tavrik-cli new FOLDER\n")) << shown;
  }
}

// Makes no project, since each test sets up for itself what `new` is to find.
class CliNewTest : public ::testing::Test {
 protected:
  TempDir temp;
};

TEST_F(CliNewTest, WritesTheDefaultFilesIntoANewFolder) {
  // Neither faqs nor mine exists yet, so `new` has to make the parent folder too.
  const std::string folder = temp / "faqs/mine/";
  const CliResult r = RunCli({"new", folder});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, IsEmpty());
  EXPECT_EQ(r.out, folder + "Tavrik.TQA\n");
  EXPECT_EQ(ReadBytes(folder + "Tavrik.TQA"), BuiltInProjectFile());
  // An entry of the question list takes two lines: the question, then the name of its answer file
  // without the extension.
  EXPECT_EQ(ReadBytes(folder + "FAQ/Tavrik.TXT"), "Here is a starter FAQ\r\nFAQ00001\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "Here's the answer to your starter FAQ\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/MAIN.TPL"), BuiltInMainTemplate());
  EXPECT_EQ(ReadBytes(folder + "FAQ/ANSWER.TPL"), BuiltInAnswerTemplate());
  EXPECT_EQ(ReadBytes(folder + "FAQ/FULLFAQ.TPL"), BuiltInFullFaqTemplate());
  EXPECT_TRUE(temp.Exists("faqs/mine/HTML"));
}

TEST_F(CliNewTest, ARelativeFolderIsTakenFromTheCurrentFolder) {
  // The child starts in the temporary folder, so "rel" must turn up there and not where the tests
  // run.
  const CliResult r = RunCli(CliRun{{"new", "rel"}, {}, temp.path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(temp.Exists("rel/FAQ/Tavrik.TXT"));
}

// The refusal of a folder where files of a new project are already there.
std::string AlreadyThere(const std::vector<std::string>& paths) {
  // The text is compared whole, so the paths have to be passed in the order in which the program
  // lists them: project file, question list, answer, templates.
  std::string text = "Tavrik: These files of a new FAQ are already in this folder:\n";
  for (const std::string& path : paths) text += path + "\n";
  return text +
         "\nTavrik has left them alone and made no new FAQ. Choose another folder, or move "
         "these files away first.\n";
}

TEST_F(CliNewTest, AFolderThatHoldsAFaqIsLeftAlone) {
  const std::string folder = temp.MakeFolder("old");
  // Neither name is spelled as `new` would write it, so a lookup that minded letter case would
  // find nothing and go ahead.
  WriteBytes(folder + "TAVRIK.TQA", "[FAQ]\r\nTitle=Mine\r\n");
  WriteBytes(folder + "FAQ/TAVRIK.txt", "Mine\r\nFAQ00007\r\n");
  const CliResult r = RunCli({"new", folder});
  EXPECT_EQ(r.status, 1);
  // The files are reported as they are spelled on disk.
  EXPECT_EQ(r.err, AlreadyThere({folder + "TAVRIK.TQA", folder + "FAQ/TAVRIK.txt"}));
  EXPECT_THAT(r.out, IsEmpty());
  EXPECT_EQ(ReadBytes(folder + "TAVRIK.TQA"), "[FAQ]\r\nTitle=Mine\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/TAVRIK.txt"), "Mine\r\nFAQ00007\r\n");
  // It is all or nothing: files that were not there are not added beside the old ones either.
  EXPECT_FALSE(temp.Exists("old/FAQ/FAQ00001.TXT"));
}

// A project whose question list is lost still has the user's answer,
// template and settings: none of them is replaced.
TEST_F(CliNewTest, AProjectWithoutItsQuestionListKeepsEveryFile) {
  const std::string folder = temp.MakeFolder("lost");
  WriteBytes(folder + "Tavrik.TQA", "[FAQ]\r\nTitle=Configured\r\n");
  WriteBytes(folder + "FAQ/FAQ00001.TXT", "My own answer\r\n");
  WriteBytes(folder + "FAQ/MAIN.TPL", "<html>mine<START><END></html>\r\n");
  const CliResult r = RunCli({"new", folder});
  EXPECT_EQ(r.status, 1);
  // Every file in the way is listed, not just the first one met.
  EXPECT_EQ(r.err, AlreadyThere({folder + "Tavrik.TQA", folder + "FAQ/FAQ00001.TXT",
                                 folder + "FAQ/MAIN.TPL"}));
  EXPECT_EQ(ReadBytes(folder + "Tavrik.TQA"), "[FAQ]\r\nTitle=Configured\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "My own answer\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/MAIN.TPL"), "<html>mine<START><END></html>\r\n");
  // The missing pieces are not filled in, not even the question list whose loss left the project
  // incomplete.
  EXPECT_FALSE(temp.Exists("lost/FAQ/Tavrik.TXT"));
  EXPECT_FALSE(temp.Exists("lost/FAQ/ANSWER.TPL"));
  EXPECT_FALSE(temp.Exists("lost/HTML"));
}

// Any one of the files, in any letter case, and whatever stands at its name.
TEST_F(CliNewTest, AnyOneFileOfANewProjectStopsIt) {
  // What stands at the name. A folder or a link that leads nowhere blocks `new` just as a file
  // does.
  enum class Kind { File, Folder, DanglingLink };
  const struct Case {
    const char* name;
    Kind kind;
  } cases[] = {
      {"tavrik.tqa", Kind::File},        {"FAQ/tavrik.txt", Kind::File},
      {"FAQ/faq00001.txt", Kind::File},  {"FAQ/Main.tpl", Kind::File},
      {"FAQ/answer.TPL", Kind::File},    {"FAQ/FullFAQ.tpl", Kind::File},
      {"FAQ/FULLFAQ.TPL", Kind::Folder}, {"FAQ/MAIN.TPL", Kind::DanglingLink},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own folder, p1, p2 and so on, so that what one case leaves behind cannot
    // stop the next.
    const std::string project = "p" + std::to_string(++n);
    const std::string folder = temp.MakeFolder(project);
    const std::string path = folder + c.name;
    switch (c.kind) {
      case Kind::File:
        WriteBytes(path, "kept\r\n");
        break;
      case Kind::Folder:
        temp.MakeFolder(project + "/" + c.name);
        break;
      case Kind::DanglingLink:
        // symlink() makes no parent folders, so FAQ has to exist first.
        temp.MakeFolder(project + "/FAQ");
        // The target does not exist. An existence check that follows links would call the name
        // free, and writing through the link would then create `nowhere`; the last check of the
        // loop looks for that.
        ASSERT_EQ(symlink((temp / "nowhere").c_str(), path.c_str()), 0);
        break;
    }
    const CliResult r = RunCli({"new", folder});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err, AlreadyThere({path})) << c.name;
    // Holds for the tavrik.tqa case too, because names that differ in letter case are separate
    // files on a case-sensitive file system.
    EXPECT_FALSE(temp.Exists(project + "/Tavrik.TQA")) << c.name;
    EXPECT_FALSE(temp.Exists(project + "/FAQ/Tavrik.TXT")) << c.name;
    EXPECT_FALSE(temp.Exists("nowhere")) << c.name;
  }
}

TEST_F(CliNewTest, OtherFilesInTheFolderDoNotStopIt) {
  const std::string folder = temp.MakeFolder("busy");
  WriteBytes(folder + "README", "notes\r\n");
  // FAQ00002 is not among the files `new` writes. What counts is those names, not whether the
  // folder, its FAQ or its HTML folder is already there.
  WriteBytes(folder + "FAQ/FAQ00002.TXT", "another answer\r\n");
  temp.MakeFolder("busy/HTML");
  const CliResult r = RunCli({"new", folder});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, folder + "Tavrik.TQA\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/Tavrik.TXT"), "Here is a starter FAQ\r\nFAQ00001\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00002.TXT"), "another answer\r\n");
}

TEST_F(CliNewTest, TheFileSystemRootIsRefused) {
  // The second name leads to the root without looking like it, so the check has to resolve the
  // path and not just compare its text.
  for (const char* root : {"/", "/tmp/.."}) {
    const CliResult r = RunCli({"new", root});
    EXPECT_EQ(r.status, 1) << root;
    EXPECT_EQ(r.err,
              "Tavrik: Sorry, but you may not create a FAQ in the root folder of a drive.\n\n"
              "Please create a folder to hold your FAQ.  Thank you.\n")
        << root;
  }
}

TEST_F(CliNewTest, TheUsersDefaultProjectFileIsCopiedWithItsMessage) {
  const std::string config = temp.MakeFolder("config");
  // Holds values that belong to another project, HTMLDir, HighFAQNum and UploadTo, beside ones
  // worth carrying over, Title and FTPSite.
  WriteBytes(config + "tavrik/DEFAULT.TQA",
             "[FAQ]\r\nTitle=House style\r\n[IO]\r\nHTMLDir=/elsewhere/\r\nHighFAQNum=40\r\n"
             "[WebSite]\r\nFTPSite=ftp.example.org\r\nUploadTo=/www/\r\n");
  const std::string folder = temp / "new/";
  const CliResult r = RunCli(CliRun{{"new", folder}, {{"XDG_CONFIG_HOME", config}}, {}});
  // The message on standard error is a notice, so the run still counts as a success.
  EXPECT_EQ(r.status, 0);
  // The background images are named although this DEFAULT.TQA sets none, so the list does not
  // depend on which settings were really dropped.
  EXPECT_EQ(r.err,
            "Tavrik: Tavrik has used your DEFAULT.TQA file to create this new FAQ.\n\n"
            "These settings were not copied:\n\n\tHTML folder\n\tFTP Upload To folder\n"
            "\tMain and Answer Background images\n\n"
            "Please use the Settings feature to set these and verify that all other settings "
            "are correct.\n");
  // Opening the new project afterwards adds the keys it needs (IndexFile ...).
  const std::string tqa = ReadBytes(folder + "Tavrik.TQA");
  // HTMLDir now names the new project's own folder, and HighFAQNum is 2 instead of 40. The
  // sections keep their order.
  EXPECT_THAT(tqa, StartsWith("[FAQ]\r\nTitle=House style\r\n[IO]\r\nHTMLDir=" + folder +
                              "HTML/\r\nHighFAQNum=2\r\n"));
  EXPECT_THAT(tqa, HasSubstr("[WebSite]\r\nFTPSite=ftp.example.org\r\n"));
  // Searches the whole file, so the key must be gone altogether and not just emptied.
  EXPECT_THAT(tqa, Not(HasSubstr("UploadTo")));
  EXPECT_TRUE(temp.Exists("new/HTML"));
}

TEST_F(CliNewTest, AFolderThatCannotBeMadeEndsWithTheErrorReport) {
  const std::string plain = temp.Write("plain", "not a folder");
  // The two cases differ in where the plain file stands: at the wanted folder itself, which gives
  // error 75, or as its parent, which gives 76.
  struct Case {
    std::string folder;
    std::string err;
  } cases[] = {
      {plain,
       "Tavrik: Error: 75 in: MakeNewFAQ\nPath/File access error\n" + plain + "/: File exists\n"},
      {plain + "/faq",
       "Tavrik: Error: 76 in: MakeNewFAQ\nPath not found\n" + plain + "/faq/: Not a directory\n"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli({"new", c.folder});
    EXPECT_EQ(r.status, 1) << c.folder;
    EXPECT_EQ(r.err, c.err);
  }
  if (testing::PermissionsApply()) {
    const std::string locked = temp.MakeFolder("locked");
    // Mode 0555 forbids making entries in the folder. It need not be lifted afterwards: the folder
    // stays empty, and removing it takes write permission on its parent only.
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    const CliResult r = RunCli({"new", locked + "faq"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Tavrik: Error: 70 in: MakeNewFAQ\nPermission denied\n" + locked +
                         "faq/: Permission denied\n");
  }
}

class CliStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = temp / "faq/";
    ASSERT_EQ(RunCli({"new", folder}).status, 0);
    for (const char* t : {"FAQ/MAIN.TPL", "FAQ/ANSWER.TPL", "FAQ/FAQ00001.TXT"}) {
      // Ten minutes back makes pages written later clearly newer, without waiting and whatever the
      // resolution of file times.
      SetModifiedAgo(folder + t, 600);
    }
  }
  // Writes the pages directly instead of running `create`; for the report it is enough that they
  // exist and are newer than their sources.
  void Generated() {
    WriteBytes(folder + "HTML/index.html", "<html></html>\r\n");
    WriteBytes(folder + "HTML/FAQ00001.htm", "<html></html>\r\n");
  }
  TempDir temp;
  std::string folder;
};

TEST_F(CliStatusTest, PrintsTheReportItWrites) {
  Generated();
  // The project may be given as its folder, with or without the closing slash, or as its project
  // file in any letter case; the file on disk is Tavrik.TQA.
  for (const std::string& project : {folder, folder + "TAVRIK.TQA", folder + "tavrik.tqa",
                                     folder.substr(0, folder.size() - 1)}) {
    const CliResult r = RunCli({"status", project});
    EXPECT_EQ(r.status, 0) << project << ": " << r.err;
    EXPECT_THAT(r.err, IsEmpty());
    // What is printed is byte for byte what was written, CR LF line ends included.
    EXPECT_EQ(r.out, ReadBytes(folder + "FAQ/Q-REPORT.TXT"));
    EXPECT_THAT(r.out,
                StartsWith("Main Template:\t\tUnchanged\r\nAnswer Template:\t\tUnchanged\r\n"
                           "\r\nSummary:\r\n0\tHeld questions\r\n1\tReleased questions\r\n"));
    EXPECT_THAT(r.out, HasSubstr("\r\nFAQ00001.TXT\t"));
    EXPECT_THAT(r.out, HasSubstr("\t\tOK\tHere is a starter FAQ\r\n"));
  }
}

TEST_F(CliStatusTest, AnotherFileNameIsCorrectedWithItsMessage) {
  Generated();
  // No Other.TQA exists. The program complains about the name, then goes on with the project in
  // that folder and succeeds.
  const CliResult r = RunCli({"status", folder + "Other.TQA"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "Tavrik: This is not a TAVRIK.TQA file\nYour Tavrik project file must be named "
            "TAVRIK.TQA\n");
  EXPECT_THAT(r.out, StartsWith("Main Template:"));
}

TEST_F(CliStatusTest, AProjectNeverGeneratedIsReportedSo) {
  // Generated() is not called, so there are no pages to compare the sources with. The project is
  // also given by a relative name here.
  const CliResult r = RunCli(CliRun{{"status", "faq"}, {}, temp.path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, IsEmpty());
  EXPECT_THAT(r.out, StartsWith("Main Template:\t\tChanged since you last created HTML\r\n"
                                "Answer Template:\t\tChanged since you last created HTML\r\n"
                                " *** Please CREATE HTML for entire FAQ *** \r\n"));
  EXPECT_THAT(r.out, HasSubstr("\r\n1\tQuestions for which HTML has never been generated\r\n"));
  EXPECT_THAT(r.out, HasSubstr("\t\tNONE\tHere is a starter FAQ\r\n"));
  EXPECT_EQ(r.out, ReadBytes(folder + "FAQ/Q-REPORT.TXT"));
}

TEST_F(CliStatusTest, AMissingTemplateStopsTheReportNamingIt) {
  std::remove((folder + "FAQ/ANSWER.TPL").c_str());
  const CliResult r = RunCli({"status", folder});
  EXPECT_EQ(r.status, 1);
  // The message spells the template Answer.tpl, although the file removed was ANSWER.TPL.
  EXPECT_EQ(r.err, "Tavrik: Error: 53 in: frmMain:CmdAddQ_MouseDown\nFile not found\n" + folder +
                       "FAQ/Answer.tpl: No such file or directory\n");
  EXPECT_THAT(r.out, IsEmpty());
  // The report file has already been begun when the template is found missing, so it holds the
  // key, while nothing of it reaches standard output.
  EXPECT_THAT(ReadBytes(folder + "FAQ/Q-REPORT.TXT"), StartsWith("Key to HTML values:\r\n"));
}

// The report's file name is a possible answer file name: such an answer is
// never replaced by the report.
TEST_F(CliStatusTest, AnAnswerNamedLikeTheReportIsLeftAlone) {
  // Both spellings lead to Q-REPORT.TXT because letter case is ignored; the message repeats the
  // name as the list has it.
  for (const char* ref : {"Q-REPORT", "q-report"}) {
    WriteBytes(folder + "FAQ/Tavrik.TXT", std::string("Reporting\r\n") + ref + "\r\n");
    // Written again in each round, so that the second spelling is tested against an intact answer.
    WriteBytes(folder + "FAQ/Q-REPORT.TXT", "My answer about reports\r\n");
    const CliResult r = RunCli({"status", folder});
    EXPECT_EQ(r.status, 1) << ref;
    EXPECT_EQ(r.err, "Tavrik: The status report is written to " + folder +
                         "FAQ/Q-REPORT.TXT, which is the answer file of this entry:\n\n"
                         "Reporting\n" +
                         ref + "\n\nTavrik has left that answer alone and written no report.\n")
        << ref;
    EXPECT_THAT(r.out, IsEmpty());
    EXPECT_EQ(ReadBytes(folder + "FAQ/Q-REPORT.TXT"), "My answer about reports\r\n") << ref;
  }
}

// A link planted at the report's name is replaced by the report, never
// written through, whether or not the file it points to exists.
TEST_F(CliStatusTest, ALinkAtTheReportsNameIsReplaced) {
  Generated();
  const std::string outside = temp / "outside.txt";
  for (bool targetExists : {true, false}) {
    // The second round needs the target to be absent, and the first one has left it there.
    std::remove(outside.c_str());
    if (targetExists) WriteBytes(outside, "private\n");
    const std::string report = folder + "FAQ/Q-REPORT.TXT";
    // symlink() fails if the name is taken, and the second round finds the report of the first
    // there. If the name is a link, remove() takes away the link and not its target.
    std::remove(report.c_str());
    ASSERT_EQ(symlink(outside.c_str(), report.c_str()), 0);
    const CliResult r = RunCli({"status", folder});
    EXPECT_EQ(r.status, 0) << r.err;
    struct stat st {};
    // lstat describes the name itself; stat would follow a link and report on its target.
    ASSERT_EQ(lstat(report.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << targetExists;
    EXPECT_EQ(ReadBytes(report), r.out);
    // With no target at the start, a write through the link would have created one.
    EXPECT_EQ(temp.Exists("outside.txt"), targetExists);
    if (targetExists) {
      EXPECT_EQ(ReadBytes(outside), "private\n");
    }
  }
}

TEST_F(CliStatusTest, AListEndingInsideAnEntryIsReportedOnce) {
  Generated();
  // The list is read in pairs of lines, so the third line is a question without an answer name.
  WriteBytes(folder + "FAQ/Tavrik.TXT", "Here is a starter FAQ\r\nFAQ00001\r\nodd\r\n");
  const CliResult r = RunCli({"status", folder});
  // Compared whole, so a second report of the same error would fail here.
  EXPECT_EQ(r.err, "Tavrik: Error: 62 in: QfileToList\nInput past end of file\n");
  // The report of the complete entries is written, but an error was reported.
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, HasSubstr("\t\tOK\tHere is a starter FAQ\r\n"));
}

TEST_F(CliStatusTest, AFolderThatIsNoProjectIsReported) {
  const std::string empty = temp.MakeFolder("empty");
  CliResult r = RunCli({"status", empty});
  EXPECT_EQ(r.status, 1);
  // A folder with nothing in it is reported by its missing project file, the first thing looked
  // for.
  EXPECT_EQ(r.err, "Tavrik: Missing Tavrik.TQA file in " + empty + "\n");

  // Here the project file is present, so the check gets as far as the question list and names the
  // FAQ folder.
  std::remove((folder + "FAQ/Tavrik.TXT").c_str());
  r = RunCli({"status", folder});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Tavrik: Missing Tavrik.TXT file in " + folder + "FAQ/\n");
  EXPECT_THAT(r.out, IsEmpty());
}

}  // namespace
}  // namespace tavrik
