/*
 * Uploads files through CurlTransfer to FTP servers that the tests start themselves on the
 * loopback address. The usual path is StartServer, TargetFor and Files, then Connect, Send with
 * the callbacks of a Recorder, and Close. Results are read from three sides: the indexes the
 * Recorder collected, the events the server logged and the files below its root. Expected errors
 * pass through ErrorOf, which keeps their texts so that TearDown can search them, and the folders,
 * for the passwords.
 */
#include "publish/curl_transfer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/app_error.h"
#include "support/ftp_server.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::testing::ElementsAre;
using testing::FtpServer;
using testing::FtpServerOptions;
using testing::FtpServerTls;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr std::string_view kWrongPassword = "Wr0ng-Pa55!word";
constexpr auto kShortTimeout = std::chrono::seconds(1);
// Far below the 30 s default: an error this soon came from the target's timeout.
constexpr auto kHangLimit = std::chrono::seconds(10);

// The same seed gives the same bytes in each run, so a failure can be repeated.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  // Line ends and NUL bytes that a text-mode transfer would change.
  if (n >= 4) bytes.replace(0, 4, std::string("\r\n\0\n", 4));
  return bytes;
}

// Records what Send reported, and cancels once `cancelAfter` files started.
struct Recorder {
  std::vector<std::size_t> started;
  std::vector<std::size_t> sent;
  std::size_t cancelAfter = std::numeric_limits<std::size_t>::max();

  // The callbacks hold `this`, so the Recorder must outlive the Send call and stay where it is.
  SendEvents Events() {
    return {[this](std::size_t i) { started.push_back(i); },
            [this](std::size_t i) { sent.push_back(i); },
            [this] { return started.size() >= cancelAfter; }};
  }
};

// Port 0 in the zeroed address lets the system pick a free port, getsockname reads which one it
// was, and closing the socket leaves nobody listening there.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class CurlTransferTest : public ::testing::Test {
 protected:
  // The servers are held by pointer, so a returned reference stays valid when a second server
  // makes the vector grow, as the 421 test needs.
  FtpServer& StartServer(const FtpServerOptions& options = {}) {
    servers_.push_back(std::make_unique<FtpServer>(options));
    return *servers_.back();
  }

  // Starts from plain FTP with the right login; a test changes the one field it is about. The
  // timeout keeps its default unless set.
  TransferTarget TargetFor(int port) const {
    TransferTarget target;
    target.host = "127.0.0.1";
    target.port = port;
    target.userName = std::string(FtpServer::kUser);
    target.password = std::string(FtpServer::kPassword);
    target.security = FtpSecurity::Never;
    return target;
  }

  // Local files named `names` with the given bytes, each sent to
  // "/" + folder + "/" + name.
  std::vector<TransferFile> Files(const std::vector<std::pair<std::string, std::string>>& contents,
                                  const std::string& folder = "site") {
    std::vector<TransferFile> files;
    for (const auto& [name, bytes] : contents) {
      // The remote path starts with a slash, which the tests cut off with substr(1) before
      // appending it to the server's root.
      files.push_back({local_.Write("html/" + name, bytes), "/" + folder + "/" + name});
    }
    return files;
  }

  // Runs `action`, which must fail with an AppError, and keeps its texts
  // for the password check.
  AppError ErrorOf(const std::function<void()>& action) {
    // An exception of another type is not caught and fails the test by itself.
    try {
      action();
    } catch (const AppError& e) {
      errorTexts_.push_back(e.what());
      errorTexts_.push_back(e.DescriptionAndDetail());
      return e;
    }
    ADD_FAILURE() << "no error";
    // Reached after the recorded failure, just to have something to return; the checks that follow
    // in the test still run.
    return AppError(ErrorNumber::InvalidCall, "no error");
  }

  // After every case the clear password is in no file that the upload or
  // the server wrote and in no error text.
  void TearDown() override {
    // The servers and the local folder are members, destroyed after TearDown, so their files are
    // still there to be searched.
    std::vector<std::string> folders = {local_.path()};
    for (const auto& server : servers_) folders.push_back(server->folder());
    for (std::string_view secret : {FtpServer::kPassword, kWrongPassword}) {
      for (const std::string& folder : folders) {
        EXPECT_THAT(testing::FilesContaining(folder, secret), IsEmpty());
      }
      for (const std::string& text : errorTexts_) {
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
      }
    }
  }

  testing::TempDir local_;
  std::vector<std::unique_ptr<FtpServer>> servers_;
  std::vector<std::string> errorTexts_;
};

