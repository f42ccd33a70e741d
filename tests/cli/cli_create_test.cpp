// tavrik-cli create: the whole site, one entry, viewing, and its refusals.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "cli_runner.h"
#include "support/file_limits.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::CliRun;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::ReadBytes;
using testing::RunCli;
using testing::TempDir;
using testing::WriteBytes;

// Printed with the answer it took: nobody is there to answer it.
constexpr const char* kDoneQuestion =
    "Done generating HTML: Done. Do you want to view your work now? [No]\n";

// Every line break of the file is CR LF.
bool CrLfOnly(const std::string& bytes) {
  // Checks both directions: a line feed needs a carriage return before it, and a carriage return
  // needs a line feed after it. "a\r\r\n" fails at its first "\r", a trailing "\r" fails too, and
  // an empty string passes.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
  }
  return true;
}

// Lists one folder without descending. Directory iteration has no fixed order, so the names are
// sorted for comparison with a literal list; capitals sort before small letters, which puts
// "FAQ00001.htm" ahead of "index.html".
std::vector<std::string> FileNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Makes a new project for each test; the helpers read the files afresh on each call, so they show
// the state after the latest run.
class CliCreateTest : public ::testing::Test {
 protected:
  // A new project with three questions, the last one held, and a heading.
  void SetUp() override {
    folder = temp / "faq/";
    ASSERT_EQ(RunCli({"new", folder}).status, 0);
    // The leading "*" puts the third question on hold. Its answer file exists, so a missing page
    // for it is due to the hold and not to a missing answer.
    WriteBytes(folder + "FAQ/Tavrik.TXT",
               "Basics\r\n@Level 2 Heading\r\n"
               "Here is a starter FAQ\r\nFAQ00001\r\n"
               "Second question\r\nFAQ00002\r\n"
               "*Not ready yet\r\nFAQ00003\r\n");
    WriteBytes(folder + "FAQ/FAQ00002.TXT", "The second answer.\r\n");
    WriteBytes(folder + "FAQ/FAQ00003.TXT", "A draft.\r\n");
  }
  std::string Page(const std::string& name) const { return ReadBytes(folder + "HTML/" + name); }
  std::string ProjectFile() const { return ReadBytes(folder + "Tavrik.TQA"); }
  TempDir temp;
  std::string folder;
};

// The held question gets neither a page nor a line on the main page. A whole run also sets OLDHTML
// to 0 and writes LastDate, the marks that the partial and failed runs below must leave alone.
TEST_F(CliCreateTest, TheWholeSiteIsWrittenAndMarkedCurrent) {
  const CliResult r = RunCli({"create", folder});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, kDoneQuestion);
  EXPECT_EQ(r.out, folder + "HTML/index.html\n");
  EXPECT_EQ(FileNames(folder + "HTML"),
            (std::vector<std::string>{"FAQ00001.htm", "FAQ00002.htm", "index.html"}));
  const std::string index = Page("index.html");
  EXPECT_THAT(index, HasSubstr("<A HREF=\"FAQ00001.htm\">Here is a starter FAQ</A>"));
  EXPECT_THAT(index, HasSubstr("<A HREF=\"FAQ00002.htm\">Second question</A>"));
  EXPECT_THAT(index, HasSubstr("<h2>Basics</h2>"));
  EXPECT_THAT(index, Not(HasSubstr("Not ready yet")));
  EXPECT_THAT(Page("FAQ00002.htm"), HasSubstr("The second answer."));
  EXPECT_THAT(ProjectFile(), HasSubstr("OLDHTML=0\r\n"));
  EXPECT_THAT(ProjectFile(), HasSubstr("LastDate="));
  for (const std::string& name : FileNames(folder + "HTML")) {
    EXPECT_TRUE(CrLfOnly(Page(name))) << name;
  }
}

