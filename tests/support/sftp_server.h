// An SFTP server on 127.0.0.1 for the tests: sftp_server.py beside this file,
// on Debian's python3-paramiko, started on a free port with a temporary root
// and one user who logs in with a password, and stopped with the object. Its
// host key is made when it first starts; Restart can make a new one on the
// same port. Everything the server did is in its log (sftp_server.py lists
// the lines); the password never is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/python_server.h"
#include "support/temp_dir.h"

namespace tavrik::testing {

class SftpServer {
 public:
  enum class Mode {
    Serve,
    KeyboardInteractive,  // logs in by keyboard-interactive only
    Silent,               // accepts connections and never answers
    StallOnOpen,          // lets the user log in, then never answers an open
  };
  enum class HostKey { Same, New };

  static constexpr const char* kUser = "webmaster";
  static constexpr const char* kPassword = "Clear pass 7%!";

  explicit SftpServer(Mode mode = Mode::Serve);
  ~SftpServer();
  SftpServer(const SftpServer&) = delete;
  SftpServer& operator=(const SftpServer&) = delete;

  // Stops the server and starts it again on the same port.
  void Restart(HostKey key);

  int port() const { return port_; }
  // The folder the server shows as "/", with trailing separator.
  std::string root() const { return dir_ / "root/"; }
  // Everything the server and its clients left: root, log, host key.
  const std::string& folder() const { return dir_.path(); }
  // The host key as the server reported it: its known-hosts line
  // ("[127.0.0.1]:port type base64") and its "SHA256:..." fingerprint.
  std::string KnownHostsLine() const;
  const std::string& fingerprint() const { return fingerprint_; }

  // The log, one event a line.
  std::vector<std::string> Log() const;
  // The log lines that begin with `word` and a blank.
  std::vector<std::string> Events(const std::string& word) const;

 private:
  void Start(int port);

  Mode mode_;
  TempDir dir_;
  std::unique_ptr<PythonServer> process_;
  int port_ = 0;
  std::string keyType_;
  std::string keyBase64_;
  std::string fingerprint_;
};

}  // namespace tavrik::testing
