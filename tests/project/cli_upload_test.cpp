/*
 * Runs whole tavrik-cli commands in this process, with a scripted server in place of the network.
 * SetUp makes a project, writes its site settings and password, and generates its pages; each
 * later Cli call finds them through the project's files, while the server object outlives the
 * calls and gathers what they send. After each test TearDown looks for the plain password in the
 * files and in the printed text.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/settings.h"
#include "project/cli_commands.h"
#include "publish/scramble.h"
#include "support/scripted_host.h"
#include "support/scripted_transfer.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::ScriptedTransfer;
using ::tavrik::testing::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kPassword = "cli-Secret 9";

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// tavrik-cli upload in this process, against a scripted server.
class CliUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project = dir / "faq/";
    // The order matters: new makes the project file that the settings go into, and create makes
    // the pages to upload.
    ASSERT_EQ(Cli({"new", project}).status, kCliDone);
    ScriptedHost host;
    AppState app(host, AppPaths::ForThisProcess());
    app.Context.ProjectFilePath = project + "TAVRIK.TQA";
    app.Context.ProjectDir = project;
    WriteProjectSetting(app, "WebSite", "FTPSite", "ftp.example.org");
    WriteProjectSetting(app, "WebSite", "UserName", "me");
    WriteProjectSetting(app, "WebSite", "UploadTo", "www");
    ASSERT_TRUE(StorePassword(app, kPassword));
    ASSERT_EQ(Cli({"create", project}).status, kCliDone);
  }
  void TearDown() override {
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
      if (e.is_regular_file()) {
        EXPECT_EQ(ReadBytes(e.path()).find(kPassword), std::string::npos) << e.path();
      }
    }
    for (const std::string& text : printed) EXPECT_EQ(text.find(kPassword), std::string::npos);
  }
  CliRun Cli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = TavrikCliMain(args, "test", out, err, server.Factory());
    printed.push_back(out.str() + err.str());
    return {status, out.str(), err.str()};
  }
  // The server's list grows over the runs of a test; seen marks how far it has been read. If 5
  // were read and 8 are there now, the last 3 come back and seen becomes 8.
  std::vector<std::string> SentSince(std::size_t& seen) {
    std::vector<std::string> sent(server.sent.begin() + static_cast<long>(seen), server.sent.end());
    seen = server.sent.size();
    return sent;
  }

  TempDir dir;
  std::string project;
  ScriptedTransfer server;
  std::vector<std::string> printed;
};

TEST_F(CliUploadTest, UploadsWhatChangedWithProgressOnStandardError) {
  std::size_t seen = 0;
  CliRun first = Cli({"upload", project});
  EXPECT_EQ(first.status, kCliDone) << first.err;
  EXPECT_THAT(first.out, IsEmpty());
  const std::vector<std::string> sent = SentSince(seen);
  EXPECT_THAT(sent, ::testing::Contains("/www/index.html"));
  EXPECT_THAT(first.err, HasSubstr("Connected.  Locating ftp.example.org\n"));
  EXPECT_THAT(first.err, HasSubstr("index.html  ("));
  // The server must get the password in the clear, so the stored form has been turned back by
  // then.
  EXPECT_EQ(server.targets.at(0).password, kPassword);

  CliRun second = Cli({"upload", project});
  EXPECT_EQ(second.status, kCliDone);
  EXPECT_THAT(SentSince(seen), IsEmpty());
  EXPECT_THAT(second.err, HasSubstr("Sent 0 of "));

  // Nothing has changed since the last run, so only --all can explain the same list being sent
  // again.
  EXPECT_EQ(Cli({"upload", "--all", project}).status, kCliDone);
  EXPECT_EQ(SentSince(seen), sent);

  EXPECT_EQ(Cli({"upload", "--all", "--only", "FAQ00001", project}).status, kCliDone);
  EXPECT_THAT(SentSince(seen), ElementsAre("/www/FAQ00001.htm"));
}

TEST_F(CliUploadTest, AnythingThatStopsTheUploadEndsWithStatusOne) {
  CliRun unknown = Cli({"upload", "--only", "FAQ09999", project});
  EXPECT_EQ(unknown.status, kCliStopped);
  EXPECT_THAT(unknown.err, HasSubstr("There is no entry with the reference line FAQ09999"));

  server.loginError = AppError::Foreign(530, "530 Login incorrect.");
  CliRun refused = Cli({"upload", project});
  EXPECT_EQ(refused.status, kCliStopped);
  EXPECT_THAT(refused.err,
              HasSubstr("530 Login incorrect.\n(Error #: 530 in: frmMAIN:UploadAll)\n"));
  // Also covers the run with the unknown reference, since nothing empties the list in between.
  EXPECT_THAT(server.sent, IsEmpty());

  // With the refusal gone, the stop below has to come from the password question.
  server.loginError.reset();
  ScriptedHost host;
  AppState app(host, AppPaths::ForThisProcess());
  app.Context.ProjectFilePath = project + "TAVRIK.TQA";
  // Makes the upload ask although a password is stored; the question is answered with Cancel, and
  // that ends the run without an error text.
  WriteProjectSetting(app, "App", "AskForPassword", "YES");
  CliRun asked = Cli({"upload", project});
  EXPECT_EQ(asked.status, kCliStopped);
  EXPECT_THAT(asked.err, HasSubstr("Password: Enter Password [Cancel]"));
  EXPECT_THAT(server.sent, IsEmpty());
  EXPECT_THAT(asked.err, Not(HasSubstr("Error")));
}

}  // namespace
}  // namespace tavrik
