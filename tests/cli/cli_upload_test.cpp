// tavrik-cli upload against a real FTP server on 127.0.0.1: what changed is
// sent, nothing else; --all and --only; a refused login.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "cli_runner.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "publish/scramble.h"
#include "support/ftp_server.h"
#include "support/scripted_host.h"
#include "support/secret_scan.h"
#include "support/sftp_server.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using testing::CliResult;
using testing::FilesContaining;
using testing::FtpServer;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::ReadBytes;
using testing::RunCli;
using testing::SftpServer;
using testing::TempDir;
using testing::WriteBytes;

// Each test starts with a project on disk, its pages already built and an FTP server of its own to
// send them to. Settings go through an AppState held here, while the commands run through RunCli
// with the folder as argument, so a setting has to be written to the project before the command
// that depends on it.
class CliUploadTest : public ::testing::Test {
 protected:
  // The order matters: new makes the project that the writes and settings below go into, and
  // create comes last so that HTML holds pages built from these answers when a test uploads.
  void SetUp() override {
    folder = temp / "faq/";
    ASSERT_EQ(RunCli({"new", folder}).status, 0);
    WriteBytes(folder + "FAQ/Tavrik.TXT",
               "Here is a starter FAQ\r\nFAQ00001\r\nSecond question\r\nFAQ00002\r\n");
    WriteBytes(folder + "FAQ/FAQ00002.TXT", "The second answer.\r\n");
    Set("WebSite", "FTPSite", "127.0.0.1:" + std::to_string(server.port()));
    Set("WebSite", "UserName", std::string(FtpServer::kUser));
    Set("WebSite", "UploadTo", "www/faq");
    StorePassword(*Project(), FtpServer::kPassword);
    ASSERT_EQ(RunCli({"create", folder}).status, 0);
  }
  // The clear password is in no file the program or the server wrote (the
  // project, the settings and XDG folders below HOME, the server's logs) and
  // in nothing printed.
  void TearDown() override {
    testing::SecretScan scan{std::string(FtpServer::kPassword)};
    scan.AddPath(temp.path()).AddPath(std::getenv("HOME")).AddPath(server.folder());
    for (const std::string& text : printed) scan.AddText("output", text);
    // A file the scan could not read counts as a failure too, because it might hold the password
    // unseen.
    EXPECT_EQ(scan.Occurrences() + scan.Unreadable(), 0u)
        << ::testing::PrintToString(scan.Findings());
  }
  // The open project, to change its settings as the settings dialog would.
  AppState* Project() {
    // Built on first use, which is in SetUp after folder is set; later calls return the same
    // object, so folder must not change once it exists.
    if (!app) {
      app = std::make_unique<AppState>(host, AppPaths::ForThisProcess());
      app->Context.ProjectDir = folder;
      app->Context.ProjectFilePath = folder + "Tavrik.TQA";
    }
    return app.get();
  }
  void Set(const std::string& section, const std::string& key, const std::string& value) {
    WriteProjectSetting(*Project(), section, key, value);
  }
  // Options land between the command and the folder: Upload({"--all"}) runs upload, --all, then
  // the folder. The output is kept for the scan in TearDown, so uploads should go through here
  // rather than straight to RunCli.
  CliResult Upload(std::vector<std::string> args) {
    args.insert(args.begin(), "upload");
    args.push_back(folder);
    CliResult r = RunCli(args);
    printed.push_back(r.out + r.err);
    return r;
  }
  // The files the server received since the last call.
  std::set<std::string> Stored() {
    std::set<std::string> stored;
    const std::vector<std::string> events = server.Events();
    for (std::size_t i = seen; i < events.size(); ++i) {
      // The path starts at position 5, after "STOR ", and runs to the next space, so a path with a
      // space in it would be cut short.
      if (events[i].starts_with("STOR "))
        stored.insert(events[i].substr(5, events[i].find(' ', 5) - 5));
    }
    // Moves the mark past events of other kinds as well, so the next call starts with what the
    // next upload causes.
    seen = events.size();
    return stored;
  }

  TempDir temp;
  FtpServer server;
  std::string folder;
  ScriptedHost host;
  std::unique_ptr<AppState> app;
  std::vector<std::string> printed;
  std::size_t seen = 0;
};

TEST_F(CliUploadTest, SendsWhatChangedAndNothingElse) {
  const CliResult first = Upload({});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_THAT(first.out, IsEmpty());
  EXPECT_THAT(first.err, HasSubstr("Connected.  Locating 127.0.0.1\n"));
  const std::set<std::string> all = Stored();
  EXPECT_TRUE(all.contains("/www/faq/index.html")) << first.err;
  EXPECT_TRUE(all.contains("/www/faq/FAQ00002.htm"));
  EXPECT_EQ(ReadBytes(server.root() + "www/faq/FAQ00002.htm"),
            ReadBytes(folder + "HTML/FAQ00002.htm"));

  EXPECT_EQ(Upload({}).status, 0);
  EXPECT_THAT(Stored(), IsEmpty());
  // Building again from unchanged answers must not make a page count as changed.
  ASSERT_EQ(RunCli({"create", folder}).status, 0);
  EXPECT_EQ(Upload({}).status, 0);
  EXPECT_THAT(Stored(), IsEmpty());

  WriteBytes(folder + "FAQ/FAQ00002.TXT", "The second answer, now changed.\r\n");
  ASSERT_EQ(RunCli({"create", folder}).status, 0);
  EXPECT_EQ(Upload({}).status, 0);
  const std::set<std::string> changed = Stored();
  EXPECT_TRUE(changed.contains("/www/faq/FAQ00002.htm"));
  EXPECT_FALSE(changed.contains("/www/faq/FAQ00001.htm"));
  EXPECT_THAT(ReadBytes(server.root() + "www/faq/FAQ00002.htm"), HasSubstr("now changed"));

  // Nothing has changed since the last upload, so these files go because of --all; --only then
  // narrows the run to one page, named without its extension.
  EXPECT_EQ(Upload({"--all"}).status, 0);
  EXPECT_EQ(Stored(), all);
  EXPECT_EQ(Upload({"--all", "--only", "FAQ00001"}).status, 0);
  EXPECT_EQ(Stored(), std::set<std::string>{"/www/faq/FAQ00001.htm"});
}

