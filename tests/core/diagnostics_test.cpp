/*
 * Checks what the user sees and what the log receives when an error or message is reported.
 * Reports appear as message calls recorded by the scripted host; with Context.DebugMode set, most
 * forms also add a line to Tavrik.LOG. That log lies in the current folder until a project is
 * loaded, so the fixture first moves the process into a temporary work folder.
 */
#include "core/diagnostics.h"

#include <unistd.h>

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using testing::ReadBytes;

class DiagnosticsTest : public AppTest {
 protected:
  void SetUp() override {
    folder = root.MakeFolder("work");
    // Stops the test on failure, since the log would otherwise land in whatever folder the run was
    // started from.
    ASSERT_EQ(chdir(folder.c_str()), 0);
  }
  std::string folder;
};

TEST_F(DiagnosticsTest, ReportErrorShowsNumberNameAndDescriptionAndWritesNoLogWhenOff) {
  ReportError(*app, "Main", AppError(ErrorNumber::FileNotFound));
  EXPECT_THAT(host.Messages(), ElementsAre("Error: 53 in: Main\r\nFile not found"));
  EXPECT_EQ(host.calls[0].title, "Tavrik");
  EXPECT_FALSE(root.Exists("work/Tavrik.LOG"));
}

TEST_F(DiagnosticsTest, LogLinesCarryDateAndTimeAndGoToTheCurrentFolderWithoutProject) {
  app->Context.DebugMode = true;
  WriteLog(*app, "No FAQ loaded on startup");
  ReportError(*app, "ReadINI", AppError(ErrorNumber::PathFileAccess));
  // The log line keeps number and routine but leaves out the description that the message box
  // shows.
  EXPECT_EQ(ReadBytes(folder + "Tavrik.LOG"),
            "12/22/2026 1:19:21 PM: No FAQ loaded on startup\r\n"
            "12/22/2026 1:19:21 PM: Error: 75 in: ReadINI\r\n");
}

TEST_F(DiagnosticsTest, LogGoesToTheOpenProjectsFolder) {
  std::string project = root.MakeFolder("project");
  UseProject(project);
  app->Context.FaqLoaded = true;
  app->Context.DebugMode = true;
  WriteLog(*app, "line one\r\nline two");
  // The time goes before the whole text, not before its lines, so the second line stays without
  // one.
  EXPECT_EQ(ReadBytes(project + "Tavrik.LOG"), "12/22/2026 1:19:21 PM: line one\r\nline two\r\n");
}

TEST_F(DiagnosticsTest, TheOtherReportForms) {
  app->Context.DebugMode = true;
  ReportRoutineError(host, "INIWriteSetting", AppError(ErrorNumber::PermissionDenied));
  ReportErrorWithoutDescription(*app, "GetNextFAQName", AppError(ErrorNumber::Overflow));
  ReportUploadError(*app, "UploadFAQ", AppError::Foreign(12029, "Cannot connect"));
  // Must stop here on a wrong count, because the checks below index calls 0 to 2.
  ASSERT_EQ(host.calls.size(), 3u);
  EXPECT_EQ(host.calls[0].text, "Error: 70. Permission denied");
  EXPECT_EQ(host.calls[0].title, "INIWriteSetting");
  EXPECT_EQ(host.calls[1].text, "Error: 6 in: GetNextFAQName");
  EXPECT_EQ(host.calls[2].text, "Cannot connect\r\n(Error #: 12029 in: UploadFAQ)");
  // The routine form writes no log line.
  EXPECT_EQ(ReadBytes(folder + "Tavrik.LOG"),
            "12/22/2026 1:19:21 PM: Error: 6 in: GetNextFAQName\r\n"
            "12/22/2026 1:19:21 PM: Error: 12029 in: UploadFAQ\r\nCannot connect\r\n");
}

// A failure on a file names the file and the system's reason in every form,
// also where the form leaves the description out, and when the log itself
// cannot be written.
TEST_F(DiagnosticsTest, FailuresOnAFileNameTheFileAndTheReason) {
  const AppError denied =
      AppError::OnFile(ErrorNumber::PermissionDenied, "/p/TAVRIK.TQA", "Permission denied");
  // Reported while DebugMode is still off, so the unwritable log plays no part in this message.
  ReportErrorWithoutDescription(*app, "GetNextFAQName", denied);
  app->Context.DebugMode = true;
  root.MakeFolder("work/Tavrik.LOG");  // a folder: the log cannot be written
  // One call gives two boxes: first error 53 itself, then error 75 for the failed log write, under
  // the same routine name.
  ReportError(*app, "ReadINI", AppError(ErrorNumber::FileNotFound));
  EXPECT_THAT(host.Messages(),
              ElementsAre("Error: 70 in: GetNextFAQName\r\n/p/TAVRIK.TQA: Permission denied",
                          "Error: 53 in: ReadINI\r\nFile not found",
                          "Error: 75 in: ReadINI\r\nPath/File access error\r\n" + folder +
                              "Tavrik.LOG: Is a directory"));
}

TEST_F(DiagnosticsTest, DebugMessageOnlyInDiagnosticsMode) {
  DebugMessage(*app, "hidden");
  app->Context.DebugMode = true;
  DebugMessage(*app, "shown");
  EXPECT_THAT(host.Messages(), ElementsAre("shown"));
}

TEST_F(DiagnosticsTest, RunReportedReportsWhatEscapesAndKeepsEarlierChanges) {
  int steps = 0;
  // The exception ends in a message box and a false result. The step counted before the throw
  // stays counted, as nothing is rolled back.
  bool done = RunReported(*app, "frmMAIN:cmdDelete_Click", [&] {
    ++steps;
    throw AppError(ErrorNumber::PathNotFound);
  });
  EXPECT_FALSE(done);
  EXPECT_EQ(steps, 1);
  EXPECT_THAT(host.Messages(),
              ElementsAre("Error: 76 in: frmMAIN:cmdDelete_Click\r\nPath not found"));
  EXPECT_TRUE(RunReported(*app, "x", [] {}));
}

}  // namespace
}  // namespace tavrik
