#include "core/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/app_error.h"

extern char** environ;

namespace tavrik {

std::optional<std::vector<std::string>> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  std::size_t i = 0;
  const std::size_t n = commandLine.size();
  while (i < n) {
    char c = commandLine[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (inWord) {
        words.push_back(word);
        word.clear();
        inWord = false;
      }
      ++i;
    } else if (c == '\'') {
      inWord = true;
      std::size_t end = commandLine.find('\'', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      word.append(commandLine.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == '"') {
      inWord = true;
      ++i;
      bool closed = false;
      while (i < n) {
        char d = commandLine[i];
        if (d == '"') {
          closed = true;
          ++i;
          break;
        }
        if (d == '\\' && i + 1 < n &&
            (commandLine[i + 1] == '"' || commandLine[i + 1] == '\\' || commandLine[i + 1] == '$' ||
             commandLine[i + 1] == '`')) {
          word.push_back(commandLine[i + 1]);
          i += 2;
          continue;
        }
        word.push_back(d);
        ++i;
      }
      if (!closed) return std::nullopt;
    } else if (c == '\\') {
      inWord = true;
      if (i + 1 < n) word.push_back(commandLine[i + 1]);
      i += 2;
    } else {
      inWord = true;
      word.push_back(c);
      ++i;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::string QuoteCommandWord(std::string_view word) {
  // Inside single quotes nothing is special but the closing quote; a quote
  // of the word itself closes the quoting, stands escaped, and reopens it.
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('\'');
  return quoted;
}

namespace {

// The argument vector as exec wants it, ended by a null pointer.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

}  // namespace

bool StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  // Double fork: the intermediate child exits at once, so the program is
  // adopted by init and never becomes our zombie. A pipe carries the result
  // of the exec back.
  // Everything that allocates is prepared before the fork.
  std::vector<char*> args = ArgvPointers(argv);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return false;
  }
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    pid_t grandchild;
    int rc = posix_spawnp(&grandchild, args[0], &actions, &attr, args.data(), environ);
    char ok = rc == 0 ? 1 : 0;
    ssize_t written = write(pipeFds[1], &ok, 1);
    (void)written;
    _exit(0);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (child < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return false;
  }
  close(pipeFds[1]);
  char ok = 0;
  ssize_t got = read(pipeFds[0], &ok, 1);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got == 1 && ok == 1;
}

std::optional<std::string> FindOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view list = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    std::string folder(list.substr(0, colon));
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + std::string(name);
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

FedProcess::FedProcess(const std::vector<std::string>& argv, std::string input)
    : input_(std::move(input)) {
  if (argv.empty() || argv[0].empty()) throw AppError(ErrorNumber::FileNotFound);
  // A socket rather than a pipe: a program that ends before it has read
  // everything makes a send fail, not raise SIGPIPE in this process.
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
    throw ErrnoError(errno, argv[0]);
  }
  std::vector<char*> args = ArgvPointers(argv);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 0);
  posix_spawn_file_actions_adddup2(&actions, 2, 1);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    throw AppError::OnFile(ErrorNumber::FileNotFound, argv[0], std::strerror(rc));
  }
  pid_ = pid;
  inputFd_ = fds[0];
  Feed();
}

FedProcess::~FedProcess() {
  if (inputFd_ >= 0) close(inputFd_);
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

void FedProcess::Feed() {
  while (inputFd_ >= 0 && fed_ < input_.size()) {
    const ssize_t sent =
        send(inputFd_, input_.data() + fed_, input_.size() - fed_, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      fed_ += static_cast<std::size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // The program no longer reads: the rest is of no use to it.
    fed_ = input_.size();
  }
  // All of it fed: the program reads the end of its input.
  if (inputFd_ >= 0) {
    close(inputFd_);
    inputFd_ = -1;
  }
  // The input may hold a password: it does not stay in memory longer than
  // needed.
  std::fill(input_.begin(), input_.end(), '\0');
}

bool FedProcess::Poll() {
  if (exited_) return true;
  Feed();
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == 0) return false;
  exited_ = true;
  exitStatus_ = done == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

}  // namespace tavrik