TEST_F(CliUploadTest, ARefusedLoginSaysWhatTheServerSaidAndSendsNothing) {
  // Replaces the password from SetUp; the server still expects its own, so the login fails with
  // FTP reply 530.
  StorePassword(*Project(), "not the password");
  const CliResult refused = Upload({});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("(Error #: 530 in: frmMAIN:UploadAll)"));
  EXPECT_THAT(Stored(), IsEmpty());
  EXPECT_EQ(ProjectString(*Project(), "App", "LastUploadDate"), "");
}

TEST_F(CliUploadTest, PruneDeletesOnlyTheFilesTavrikSentThatAreGoneHere) {
  // Written straight into HTML, without an entry in the list, since upload takes what is in that
  // folder.
  WriteBytes(folder + "HTML/extra.htm", "<p>an entry since deleted</p>");
  WriteBytes(server.root() + "www/faq/theirs.htm", "someone else's");
  ASSERT_EQ(Upload({}).status, 0);
  ASSERT_TRUE(std::filesystem::exists(server.root() + "www/faq/extra.htm"));
  std::filesystem::remove(folder + "HTML/extra.htm");
  EXPECT_EQ(Upload({}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(server.root() + "www/faq/extra.htm"));
  const CliResult pruned = Upload({"--prune"});
  EXPECT_EQ(pruned.status, 0) << pruned.err;
  EXPECT_THAT(pruned.err, HasSubstr("Deleting /www/faq/extra.htm\n"));
  EXPECT_FALSE(std::filesystem::exists(server.root() + "www/faq/extra.htm"));
  EXPECT_TRUE(std::filesystem::exists(server.root() + "www/faq/theirs.htm"));
  EXPECT_TRUE(std::filesystem::exists(server.root() + "www/faq/index.html"));
  // Gone from the server already: nothing to say.
  WriteBytes(folder + "HTML/extra.htm", "back");
  // Sends the page again before it is removed on both sides, so that --prune meets a file it once
  // sent and the server no longer has.
  ASSERT_EQ(Upload({}).status, 0);
  std::filesystem::remove(folder + "HTML/extra.htm");
  std::filesystem::remove(server.root() + "www/faq/extra.htm");
  const CliResult again = Upload({"--prune"});
  EXPECT_EQ(again.status, 0) << again.err;
}

// Over SFTP: a server whose key is not known yet is refused unless the
// command line is told to trust it, and its key is kept for the next time.
TEST_F(CliUploadTest, AnSftpServerIsTrustedOnlyWhenToldAndThenRemembered) {
  SftpServer sftp;
  Set("WebSite", "FTPSite", "sftp://127.0.0.1:" + std::to_string(sftp.port()));
  Set("WebSite", "UserName", SftpServer::kUser);
  StorePassword(*Project(), SftpServer::kPassword);
  // This file lies in the settings folder, not in temp, so a key left by another run could make
  // the server look known; hence the removal here and at the end. Removing a missing file is no
  // error.
  const std::string knownHosts = Project()->paths.SettingsDir() + "known_hosts";
  std::filesystem::remove(knownHosts);

  const CliResult refused = Upload({});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr(sftp.fingerprint()));
  EXPECT_THAT(refused.err, HasSubstr("Do you trust this server and record its key? [No]"));
  EXPECT_FALSE(std::filesystem::exists(sftp.root() + "www/faq/index.html"));

  const CliResult trusted = Upload({"--trust-new-host"});
  EXPECT_EQ(trusted.status, 0) << trusted.err;
  EXPECT_EQ(ReadBytes(sftp.root() + "www/faq/index.html"), ReadBytes(folder + "HTML/index.html"));
  EXPECT_THAT(ReadBytes(knownHosts), HasSubstr(sftp.KnownHostsLine()));

  // No --trust-new-host this time: the key recorded by the previous run is what lets this one
  // connect.
  WriteBytes(folder + "HTML/FAQ00002.htm", "<p>changed</p>");
  const CliResult again = Upload({});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_THAT(again.err, HasSubstr("Sent 1 of "));
  EXPECT_EQ(ReadBytes(sftp.root() + "www/faq/FAQ00002.htm"), "<p>changed</p>");
  // TearDown looks for the FTP password, so the SFTP one needs its own search here.
  for (const std::string& text : printed) {
    EXPECT_EQ(text.find(SftpServer::kPassword), std::string::npos);
  }
  EXPECT_THAT(FilesContaining(temp.path(), SftpServer::kPassword), IsEmpty());
  std::filesystem::remove(knownHosts);
}

}  // namespace
}  // namespace tavrik
