// tavrik-cli copy and consolidate, run as the user runs them.
#include <string>

#include <gmock/gmock.h>

#include "cli_runner.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using testing::CliResult;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::ReadBytes;
using testing::RunCli;
using testing::TempDir;
using testing::WriteBytes;

// The separator that consolidate writes, used to spell out the expected file below.
constexpr const char* kRule = "=====================================\r\n";

// Each test gets its own temporary folder and a freshly made project, so none sees what another
// wrote.
class CliCopyTest : public ::testing::Test {
 protected:
  // A new project with a heading before its starter question, a second
  // question, and a picture beside a page in its HTML folder.
  void SetUp() override {
    project = temp / "faq/";
    // A fatal failure here skips the test body, which would otherwise run without a project.
    ASSERT_EQ(RunCli({"new", project}).status, 0);
    // Each entry is two lines, the text and its reference line; the heading has "@Level 2 Heading"
    // where a question names its answer. The answer of FAQ00001 comes from the new command.
    WriteBytes(project + "FAQ/Tavrik.TXT",
               "Basics\r\n@Level 2 Heading\r\n"
               "Here is a starter FAQ\r\nFAQ00001\r\n"
               "Second question\r\nFAQ00002\r\n");
    WriteBytes(project + "FAQ/FAQ00002.TXT", "The second answer.\r\n");
    WriteBytes(project + "HTML/logo.gif", "GIF89a");
    WriteBytes(project + "HTML/index.html", "<html></html>");
  }
  TempDir temp;
  std::string project;
};

// The target is given without a trailing slash, yet the printed path is complete. List, answers
// and pages arrive unchanged, while the title in the project file gets a prefix.
TEST_F(CliCopyTest, CopiesTheWholeProjectAndPrintsTheCopysProjectFile) {
  const std::string folder = temp / "copy/";
  const CliResult r = RunCli({"copy", project, temp / "copy"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, IsEmpty());
  EXPECT_EQ(r.out, folder + "TAVRIK.TQA\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/Tavrik.TXT"), ReadBytes(project + "FAQ/Tavrik.TXT"));
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00002.TXT"), "The second answer.\r\n");
  EXPECT_EQ(ReadBytes(folder + "HTML/index.html"), "<html></html>");
  EXPECT_THAT(ReadBytes(folder + "TAVRIK.TQA"), HasSubstr("Title=COPY OF "));
}

// Templates and pictures come along, but generated pages and the project's own answers do not.
TEST_F(CliCopyTest, StructureCopiesTheShellWithOneSampleQuestion) {
  const std::string folder = temp / "shell/";
  const CliResult r = RunCli({"copy", "--structure", project, folder});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, folder + "TAVRIK.TQA\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/TAVRIK.TXT"), "Sample Question\r\nFAQ00001\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/MAIN.TPL"), ReadBytes(project + "FAQ/MAIN.TPL"));
  EXPECT_EQ(ReadBytes(folder + "HTML/logo.gif"), "GIF89a");
  EXPECT_FALSE(temp.Exists("shell/HTML/index.html"));
  EXPECT_FALSE(temp.Exists("shell/FAQ/FAQ00002.TXT"));
  EXPECT_THAT(ReadBytes(folder + "TAVRIK.TQA"), HasSubstr("HighFAQNum=2"));
  // The copy is a project of its own.
  const CliResult created = RunCli({"create", folder});
  // Generating from the copy shows that its project file, templates and sample answer work
  // together without the source.
  EXPECT_EQ(created.status, 0) << created.err;
  EXPECT_THAT(created.out, ::testing::StartsWith(folder + "HTML/"));
  EXPECT_THAT(ReadBytes(folder + "HTML/index.html"), HasSubstr("Sample Question"));
}

// The target lies inside the project's own FAQ folder; the refusal must come before that folder is
// created.
TEST_F(CliCopyTest, ACopyIntoTheProjectFails) {
  const CliResult r = RunCli({"copy", project, project + "FAQ/inner"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Tavrik: Can't copy a FAQ onto itself.\n");
  EXPECT_THAT(r.out, IsEmpty());
  EXPECT_FALSE(temp.Exists("faq/FAQ/inner"));
}

TEST_F(CliCopyTest, ConsolidateWritesWholeFaqAndPrintsItsPath) {
  const CliResult r = RunCli({"consolidate", project});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, IsEmpty());
  EXPECT_EQ(r.out, project + "FAQ/WholeFAQ.TXT\n");
  // A heading is followed by no separator. A question has one after it, then the answer with an
  // added blank line and another separator.
  EXPECT_EQ(ReadBytes(project + "FAQ/WholeFAQ.TXT"),
            std::string("Basics\r\n") + "Here is a starter FAQ\r\n" + kRule +
                "Here's the answer to your starter FAQ\r\n\r\n" + kRule + "Second question\r\n" +
                kRule + "The second answer.\r\n\r\n" + kRule);
}

TEST_F(CliCopyTest, ConsolidateOfNoProjectFails) {
  // The folder does not exist; the test asks for some message, not for its wording.
  const CliResult r = RunCli({"consolidate", temp / "nothing"});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, Not(IsEmpty()));
  EXPECT_THAT(r.out, IsEmpty());
}

}  // namespace
}  // namespace tavrik