// 12289 is 3 * 4096 + 1 and so ends in a piece of one byte, while 8192 must give two full pieces
// and no empty third one.
TEST(FilePiecesTest, ReadsAtMost4096BytesAPiece) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> pieces;
  };
  const Case cases[] = {{8192, {4096, 4096}},
                        {4097, {4096, 1}},
                        {0, {}},
                        {100, {100}},
                        {12289, {4096, 4096, 4096, 1}}};
  testing::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string bytes = RandomBytes(c.size, 7);
    FilePieces file(dir.Write("f", bytes));
    EXPECT_EQ(file.size(), static_cast<std::int64_t>(c.size));
    // libcurl offers a room larger than a piece.
    std::vector<char> room(65536);
    std::vector<std::size_t> pieces;
    std::string read;
    while (std::size_t n = file.Read(room)) {
      pieces.push_back(n);
      read.append(room.data(), n);
    }
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(read, bytes);
    // A 0 from Read ends the loop above; this rules out that reading stopped on an error.
    EXPECT_EQ(file.failure(), 0);
  }
}

// The constructor itself opens the file, so the error comes before any Read, and it carries the
// path.
TEST(FilePiecesTest, AMissingFileIsAFileError) {
  testing::TempDir dir;
  try {
    FilePieces file(dir / "missing.htm");
    FAIL() << "opened a missing file";
  } catch (const AppError& e) {
    EXPECT_EQ(e.code(), ErrorNumber::FileNotFound);
    EXPECT_EQ(e.path(), dir / "missing.htm");
  }
}

