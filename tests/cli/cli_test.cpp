// tavrik-cli's arguments, `new` and `status`, run as the user runs them.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <string>
#include <vector>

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

TEST(CliArgumentsTest, HelpAndVersionPrintToStandardOutput) {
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
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate", "x"},
      {"new"},
      {"new", "a", "b"},
      {"status", "--bogus", "p"},
      {"status", ""},
      {"--version", "x"},
  };
  for (const std::vector<std::string>& args : cases) {
    const CliResult r = RunCli(args);
    const std::string shown = args.empty() ? "(none)" : args[0];
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_THAT(r.out, IsEmpty()) << shown;
    EXPECT_THAT(r.err, StartsWith("tavrik-cli: ")) << shown;
    EXPECT_THAT(r.err, HasSubstr("\n\nUsage: tavrik-cli new FOLDER\n")) << shown;
  }
}

class CliNewTest : public ::testing::Test {
 protected:
  TempDir temp;
};

TEST_F(CliNewTest, WritesTheDefaultFilesIntoANewFolder) {
  const std::string folder = temp / "faqs/mine/";
  const CliResult r = RunCli({"new", folder});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, IsEmpty());
  EXPECT_EQ(ReadBytes(folder + "Tavrik.TQA"), BuiltInProjectFile());
  EXPECT_EQ(ReadBytes(folder + "FAQ/Tavrik.TXT"), "Here is a starter FAQ\r\nFAQ00001\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "Here's the answer to your starter FAQ\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/MAIN.TPL"), BuiltInMainTemplate());
  EXPECT_EQ(ReadBytes(folder + "FAQ/ANSWER.TPL"), BuiltInAnswerTemplate());
  EXPECT_EQ(ReadBytes(folder + "FAQ/FULLFAQ.TPL"), BuiltInFullFaqTemplate());
  EXPECT_TRUE(temp.Exists("faqs/mine/HTML"));
}

TEST_F(CliNewTest, ARelativeFolderIsTakenFromTheCurrentFolder) {
  const CliResult r = RunCli(CliRun{{"new", "rel"}, {}, temp.path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(temp.Exists("rel/FAQ/Tavrik.TXT"));
}

TEST_F(CliNewTest, AFolderThatHoldsAFaqIsLeftAlone) {
  const std::string folder = temp.MakeFolder("old");
  WriteBytes(folder + "TAVRIK.TQA", "[FAQ]\r\nTitle=Mine\r\n");
  WriteBytes(folder + "FAQ/TAVRIK.txt", "Mine\r\nFAQ00007\r\n");
  const CliResult r = RunCli({"new", folder});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "Tavrik: There's already a FAQ in this folder with existing questions and answers:\n" +
                folder + "FAQ/TAVRIK.txt\n\nTavrik has left it alone.\n");
  EXPECT_EQ(ReadBytes(folder + "TAVRIK.TQA"), "[FAQ]\r\nTitle=Mine\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/TAVRIK.txt"), "Mine\r\nFAQ00007\r\n");
  EXPECT_FALSE(temp.Exists("old/FAQ/FAQ00001.TXT"));
}

