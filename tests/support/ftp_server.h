// A real FTP server on 127.0.0.1 for the publishing tests (pyftpdlib, run by
// tests/support/ftp_server.py): a free port, a temporary folder served to
// one user, plain or with explicit TLS, and misbehaviour on request. The
// server notes logins and received files in an event log the test reads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/python_server.h"
#include "support/temp_dir.h"

namespace tavrik::testing {

enum class FtpServerTls {
  None,      // AUTH is an unknown command
  Offered,   // AUTH TLS accepted, plain FTP too
  Required,  // control and data connections must be protected
};

// How a server with failAfterBytes fails once that much file data arrived.
enum class FtpServerFailure {
  CloseControl,  // the control connection of that transfer closes without a reply
  ResetData,     // its data connection is reset and the reply is 426
  Exit,          // the server process ends at once, as in a crash
};

struct FtpServerOptions {
  FtpServerTls tls = FtpServerTls::None;
  int replyDelayMs = 0;           // every reply waits this long
  std::string refuseStor = {};    // STOR of a file of this name gets a 550 of three lines
  long dropDataAfter = -1;        // a data connection is reset after this many bytes
  std::string stallCommand = {};  // this command is never answered ("STOR")
  int slowDataMs = 0;             // every read on a data connection waits this long
  int busyAfterFiles = -1;        // after this many files every command gets 421, then a close
  long failAfterBytes = -1;       // after this many bytes of file data in all: one failure
  FtpServerFailure failHow = FtpServerFailure::CloseControl;
  int port = 0;           // 0: a free port
  std::string root = {};  // the folder served; empty: one of the server's own
};

class FtpServer {
 public:
  static constexpr std::string_view kUser = "tavrik";
  static constexpr std::string_view kPassword = "Cl3ar-Pa55!word";

  explicit FtpServer(const FtpServerOptions& options = {});

  int port() const { return process_->port(); }
  // The folder served as the user's root, with trailing separator.
  const std::string& root() const { return root_; }
  // The server's certificate (PEM), to name as the CA file.
  std::string certificate() const { return dir_ / "cert.pem"; }
  // What the server and its clients left: event log, certificate and, unless
  // the options named another root, the root.
  const std::string& folder() const { return dir_.path(); }

  // The lines of the event log: "LOGIN <user> TLS|PLAIN",
  // "STOR <path> <bytes> TLS|PLAIN", "INCOMPLETE <path> <bytes>",
  // "FAIL close|reset|exit".
  std::vector<std::string> Events() const;
  // How many event lines begin with `prefix`.
  int CountEvents(std::string_view prefix) const;

 private:
  TempDir dir_;
  std::string root_;
  std::unique_ptr<PythonServer> process_;
};

// A server that accepts connections and never answers.
class SilentServer {
 public:
  SilentServer();
  int port() const { return process_->port(); }

 private:
  TempDir dir_;
  std::unique_ptr<PythonServer> process_;
};

// Writes a fresh self-signed certificate (not the server's) to `path`.
void MakeCertificate(const std::string& path);

// The files below `folder` whose bytes contain `text`.
std::vector<std::string> FilesContaining(const std::string& folder, std::string_view text);

}  // namespace tavrik::testing
