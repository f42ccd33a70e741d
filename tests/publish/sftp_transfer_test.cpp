/*
 * Runs the SFTP upload against a small server in the test, and checks both what the caller gets
 * and what the server saw. A test connects with a target, sends files and closes; the server's
 * event log shows sessions, logins, folders and writes, and its root folder shows the files that
 * arrived. The host key is checked before the login, so a refused key must leave no login in the
 * log. After each fixture test, the files written and the errors raised are searched for the clear
 * password.
 */
#include "publish/sftp_transfer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "publish/curl_transfer.h"
#include "support/ftp_server.h"
#include "support/sftp_server.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::tavrik::testing::FilesContaining;
using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::SftpServer;
using ::tavrik::testing::TempDir;
using ::tavrik::testing::WriteBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class SftpTransferTest : public ::testing::Test {
 protected:
  // The default lets the test framework build the fixture without arguments, while a derived
  // fixture can ask for another kind of server.
  explicit SftpTransferTest(SftpServer::Mode mode = SftpServer::Mode::Serve) : server(mode) {}

  TempDir local;
  SftpServer server;
  std::vector<std::string> questions;  // "host fingerprint" of each question
  // The answer the next question gets; tests set it before they connect.
  bool trustAnswer = true;
  std::vector<std::string> errors;  // every description a transfer raised

  std::string userKnownHosts() const { return local / "home/.ssh/known_hosts"; }
  std::string ownKnownHosts() const { return local / "config/tavrik/known_hosts"; }
  // Makes the host known beforehand, for tests that are not about the question. Without it, the
  // first connection asks and records the key in the transfer's own file.
  void TrustServerInUsersFile() {
    local.Write("home/.ssh/known_hosts", server.KnownHostsLine() + "\n");
  }

  TransferTarget Target() {
    TransferTarget target;
    target.scheme = "sftp";
    target.host = "127.0.0.1";
    target.port = server.port();
    target.userName = SftpServer::kUser;
    target.password = SftpServer::kPassword;
    // Neither file exists unless a test creates it. Both lie in the temporary folder, so the real
    // known-hosts file of whoever runs the tests is not touched.
    target.knownHostsFiles = {userKnownHosts(), ownKnownHosts()};
    // The callback writes into the fixture, so a target must not be used after its test has ended.
    target.trustNewHostKey = [this](const std::string& host, const std::string& fingerprint) {
      questions.push_back(host + " " + fingerprint);
      return trustAnswer;
    };
    target.timeout = std::chrono::seconds(5);
    return target;
  }

  // Connects, sends the files and closes; the error raised, if any.
  std::optional<AppError> Upload(const TransferTarget& target,
                                 const std::vector<TransferFile>& files = {},
                                 const SendEvents& events = {}) {
    // Each call uses a new transfer, so anything remembered between two uploads must come from the
    // known-hosts files. With no files, it only connects and closes.
    SftpTransfer transfer;
    try {
      transfer.Connect(target);
      transfer.Send(files, events);
    } catch (const AppError& e) {
      // Kept for the password search in TearDown, which also covers errors a test does not look
      // at.
      errors.push_back(e.description());
      return e;
    }
    transfer.Close();
    return std::nullopt;
  }

  static void ExpectDone(const std::optional<AppError>& error) {
    EXPECT_FALSE(error) << error->number() << " " << error->description();
  }

  TransferFile LocalFile(const std::string& name, const std::string& bytes,
                         const std::string& remotePath) {
    // Writes the local copy first and pairs its path with the remote one. The two names need not
    // agree.
    return {local.Write("html/" + name, bytes), remotePath};
  }

  // The clear password is in no file written here, by the server or by the
  // transfer, and in no error.
  void TearDown() override {
    // Runs after every test of this fixture and those derived from it, so a new test gets the
    // password search without asking for it.
    for (const std::string& folder : {local.path(), server.folder()}) {
      EXPECT_THAT(FilesContaining(folder, SftpServer::kPassword), IsEmpty());
    }
    for (const std::string& error : errors) {
      EXPECT_THAT(error, Not(HasSubstr(SftpServer::kPassword)));
    }
  }
};