TEST_F(CliCreateTest, OnlyOneEntryRewritesItsPageAndTheMainPage) {
  // The reference is given in small letters and still finds FAQ00002, whose page keeps its
  // capitals.
  const CliResult r = RunCli({"create", "--only", "faq00002", folder});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, kDoneQuestion);
  EXPECT_EQ(r.out, folder + "HTML/index.html\n");
  EXPECT_EQ(FileNames(folder + "HTML"), (std::vector<std::string>{"FAQ00002.htm", "index.html"}));
  // The main page lists the whole project, so it links to FAQ00001.htm although this run did not
  // write that page.
  EXPECT_THAT(Page("index.html"), HasSubstr("FAQ00001.htm"));
  // Only a whole run says the site is current.
  EXPECT_THAT(ProjectFile(), HasSubstr("OLDHTML=1\r\n"));
  EXPECT_THAT(ProjectFile(), Not(HasSubstr("LastDate=")));
}

// A heading is chosen by its reference line and has no page of its own. This also covers the
// "--only=value" form of the option.
TEST_F(CliCreateTest, OnlyAHeadingWritesTheMainPageAlone) {
  const CliResult r = RunCli({"create", "--only=@Level 2 Heading", folder});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(FileNames(folder + "HTML"), (std::vector<std::string>{"index.html"}));
}

// Both refusals exit with 1 but say different things: the held question is known and blocked, the
// other reference is not in the list. The folder check at the end covers both runs.
TEST_F(CliCreateTest, OnlyRefusesAHeldQuestionAndAnUnknownEntry) {
  CliResult r = RunCli({"create", "--only", "FAQ00003", folder});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Tavrik: This question is on Hold.  Please remove the Hold, then try again.\n");

  EXPECT_THAT(r.out, IsEmpty());

  r = RunCli({"create", "--only", "FAQ00042", folder});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Tavrik: There is no entry with the reference line FAQ00042 in " + folder +
                       "FAQ/Tavrik.TXT\n");
  EXPECT_THAT(FileNames(folder + "HTML"), IsEmpty());
}

// One missing answer costs only its own question: the report goes to the error stream, the
// question is left off the main page, and the run still asks its closing question and exits with
// 0.
TEST_F(CliCreateTest, AMissingAnswerIsReportedAndTheRunStillSucceeds) {
  std::remove((folder + "FAQ/FAQ00002.TXT").c_str());
  const CliResult r = RunCli({"create", folder});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Tavrik: Missing file: " + folder +
                       "FAQ/FAQ00002.TXT\nwhich contains the answer to the Question:\n"
                       "Second question\nOmitting this Question/Answer from Main FAQ page\n" +
                       kDoneQuestion);
  EXPECT_THAT(Page("index.html"), Not(HasSubstr("Second question")));
}

// Unlike a missing answer, a missing template ends the run before any page is written, so the
// folder stays empty and OLDHTML stays 1.
TEST_F(CliCreateTest, AMissingTemplateStopsTheRun) {
  std::remove((folder + "FAQ/ANSWER.TPL").c_str());
  const CliResult r = RunCli({"create", folder});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Tavrik: Can't locate file: \n" + folder +
                       "FAQ/Answer.tpl\nPlease try again after ensuring that file is in correct "
                       "folder.\n[Templates] Answer: No such file or directory\n");
  EXPECT_THAT(FileNames(folder + "HTML"), IsEmpty());
  EXPECT_THAT(ProjectFile(), HasSubstr("OLDHTML=1\r\n"));
  EXPECT_THAT(r.out, IsEmpty());
}

// A routine's error report (the project file cannot take the finished run's
// mark on a full disk) lets the run go on, but the command has not done all
// it was asked: it fails, and names no main page.
TEST_F(CliCreateTest, AnErrorReportOnTheWayMakesTheRunFail) {
  // Declared outside the block so that the result outlives the limit, which ends with the block,
  // before the checks.
  CliResult r;
  {
    // One byte less than the project file already has: a file of 900 bytes would give a limit of
    // 899, so writing it whole again fails. The pages have to stay below the same limit for the
    // main page check further down to hold.
    testing::ScopedFileSizeLimit limit(ProjectFile().size() - 1);
    r = RunCli({"create", folder});
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "INIWriteSetting: Error: 61. Disk full\n" + folder +
                       "Tavrik.TQA: File too large\n" + kDoneQuestion);
  EXPECT_THAT(r.out, IsEmpty());
  EXPECT_THAT(Page("index.html"), HasSubstr("Second question"));
  EXPECT_THAT(ProjectFile(), HasSubstr("OLDHTML=1\r\n"));
}

