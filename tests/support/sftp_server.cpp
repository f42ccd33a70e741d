#include "support/sftp_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tavrik::testing {

namespace {

// Paramiko needs a moment to import; a loaded machine more.
constexpr std::chrono::seconds kStartLimit{20};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

pid_t Spawn(std::vector<std::string> args, const std::string& outPath, const std::string& errPath) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(failed));
  return pid;
}

}  // namespace

SftpServer::SftpServer(Mode mode) : mode_(mode) {
  dir_.MakeFolder("root");
  Start(0);
}

SftpServer::~SftpServer() { Stop(); }

void SftpServer::Restart(HostKey key) {
  Stop();
  if (key == HostKey::New) std::remove((dir_ / "host_key").c_str());
  Start(port_);
}

void SftpServer::Start(int port) {
  std::vector<std::string> args = {"/usr/bin/python3",
                                   TAVRIK_SFTP_SERVER_SCRIPT,
                                   "--root",
                                   root(),
                                   "--user",
                                   kUser,
                                   "--password",
                                   kPassword,
                                   "--host-key",
                                   dir_ / "host_key",
                                   "--log",
                                   dir_ / "log",
                                   "--port",
                                   std::to_string(port)};
  if (mode_ == Mode::KeyboardInteractive) args.push_back("--keyboard-interactive");
  if (mode_ == Mode::Silent) args.push_back("--silent");
  if (mode_ == Mode::StallOnOpen) args.push_back("--stall-on-open");
  pid_ = Spawn(args, dir_ / "out", dir_ / "err");
  const auto limit = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < limit) {
    std::istringstream first(dir_.Read("out"));
    std::string word;
    if (first >> word >> port_ >> keyType_ >> keyBase64_ >> fingerprint_) return;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("the SFTP test server ended: " + dir_.Read("err"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Stop();
  throw std::runtime_error("the SFTP test server did not start: " + dir_.Read("err"));
}

void SftpServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

std::string SftpServer::KnownHostsLine() const {
  return "[127.0.0.1]:" + std::to_string(port_) + " " + keyType_ + " " + keyBase64_;
}

std::vector<std::string> SftpServer::Log() const { return Lines(dir_.Read("log")); }

std::vector<std::string> SftpServer::Events(const std::string& word) const {
  std::vector<std::string> events;
  for (const std::string& line : Log()) {
    if (line.rfind(word + " ", 0) == 0 || line == word) events.push_back(line);
  }
  return events;
}

}  // namespace tavrik::testing