TEST_F(SftpTransferTest, SendsEveryFileOverOneSessionCreatingMissingFolders) {
  TrustServerInUsersFile();
  // The GIF's length is given as 8 because the text holds a 0 byte, where a plain literal would
  // end. The last name has a blank, "%", "#" and "?", which carry meaning in a URL; unescaped, the
  // file would arrive under another name or not at all.
  const std::vector<TransferFile> files = {
      LocalFile("index.html", "<p>main</p>", "/site/index.html"),
      LocalFile("FAQ00001.html", "<p>one</p>", "/site/FAQ00001.html"),
      LocalFile("logo.gif", std::string("GIF89a\0\1", 8), "/site/img/new/logo.gif"),
      LocalFile("odd.htm", "odd", "/site/my pages/50% off #1?.htm"),
  };
  std::vector<std::string> events;
  SendEvents sendEvents;
  sendEvents.starting = [&](std::size_t i) { events.push_back("starting " + std::to_string(i)); };
  sendEvents.sent = [&](std::size_t i) { events.push_back("sent " + std::to_string(i)); };

  ExpectDone(Upload(Target(), files, sendEvents));

  EXPECT_EQ(ReadBytes(server.root() + "site/index.html"), "<p>main</p>");
  EXPECT_EQ(ReadBytes(server.root() + "site/FAQ00001.html"), "<p>one</p>");
  EXPECT_EQ(ReadBytes(server.root() + "site/img/new/logo.gif"), std::string("GIF89a\0\1", 8));
  EXPECT_EQ(ReadBytes(server.root() + "site/my pages/50% off #1?.htm"), "odd");
  // Four files but one session and one login: the connection is kept from file to file.
  EXPECT_THAT(server.Events("session"), ElementsAre("session"));
  EXPECT_THAT(server.Events("auth"), ElementsAre("auth webmaster ok"));
  // Only the deepest folder is required here, so further mkdir attempts for its parents are
  // allowed.
  EXPECT_THAT(server.Events("mkdir"), ::testing::IsSupersetOf({"mkdir /site/img/new"}));
  EXPECT_THAT(events, ElementsAre("starting 0", "sent 0", "starting 1", "sent 1", "starting 2",
                                  "sent 2", "starting 3", "sent 3"));
  EXPECT_THAT(questions, IsEmpty());
}

TEST_F(SftpTransferTest, StreamsEachFileIn4096BytePieces) {
  TrustServerInUsersFile();
  // The sizes sit at the edges: 8192 is exactly two pieces with no empty third one, 4097 is a full
  // piece and a single byte, and the empty file gets no write at all but must still be created.
  const std::vector<TransferFile> files = {
      LocalFile("a.gif", std::string(8192, 'a'), "/a.gif"),
      LocalFile("b.gif", std::string(4097, 'b'), "/b.gif"),
      LocalFile("empty.htm", "", "/empty.htm"),
  };
  ExpectDone(Upload(Target(), files));
  EXPECT_THAT(server.Events("write"), ElementsAre("write /a.gif 0 4096", "write /a.gif 4096 4096",
                                                  "write /b.gif 0 4096", "write /b.gif 4096 1"));
  EXPECT_THAT(server.Events("close"),
              ElementsAre("close /a.gif 8192", "close /b.gif 4097", "close /empty.htm 0"));
  EXPECT_TRUE(std::filesystem::exists(server.root() + "empty.htm"));
}

TEST_F(SftpTransferTest, StopsStartingFilesWhenCancelled) {
  TrustServerInUsersFile();
  const std::vector<TransferFile> files = {LocalFile("1.htm", "1", "/1.htm"),
                                           LocalFile("2.htm", "2", "/2.htm")};
  SendEvents events;
  int sent = 0;
  events.sent = [&](std::size_t) { ++sent; };
  // Turns true once the first file is through, so the second is never opened. Cancelling is not an
  // error: the upload ends normally.
  events.cancelled = [&] { return sent == 1; };
  ExpectDone(Upload(Target(), files, events));
  EXPECT_THAT(server.Events("open"), ElementsAre("open /1.htm"));
}

