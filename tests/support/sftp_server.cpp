/*
 * Starts a Python server through PythonServer and reads back what it leaves in a temporary folder.
 * Start builds the arguments, learns the real port from the process and then parses the public key
 * file, and KnownHostsLine is put together from those values. The log is read from disk again at
 * each call, so a test sees the lines written up to that moment.
 */
#include "support/sftp_server.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tavrik::testing {

namespace {

const std::string kScript = std::string(TAVRIK_TEST_SUPPORT_DIR) + "sftp_server.py";

const char* ModeWord(SftpServer::Mode mode) {
  switch (mode) {
    case SftpServer::Mode::KeyboardInteractive:
      return "--keyboard-interactive";
    case SftpServer::Mode::Silent:
      return "--silent";
    case SftpServer::Mode::StallOnOpen:
      return "--stall-on-open";
    case SftpServer::Mode::Serve:
      break;
  }
  // Serve needs no switch; null tells Start to add none.
  return nullptr;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

SftpServer::SftpServer(Mode mode) : mode_(mode) {
  dir_.MakeFolder("root");
  Start(0);
}

SftpServer::~SftpServer() = default;

void SftpServer::Restart(HostKey key) {
  // The old process goes first, as the new one asks for the same port.
  process_.reset();
  if (key == HostKey::New) std::remove((dir_ / "host_key").c_str());
  Start(port_);
}

void SftpServer::Start(int port) {
  std::vector<std::string> args = {
      "--root",          root(),  "--user",     kUser,    "--host-key",
      dir_ / "host_key", "--log", dir_ / "log", "--port", std::to_string(port)};
  if (const char* word = ModeWord(mode_)) args.push_back(word);
  process_ = std::make_unique<PythonServer>(
      kScript, args, std::map<std::string, std::string>{{"TAVRIK_TEST_SFTP_PASSWORD", kPassword}},
      dir_ / "server.err");
  port_ = process_->port();
  std::istringstream key(dir_.Read("host_key.pub"));
  // Three blank-separated fields are required: type, base64 key and fingerprint. A missing or
  // empty file fails here too, as it reads as an empty string.
  if (!(key >> keyType_ >> keyBase64_ >> fingerprint_)) {
    throw std::runtime_error("the SFTP test server wrote no host key");
  }
}

std::string SftpServer::KnownHostsLine() const {
  return "[127.0.0.1]:" + std::to_string(port_) + " " + keyType_ + " " + keyBase64_;
}

std::vector<std::string> SftpServer::Log() const { return Lines(dir_.Read("log")); }

std::vector<std::string> SftpServer::Events(const std::string& word) const {
  std::vector<std::string> events;
  for (const std::string& line : Log()) {
    // The word must fill the whole first field: for "open", the lines "open /a" and "open" match,
    // "opened /a" does not.
    if (line.rfind(word + " ", 0) == 0 || line == word) events.push_back(line);
  }
  return events;
}

}  // namespace tavrik::testing