TEST_F(CliCreateTest, AFolderThatIsNoProjectIsReported) {
  // The folder exists but is empty, so it is the missing project file that gets reported.
  const std::string empty = temp.MakeFolder("empty");
  const CliResult r = RunCli({"create", empty});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Tavrik: Missing Tavrik.TQA file in " + empty + "\n");
}

TEST_F(CliCreateTest, ViewOpensTheMainPage) {
  // A stand-in for xdg-open that notes what it was asked to open.
  const std::string bin = temp.MakeFolder("bin");
  const std::string opened = temp / "opened";
  // The script writes to a ".tmp" name and then renames it, so the waiting loop below cannot find
  // the file half written.
  WriteBytes(bin + "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + ".tmp'\nmv '" +
                                   opened + ".tmp' '" + opened + "'\n");
  // Without the execute permission the search along PATH would pass the script over.
  ASSERT_EQ(chmod((bin + "xdg-open").c_str(), 0755), 0);
  const char* path = std::getenv("PATH");
  // The script's folder goes first in PATH so that it is found before an installed xdg-open; the
  // rest is kept because the script itself needs mv.
  const CliResult r = RunCli(CliRun{
      {"create", "--view", folder}, {{"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")}}, {}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Done generating HTML: Done. Do you want to view your work now? [Yes]\n");
  // The browser is started detached; give it a moment.
  for (int i = 0; i < 100 && !fs::exists(opened); ++i) {
    // Waits at most 100 times 50 milliseconds, five seconds in all, and stops as soon as the file
    // appears.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(ReadBytes(opened), folder + "HTML/index.html");
}

// The sample project of the repository generates cleanly: every answer that
// is not held gets its page, and nothing is left unreplaced.
TEST(CliSampleTest, TheSampleProjectGeneratesCleanly) {
  // Works on a copy, so that generating leaves the source tree unchanged.
  TempDir temp;
  const std::string copy = temp / "sample/";
  fs::copy(std::string(TAVRIK_SOURCE_DIR) + "/examples/sample-faq", copy,
           fs::copy_options::recursive);
  const CliResult r = RunCli({"create", copy});
  // Fatal, because the page checks below mean nothing after a failed run.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, kDoneQuestion);

  std::vector<std::string> pages = FileNames(copy + "HTML");
  EXPECT_EQ(pages.size(), 22u);  // 20 answers, the full FAQ and the main page
  for (int n = 1; n <= 20; ++n) {
    char name[16];
    // Pads the number to five digits: 7 gives "FAQ00007.htm", which with its end mark takes 13 of
    // the 16 bytes.
    std::snprintf(name, sizeof name, "FAQ%05d.htm", n);
    EXPECT_TRUE(fs::exists(copy + "HTML/" + name)) << name;
  }
  EXPECT_FALSE(fs::exists(copy + "HTML/FAQ00021.htm")) << "held";
  const std::string index = ReadBytes(copy + "HTML/index.html");
  EXPECT_THAT(index, HasSubstr("What's new:"));
  EXPECT_THAT(index, HasSubstr("<a name=\"Publishing\"></a>"));
  EXPECT_THAT(index, HasSubstr("href=\"FULLFAQ.htm\""));
  EXPECT_THAT(index, Not(HasSubstr("Can several people")));
  EXPECT_THAT(ReadBytes(copy + "HTML/FAQ00006.htm"), HasSubstr("<a href=\"FAQ00005.htm\">"));
  for (const std::string& name : pages) {
    const std::string page = ReadBytes(copy + "HTML/" + name);
    EXPECT_TRUE(CrLfOnly(page)) << name;
    // Several markers are given by their beginning only, so any longer marker that starts the same
    // way is caught as well.
    for (const char* left :
         {":TITLE:", ":QUESTION:", ":ANSWER:", ":NEXTANSWER:", ":PREVIOUSANSWER:", ":MAINFAQ:",
          ":HOMEPAGE", "<START", "<END", "<!--INSERT", "<NOBREAK"}) {
      EXPECT_THAT(page, Not(HasSubstr(left))) << name;
    }
  }
}

}  // namespace
}  // namespace tavrik