TEST_F(SftpTransferTest, AWrongPasswordIsRefusedAndNothingIsSent) {
  TrustServerInUsersFile();
  TransferTarget target = Target();
  target.password = "not the password";
  std::optional<AppError> error = Upload(target, {LocalFile("1.htm", "1", "/1.htm")});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number(), CURLE_LOGIN_DENIED);
  // The first letter is left out so that the match holds with a capital or a small one.
  EXPECT_THAT(error->description(), HasSubstr("uthentication"));
  // Needed before the next check, because Each also passes on an empty list. The number of refused
  // attempts is left open.
  EXPECT_THAT(server.Events("auth"), Not(IsEmpty()));
  EXPECT_THAT(server.Events("auth"), ::testing::Each("auth webmaster refused"));
  EXPECT_THAT(server.Events("open"), IsEmpty());
}

// Servers that ask for the password through a prompt (PAM) instead.
class SftpKeyboardInteractiveTest : public SftpTransferTest {
 protected:
  SftpKeyboardInteractiveTest() : SftpTransferTest(SftpServer::Mode::KeyboardInteractive) {}
};

TEST_F(SftpKeyboardInteractiveTest, AnswersThePasswordPrompt) {
  TrustServerInUsersFile();
  ExpectDone(Upload(Target(), {LocalFile("1.htm", "1", "/1.htm")}));
  EXPECT_THAT(server.Events("auth"), ElementsAre("auth webmaster ok"));
  EXPECT_EQ(ReadBytes(server.root() + "1.htm"), "1");
}

TEST_F(SftpTransferTest, AnUnknownHostAcceptedIsRecordedAndNotAskedAgain) {
  // The server does not listen on port 22, so the known-hosts name has brackets and the port.
  const std::string host = "[127.0.0.1]:" + std::to_string(server.port());
  ExpectDone(Upload(Target(), {LocalFile("1.htm", "1", "/1.htm")}));
  // The fingerprint the server computed itself.
  EXPECT_THAT(questions, ElementsAre(host + " " + server.fingerprint()));
  // The accepted key goes into the application's own file. The user's file is only read and must
  // not come into being here.
  EXPECT_EQ(ReadBytes(ownKnownHosts()), server.KnownHostsLine() + "\n");
  EXPECT_FALSE(std::filesystem::exists(userKnownHosts()));

  ExpectDone(Upload(Target(), {LocalFile("2.htm", "2", "/2.htm")}));
  // Still one question after the second upload: the key was found in the recorded line.
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(ReadBytes(server.root() + "2.htm"), "2");
}

TEST_F(SftpTransferTest, AnUnknownHostNotAcceptedGetsNoPassword) {
  for (bool askable : {true, false}) {
    SCOPED_TRACE(askable ? "answered No" : "no question to ask");
    questions.clear();
    trustAnswer = false;
    TransferTarget target = Target();
    // With no callback there is nobody to ask, which counts as No.
    if (!askable) target.trustNewHostKey = nullptr;
    std::optional<AppError> error = Upload(target, {LocalFile("1.htm", "1", "/1.htm")});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), CURLE_PEER_FAILED_VERIFICATION);
    // The message names the host and the fingerprint, so that the user can compare it with what
    // the server's owner says.
    EXPECT_THAT(error->description(), HasSubstr(server.fingerprint()));
    EXPECT_THAT(error->description(), HasSubstr("[127.0.0.1]:" + std::to_string(server.port())));
    EXPECT_EQ(questions.size(), askable ? 1u : 0u);
  }
  // Looks back over both rounds: no login was even tried, so the password never left this side.
  EXPECT_THAT(server.Events("auth"), IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(ownKnownHosts()));
}