// The sizes sit on and just past the 4096-byte piece, and at zero. The last name has to be escaped
// in a URL: left as it is, "#" or "?" could end the path and "%25" would turn into "%". The server
// starts without new/deeper, so both levels have to be made.
TEST_F(CurlTransferTest, SendsEveryFileByteForByteIntoFoldersItCreates) {
  FtpServer& server = StartServer();
  const auto files = Files({{"two.bin", RandomBytes(8192, 1)},
                            {"odd.bin", RandomBytes(4097, 2)},
                            {"empty.htm", ""},
                            {"blank, 100%25 #1?.htm", "name"}},
                           "new/deeper");
  CurlTransfer transfer;
  transfer.Connect(TargetFor(server.port()));
  Recorder recorder;
  transfer.Send(files, recorder.Events());
  transfer.Close();

  EXPECT_THAT(recorder.started, ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(recorder.sent, ElementsAre(0, 1, 2, 3));
  for (const TransferFile& f : files) {
    // Checked apart from the bytes, so that the empty file has to exist and not merely compare as
    // empty.
    EXPECT_TRUE(std::filesystem::is_regular_file(server.root() + f.remotePath.substr(1)));
    EXPECT_EQ(testing::ReadBytes(server.root() + f.remotePath.substr(1)),
              testing::ReadBytes(f.localPath));
  }
}

TEST_F(CurlTransferTest, OneLoginServesTheWholeUploadAndRemove) {
  FtpServer& server = StartServer();
  std::vector<std::pair<std::string, std::string>> contents;
  for (int i = 1; i <= 5; ++i) contents.push_back({"p" + std::to_string(i) + ".htm", "page"});
  const auto files = Files(contents);
  CurlTransfer transfer;
  transfer.Connect(TargetFor(server.port()));
  Recorder recorder;
  transfer.Send(files, recorder.Events());
  transfer.Remove("/site/p2.htm");
  transfer.Close();

  // Five stores and a removal share one login, so the connection is kept between files and between
  // Send and Remove.
  EXPECT_EQ(server.CountEvents("LOGIN "), 1);
  EXPECT_EQ(server.CountEvents("STOR "), 5);
  EXPECT_FALSE(std::filesystem::exists(server.root() + "site/p2.htm"));
  EXPECT_TRUE(std::filesystem::exists(server.root() + "site/p3.htm"));
}

TEST_F(CurlTransferTest, RemovingAMissingFileGivesTheServersReply) {
  FtpServer& server = StartServer();
  // With the folder in place, the missing file is the one reason left for the refusal.
  std::filesystem::create_directories(server.root() + "site");
  CurlTransfer transfer;
  transfer.Connect(TargetFor(server.port()));
  const AppError error = ErrorOf([&] { transfer.Remove("/site/gone.htm"); });
  // For a refusal by the server the error's number is the FTP reply code; in the tests where no
  // reply arrives it is libcurl's own code, such as 28 or 7.
  EXPECT_EQ(error.number(), 550);
  EXPECT_THAT(error.description(), HasSubstr("550 "));
}

TEST_F(CurlTransferTest, ARefusedLoginGivesTheServersReplyAndSendsNothing) {
  FtpServer& server = StartServer();
  TransferTarget target = TargetFor(server.port());
  target.password = std::string(kWrongPassword);
  CurlTransfer transfer;
  const AppError error = ErrorOf([&] { transfer.Connect(target); });
  EXPECT_EQ(error.number(), 530);
  EXPECT_EQ(error.description(), "530 Authentication failed.");
  // The server logs a login once it has accepted it, so a refused one leaves no event.
  EXPECT_EQ(server.CountEvents("LOGIN "), 0);
  EXPECT_TRUE(std::filesystem::is_empty(server.root()));
}

TEST_F(CurlTransferTest, ARefusedStoreEndsTheUploadWithTheServersReply) {
  FtpServer& server = StartServer({.refuseStor = "b.htm"});
  const auto files = Files({{"a.htm", "a"}, {"b.htm", "b"}, {"c.htm", "c"}});
  CurlTransfer transfer;
  transfer.Connect(TargetFor(server.port()));
  Recorder recorder;
  const AppError error = ErrorOf([&] { transfer.Send(files, recorder.Events()); });
  EXPECT_EQ(error.number(), 550);
  // A reply that opens with "550-" runs until a line that starts with "550 ". The middle line
  // starts with another code, so a reader that stops at any three digits and a space would cut the
  // text short.
  EXPECT_EQ(error.description(),
            "550-Refused by the test server:\r\n226 is not the end of this reply,\r\n"
            "550 nothing was stored.");
  // b.htm was started but not sent, and c.htm was not even started.
  EXPECT_THAT(recorder.started, ElementsAre(0, 1));
  EXPECT_THAT(recorder.sent, ElementsAre(0));
  EXPECT_FALSE(std::filesystem::exists(server.root() + "site/c.htm"));
}

TEST_F(CurlTransferTest, ADroppedDataConnectionIsAnErrorAndThatFileIsNotSent) {
  // small.htm stays far below the 65536 bytes, while big.bin with 1048576 bytes runs into the
  // limit halfway through its data.
  FtpServer& server = StartServer({.dropDataAfter = 65536});
  const auto files =
      Files({{"small.htm", "small"}, {"big.bin", RandomBytes(1 << 20, 3)}, {"after.htm", "after"}});
  CurlTransfer transfer;
  transfer.Connect(TargetFor(server.port()));
  Recorder recorder;
  const AppError error = ErrorOf([&] { transfer.Send(files, recorder.Events()); });
  // The exact number is left open, since a broken connection can show up in more than one way.
  EXPECT_NE(error.number(), 0);
  EXPECT_FALSE(error.description().empty());
  EXPECT_THAT(recorder.sent, ElementsAre(0));
  EXPECT_EQ(server.CountEvents("INCOMPLETE /site/big.bin"), 1);
  EXPECT_FALSE(std::filesystem::exists(server.root() + "site/after.htm"));
}

// libcurl takes a 421 for a timeout; the error is the server's reply.
TEST_F(CurlTransferTest, A421ThatClosesTheConnectionGivesTheServersReply) {
  constexpr std::string_view kBusy = "421 Too many files for now, closing control connection.";
  // The first two files pass and the third, c.htm, meets the 421.
  FtpServer& busy = StartServer({.busyAfterFiles = 2});
  const auto files = Files({{"a.htm", "a"}, {"b.htm", "b"}, {"c.htm", "c"}});
  CurlTransfer transfer;
  transfer.Connect(TargetFor(busy.port()));
  Recorder recorder;
  const AppError error = ErrorOf([&] { transfer.Send(files, recorder.Events()); });
  EXPECT_EQ(error.number(), 421);
  EXPECT_EQ(error.description(), kBusy);
  EXPECT_THAT(recorder.sent, ElementsAre(0, 1));
  EXPECT_FALSE(std::filesystem::exists(busy.root() + "site/c.htm"));

  // With 0 the server is busy from the start, so the same reply has to come through Connect as
  // well as through Send.
  FtpServer& full = StartServer({.busyAfterFiles = 0});
  CurlTransfer refused;
  const AppError atLogin = ErrorOf([&] { refused.Connect(TargetFor(full.port())); });
  EXPECT_EQ(atLogin.number(), 421);
  EXPECT_EQ(atLogin.description(), kBusy);
}

TEST_F(CurlTransferTest, AMissingLocalFileEndsTheUploadWithAFileError) {
  FtpServer& server = StartServer();
  auto files = Files({{"a.htm", "a"}, {"c.htm", "c"}});
  // Placed between two good files to show both sides: a.htm before it stays sent, c.htm after it
  // is not tried.
  files.insert(files.begin() + 1, {local_ / "html/missing.htm", "/site/missing.htm"});
  CurlTransfer transfer;
  transfer.Connect(TargetFor(server.port()));
  Recorder recorder;
  const AppError error = ErrorOf([&] { transfer.Send(files, recorder.Events()); });
  EXPECT_EQ(error.code(), ErrorNumber::FileNotFound);
  EXPECT_EQ(error.path(), local_ / "html/missing.htm");
  EXPECT_THAT(recorder.sent, ElementsAre(0));
  EXPECT_FALSE(std::filesystem::exists(server.root() + "site/c.htm"));
}

TEST_F(CurlTransferTest, AServerThatNeverAnswersEndsInATimeout) {
  testing::SilentServer silent;
  TransferTarget target = TargetFor(silent.port());
  target.timeout = kShortTimeout;
  CurlTransfer transfer;
  // The steady clock is not moved by changes to the system's time.
  const auto start = std::chrono::steady_clock::now();
  const AppError error = ErrorOf([&] { transfer.Connect(target); });
  EXPECT_LT(std::chrono::steady_clock::now() - start, kHangLimit);
  EXPECT_EQ(error.number(), 28);  // CURLE_OPERATION_TIMEDOUT
}

TEST_F(CurlTransferTest, AServerThatStopsAnsweringEndsInATimeout) {
  // Stalling at STOR lets the login through, so Connect succeeds and the wait happens inside Send.
  FtpServer& server = StartServer({.stallCommand = "STOR"});
  const auto files = Files({{"a.htm", "a"}});
  TransferTarget target = TargetFor(server.port());
  target.timeout = kShortTimeout;
  CurlTransfer transfer;
  transfer.Connect(target);
  Recorder recorder;
  const auto start = std::chrono::steady_clock::now();
  const AppError error = ErrorOf([&] { transfer.Send(files, recorder.Events()); });
  // Called before the time is taken, so closing a connection that no longer answers has to fit the
  // limit too.
  transfer.Close();
  EXPECT_LT(std::chrono::steady_clock::now() - start, kHangLimit);
  EXPECT_EQ(error.number(), 28);
  EXPECT_THAT(recorder.sent, IsEmpty());
}

TEST_F(CurlTransferTest, ConnectsToThePortOfTheTarget) {
  CurlTransfer transfer;
  // An unused port gives a refused connection at once; error 7 shows that the port given in the
  // target was the one tried.
  const AppError error = ErrorOf([&] { transfer.Connect(TargetFor(ClosedPort())); });
  EXPECT_EQ(error.number(), 7);  // CURLE_COULDNT_CONNECT
}

TEST_F(CurlTransferTest, RefusesAServerNameThatWouldChangeTheAddress) {
  TransferTarget target = TargetFor(21);
  // Put into a URL unchecked, the slash would end the host part, and the connection would go to
  // example.org instead of the address behind the "@".
  target.host = "example.org/x@127.0.0.1";
  CurlTransfer transfer;
  const AppError error = ErrorOf([&] { transfer.Connect(target); });
  EXPECT_EQ(error.number(), 3);  // CURLE_URL_MALFORMAT
  EXPECT_EQ(error.description(), "The server's name is not valid: \"example.org/x@127.0.0.1\"");
}

TEST_F(CurlTransferTest, SeveralConnectionsSendEveryFileExactlyOnce) {
  FtpServer& server = StartServer();
  std::vector<std::pair<std::string, std::string>> contents;
  for (int i = 0; i < 12; ++i) {
    // Sizes run from 3000 to 14000 bytes and the contents differ by seed, so mixed-up files would
    // not pass the comparison.
    contents.push_back({"p" + std::to_string(i) + ".htm", RandomBytes(3000 + 1000 * i, i)});
  }
  const auto files = Files(contents);
  TransferTarget target = TargetFor(server.port());
  target.connections = 3;
  CurlTransfer transfer;
  transfer.Connect(target);
  Recorder recorder;
  transfer.Send(files, recorder.Events());
  transfer.Close();

  std::vector<std::size_t> sent = recorder.sent;
  // With several connections the order of finishing is not fixed, so the indexes are sorted before
  // comparing.
  std::sort(sent.begin(), sent.end());
  EXPECT_THAT(sent, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
  for (const TransferFile& f : files) {
    EXPECT_EQ(server.CountEvents("STOR " + f.remotePath + " "), 1) << f.remotePath;
    EXPECT_EQ(testing::ReadBytes(server.root() + f.remotePath.substr(1)),
              testing::ReadBytes(f.localPath));
  }
  // At least two logins prove that the work was shared. Three is the limit set in the target, but
  // the third need not be used.
  EXPECT_GE(server.CountEvents("LOGIN "), 2);
  EXPECT_LE(server.CountEvents("LOGIN "), 3);
}

// Adds the number of connections as the parameter; the suite runs with 1 and with 2.
class CancelTest : public CurlTransferTest, public ::testing::WithParamInterface<int> {};

// Cancelling is no error: Send returns normally, and the transfer can be closed as usual.
TEST_P(CancelTest, CancelStopsStartingFilesAndFinishesThoseUnderWay) {
  FtpServer& server = StartServer();
  const auto files =
      Files({{"1.htm", "1"}, {"2.htm", "2"}, {"3.htm", "3"}, {"4.htm", "4"}, {"5.htm", "5"}});
  TransferTarget target = TargetFor(server.port());
  target.connections = GetParam();
  CurlTransfer transfer;
  transfer.Connect(target);
  Recorder recorder;
  // The cancel callback answers true from the third start on, so files 0 to 2 run to their end and
  // 4.htm and 5.htm stay unsent.
  recorder.cancelAfter = 3;
  transfer.Send(files, recorder.Events());
  transfer.Close();

  EXPECT_THAT(recorder.started, ElementsAre(0, 1, 2));
  // Two connections may finish their files in either order.
  EXPECT_THAT(recorder.sent, UnorderedElementsAre(0, 1, 2));
  EXPECT_EQ(server.CountEvents("STOR "), 3);
  EXPECT_FALSE(std::filesystem::exists(server.root() + "site/4.htm"));
}

INSTANTIATE_TEST_SUITE_P(Connections, CancelTest, ::testing::Values(1, 2));

// FTPS: what each security setting does against each kind of server.
enum class CaFile { Servers, Other, SystemStore };

struct TlsCase {
  std::string name;
  FtpServerTls server;
  FtpSecurity security;
  CaFile caFile;
  std::string protection;  // "TLS" or "PLAIN" on success; empty: an error
  int errorNumber;
  std::string errorText;  // what the error's description holds
};

// Found by GoogleTest when it prints a parameter; without it the struct would be shown as raw
// bytes.
void PrintTo(const TlsCase& c, std::ostream* out) { *out << c.name; }

class TlsTest : public CurlTransferTest, public ::testing::WithParamInterface<TlsCase> {};

TEST_P(TlsTest, UsesTlsAsTheSettingAsksAndVerifiesTheCertificate) {
  const TlsCase& c = GetParam();
  FtpServer& server = StartServer({.tls = c.server});
  TransferTarget target = TargetFor(server.port());
  target.security = c.security;
  if (c.caFile == CaFile::Servers) target.caFile = server.certificate();
  if (c.caFile == CaFile::Other) {
    target.caFile = local_ / "other.pem";
    testing::MakeCertificate(target.caFile);
  }
  const auto files = Files({{"a.htm", "a"}});
  CurlTransfer transfer;
  Recorder recorder;
  // An empty protection marks a row that must fail. Connect and Send run in one action because the
  // row does not say which of them meets the refusal.
  if (c.protection.empty()) {
    const AppError error = ErrorOf([&] {
      transfer.Connect(target);
      transfer.Send(files, recorder.Events());
    });
    EXPECT_EQ(error.number(), c.errorNumber);
    EXPECT_THAT(error.description(), HasSubstr(c.errorText));
    // Whichever step failed, the file must not have gone out, neither with TLS nor without.
    EXPECT_EQ(server.CountEvents("STOR "), 0);
    return;
  }
  transfer.Connect(target);
  transfer.Send(files, recorder.Events());
  transfer.Close();
  // The complete list of events: one login and one store of 1 byte, both under the expected
  // protection, so a first try of another kind would show up as well.
  EXPECT_THAT(server.Events(),
              ElementsAre("LOGIN tavrik " + c.protection, "STOR /site/a.htm 1 " + c.protection));
}

// The rows differ in who insists on TLS. WhenOffered falls back to plain FTP for a server without
// TLS, Required turns that same case into an error, and Never fails against a server that insists.
// 500 and 550 are the server's replies, while 60 is libcurl's code for a certificate that failed
// verification. The names hold letters alone because they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Ftps, TlsTest,
    ::testing::Values(
        TlsCase{"PlainServerWhenOffered", FtpServerTls::None, FtpSecurity::WhenOffered,
                CaFile::Servers, "PLAIN", 0, ""},
        TlsCase{"PlainServerRequired", FtpServerTls::None, FtpSecurity::Required, CaFile::Servers,
                "", 500, "The server refused TLS, which this upload requires. It answered: 500 "},
        TlsCase{"OfferedWhenOffered", FtpServerTls::Offered, FtpSecurity::WhenOffered,
                CaFile::Servers, "TLS", 0, ""},
        TlsCase{"OfferedNever", FtpServerTls::Offered, FtpSecurity::Never, CaFile::Servers, "PLAIN",
                0, ""},
        TlsCase{"OfferedRequired", FtpServerTls::Offered, FtpSecurity::Required, CaFile::Servers,
                "TLS", 0, ""},
        TlsCase{"RequiredRequired", FtpServerTls::Required, FtpSecurity::Required, CaFile::Servers,
                "TLS", 0, ""},
        TlsCase{"RequiredNever", FtpServerTls::Required, FtpSecurity::Never, CaFile::Servers, "",
                550, "550 SSL/TLS required on the control channel."},
        // A certificate that does not verify is an error, never plain FTP.
        TlsCase{"WrongCertificateWhenOffered", FtpServerTls::Offered, FtpSecurity::WhenOffered,
                CaFile::Other, "", 60, "SSL certificate problem: self-signed certificate"},
        TlsCase{"UnknownCertificateRequired", FtpServerTls::Required, FtpSecurity::Required,
                CaFile::SystemStore, "", 60, "SSL certificate problem: self-signed certificate"}),
    [](const ::testing::TestParamInfo<TlsCase>& p) { return p.param.name; });

// An unknown scheme throws instead of giving a null pointer, so a caller need not test the result;
// the target's default scheme is one that is known.
TEST(MakeTransferTest, GivesTheTransferOfTheScheme) {
  TransferTarget target;
  EXPECT_NE(MakeTransfer(target), nullptr);
  target.scheme = "gopher";
  EXPECT_THROW(MakeTransfer(target), AppError);
}

}  // namespace
}  // namespace tavrik
