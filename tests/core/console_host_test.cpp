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

// Names and texts of a project reach the terminal with their control
// characters written out, so none of them can act on it.
TEST(ConsoleHostTest, ControlCharactersArePrintedAsTheirCodes) {
  std::ostringstream out, err;
  ConsoleHost host(out, err);
  host.ShowProgressLines(true);
  static constexpr char kText[] =
      "Missing file: FAQ\x1b[2J\a\0\x7f.TXT\rnext\tline \xc2\x9b"
      "1m caf\xc3\xa9";
  host.ShowMessage(std::string(kText, sizeof kText - 1), "Title\x1b]0;x\x07");
  host.SetProgress("\x1b[1Apage.htm  (1 of 1 files)");
  // Text made on Windows reads as it was written there.
  host.ShowMessage("Caf\xe9 \x93quoted\x94\x1b", "Tavrik");
  EXPECT_EQ(err.str(),
            "Title\\x1B]0;x\\x07: Missing file: FAQ\\x1B[2J\\x07\\x00\\x7F.TXT\nnext\tline "
            "\\xC2\\x9B1m caf\xc3\xa9\n"
            "\\x1B[1Apage.htm  (1 of 1 files)\n"
            "Tavrik: Caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d\\x1B\n");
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