TEST_F(SftpTransferTest, AChangedHostKeyIsRefused) {
  // Sends nothing; its purpose is to have the first host key accepted and recorded.
  ExpectDone(Upload(Target()));
  const std::string recorded = ReadBytes(ownKnownHosts());
  const std::string oldFingerprint = server.fingerprint();
  server.Restart(SftpServer::HostKey::New);
  // Guards the test itself: with the same key again, the second upload would rightly succeed.
  ASSERT_NE(server.fingerprint(), oldFingerprint);

  std::optional<AppError> error = Upload(Target(), {LocalFile("1.htm", "1", "/1.htm")});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number(), CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_THAT(error->description(), HasSubstr("[127.0.0.1]:" + std::to_string(server.port())));
  // The error gives both fingerprints and the file with the old line, which is what a user needs
  // to decide and to remove that line.
  EXPECT_THAT(error->description(), HasSubstr(oldFingerprint));
  EXPECT_THAT(error->description(), HasSubstr(server.fingerprint()));
  EXPECT_THAT(error->description(), HasSubstr(ownKnownHosts()));
  // A changed key is refused outright. Asking would let a habitual Yes replace the recorded key.
  EXPECT_EQ(questions.size(), 1u);  // only the first connection asked
  EXPECT_EQ(ReadBytes(ownKnownHosts()), recorded);
  // This one login belongs to the first connection; the second ended before the password.
  EXPECT_THAT(server.Events("auth"), ElementsAre("auth webmaster ok"));
  EXPECT_THAT(server.Events("open"), IsEmpty());
}

TEST_F(SftpTransferTest, RemovesAFileOnTheServer) {
  TrustServerInUsersFile();
  // Put straight into the server's folder, so the removal does not depend on an upload having
  // worked.
  WriteBytes(server.root() + "old/FAQ00009.html", "gone");
  SftpTransfer transfer;
  transfer.Connect(Target());
  transfer.Remove("/old/FAQ00009.html");
  EXPECT_FALSE(std::filesystem::exists(server.root() + "old/FAQ00009.html"));
  try {
    // The second removal must raise an error, as the file is gone by now. The transfer can still
    // be closed afterwards.
    transfer.Remove("/old/FAQ00009.html");
    ADD_FAILURE() << "removing a missing file raised nothing";
  } catch (const AppError& e) {
    errors.push_back(e.description());
  }
  transfer.Close();
}

TEST_F(SftpTransferTest, ALocalFileThatCannotBeReadEndsTheUpload) {
  TrustServerInUsersFile();
  local.MakeFolder("html");
  std::optional<AppError> error = Upload(Target(), {{local / "html/missing.htm", "/missing.htm"}});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), ErrorNumber::FileNotFound);
  EXPECT_EQ(error->path(), local / "html/missing.htm");
  // The local file is opened before the remote one, so a failure here leaves no empty file on the
  // server.
  EXPECT_THAT(server.Events("open"), IsEmpty());
}

TEST(MakeTransferTest, GivesTheSftpTransferForSftpAddresses) {
  TransferTarget target;
  target.scheme = "sftp";
  // The scheme alone decides; nothing is connected yet, so the other fields can stay empty.
  std::unique_ptr<Transfer> transfer = MakeTransfer(target);
  EXPECT_NE(dynamic_cast<SftpTransfer*>(transfer.get()), nullptr);
}

// A server that stops answering ends the upload with an error instead of
// holding it forever.
TEST(SftpTransferTimeoutTest, AServerThatStopsAnsweringEndsInAnError) {
  for (SftpServer::Mode mode : {SftpServer::Mode::Silent, SftpServer::Mode::StallOnOpen}) {
    SCOPED_TRACE(mode == SftpServer::Mode::Silent ? "silent" : "stalls on open");
    // Each round needs a server of its own kind, which is why this test does not use the fixture.
    SftpServer server(mode);
    TempDir local;
    // The key is known beforehand, so the stall on open is reached without a question. The target
    // has no callback to answer one.
    local.Write("known_hosts", server.KnownHostsLine() + "\n");
    TransferTarget target;
    target.host = "127.0.0.1";
    target.port = server.port();
    target.userName = SftpServer::kUser;
    target.password = SftpServer::kPassword;
    target.knownHostsFiles = {local / "known_hosts"};
    // Kept short because each round has to wait for it to run out.
    target.timeout = std::chrono::seconds(1);
    const TransferFile file = {local.Write("a.htm", "a"), "/a.htm"};
    SftpTransfer transfer;
    // Both steps are in one block, as the two servers stop at different stages: one never answers,
    // the other lets the login pass and stalls when a file is opened. Either way the error must be
    // the timeout.
    try {
      transfer.Connect(target);
      transfer.Send({&file, 1}, {});
      ADD_FAILURE() << "the upload to a server that stopped answering did not fail";
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), CURLE_OPERATION_TIMEDOUT) << e.description();
    }
  }
}

}  // namespace
}  // namespace tavrik
