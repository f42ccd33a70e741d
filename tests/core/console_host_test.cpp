#include "core/console_host.h"

#include <sstream>

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "core/diagnostics.h"

namespace tavrik {
namespace {

TEST(ConsoleHostTest, QuestionsArePrintedWithTheAnswerTaken) {
  std::ostringstream out, err;
  ConsoleHost host(out, err);
  host.SetAnswer("Go on?", Answer::Yes);
  EXPECT_EQ(host.Ask("Sure?", "Delete", Buttons::YesNo), Answer::No);
  EXPECT_EQ(host.Ask("Keep it?", "Save", Buttons::YesNoCancel), Answer::Cancel);
  EXPECT_EQ(host.Ask("Ready?\r\nReally?", "Go on?", Buttons::YesNo), Answer::Yes);
  EXPECT_EQ(host.InputBox("Password:", "Upload", "", true), std::nullopt);
  EXPECT_EQ(host.AskSpelling({"wrod", "a wrod", 2, {"word"}}).action, SpellingAction::Cancel);
  EXPECT_EQ(err.str(),
            "Delete: Sure? [No]\nSave: Keep it? [Cancel]\nGo on?: Ready?\nReally? [Yes]\n"
            "Upload: Password: [Cancel]\nSpelling: wrod [Cancel]\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(host.errorReports(), 0);
}

// Every form of error report counts, and only those: a message is not one.
TEST(ConsoleHostTest, ErrorReportsAreCounted) {
  std::ostringstream out, err;
  ConsoleHost host(out, err);
  AppState app(host, AppPaths{});
  host.ShowMessage("Missing file: x", kProgramTitle);
  EXPECT_EQ(host.errorReports(), 0);
  const AppError error(ErrorNumber::DiskFull);
  ReportError(app, "Main", error);
  ReportRoutineError(host, "INIWriteSetting", error);
  ReportErrorWithoutDescription(app, "GetNextFAQName", error);
  ReportUploadError(app, "UploadAll", error);
  EXPECT_EQ(host.errorReports(), 4);
  EXPECT_EQ(host.boxes(), 5);
  EXPECT_THAT(err.str(), ::testing::StartsWith("Tavrik: Missing file: x\nTavrik: Error: 61 in: "
                                               "Main\nDisk full\nINIWriteSetting: Error: 61."));
}

}  // namespace
}  // namespace tavrik