TEST_F(CliNewTest, TheFileSystemRootIsRefused) {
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
  WriteBytes(config + "tavrik/DEFAULT.TQA",
             "[FAQ]\r\nTitle=House style\r\n[IO]\r\nHTMLDir=/elsewhere/\r\nHighFAQNum=40\r\n"
             "[WebSite]\r\nFTPSite=ftp.example.org\r\nUploadTo=/www/\r\n");
  const std::string folder = temp / "new/";
  const CliResult r = RunCli(CliRun{{"new", folder}, {{"XDG_CONFIG_HOME", config}}, {}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "Tavrik: Tavrik has used your DEFAULT.TQA file to create this new FAQ.\n\n"
            "These settings were not copied:\n\n\tHTML folder\n\tFTP Upload To folder\n"
            "\tMain and Answer Background images\n\n"
            "Please use the Settings feature to set these and verify that all other settings "
            "are correct.\n");
  // Opening the new project afterwards adds the keys it needs (IndexFile ...).
  const std::string tqa = ReadBytes(folder + "Tavrik.TQA");
  EXPECT_THAT(tqa, StartsWith("[FAQ]\r\nTitle=House style\r\n[IO]\r\nHTMLDir=" + folder +
                              "HTML/\r\nHighFAQNum=2\r\n"));
  EXPECT_THAT(tqa, HasSubstr("[WebSite]\r\nFTPSite=ftp.example.org\r\n"));
  EXPECT_THAT(tqa, Not(HasSubstr("UploadTo")));
  EXPECT_TRUE(temp.Exists("new/HTML"));
}

TEST_F(CliNewTest, AFolderThatCannotBeMadeEndsWithTheErrorReport) {
  const std::string plain = temp.Write("plain", "not a folder");
  struct Case {
    std::string folder;
    std::string err;
  } cases[] = {
      {plain, "Tavrik: Error: 75 in: MakeNewFAQ\nPath/File access error\n" + plain +
                  "/: File exists\n"},
      {plain + "/faq", "Tavrik: Error: 76 in: MakeNewFAQ\nPath not found\n" + plain +
                           "/faq/: Not a directory\n"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli({"new", c.folder});
    EXPECT_EQ(r.status, 1) << c.folder;
    EXPECT_EQ(r.err, c.err);
  }
  if (testing::PermissionsApply()) {
    const std::string locked = temp.MakeFolder("locked");
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    const CliResult r = RunCli({"new", locked + "faq"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Tavrik: Error: 70 in: MakeNewFAQ\nPermission denied\n");
  }
}

class CliStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = temp / "faq/";
    ASSERT_EQ(RunCli({"new", folder}).status, 0);
    for (const char* t : {"FAQ/MAIN.TPL", "FAQ/ANSWER.TPL", "FAQ/FAQ00001.TXT"}) {
      SetModifiedAgo(folder + t, 600);
    }
  }
  void Generated() {
    WriteBytes(folder + "HTML/index.html", "<html></html>\r\n");
    WriteBytes(folder + "HTML/FAQ00001.htm", "<html></html>\r\n");
  }
  TempDir temp;
  std::string folder;
};

TEST_F(CliStatusTest, PrintsTheReportItWrites) {
  Generated();
  for (const std::string& project : {folder, folder + "TAVRIK.TQA", folder + "tavrik.tqa",
                                     folder.substr(0, folder.size() - 1)}) {
    const CliResult r = RunCli({"status", project});
    EXPECT_EQ(r.status, 0) << project << ": " << r.err;
    EXPECT_THAT(r.err, IsEmpty());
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
  const CliResult r = RunCli({"status", folder + "Other.TQA"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "Tavrik: This is not a TAVRIK.TQA file\nYour Tavrik project file must be named "
            "TAVRIK.TQA\n");
  EXPECT_THAT(r.out, StartsWith("Main Template:"));
}

TEST_F(CliStatusTest, WithoutAMainPageTheReportEndsWithTheErrorReport) {
  const CliResult r = RunCli(CliRun{{"status", "faq"}, {}, temp.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Tavrik: Error: 53 in: frmMain:CmdAddQ_MouseDown\nFile not found\n");
  EXPECT_THAT(r.out, IsEmpty());
  EXPECT_THAT(ReadBytes(folder + "FAQ/Q-REPORT.TXT"), StartsWith("Key to HTML values:\r\n"));
}

TEST_F(CliStatusTest, AFolderThatIsNoProjectIsReported) {
  const std::string empty = temp.MakeFolder("empty");
  CliResult r = RunCli({"status", empty});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Tavrik: Missing Tavrik.TQA file in " + empty + "\n");

  std::remove((folder + "FAQ/Tavrik.TXT").c_str());
  r = RunCli({"status", folder});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Tavrik: Missing Tavrik.TXT file in " + folder + "FAQ/\n");
  EXPECT_THAT(r.out, IsEmpty());
}

}  // namespace
}  // namespace tavrik
