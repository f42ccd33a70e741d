// Runs a program as a child process with its standard input empty and
// collects what it printed and its exit status; or kills it after a while.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace tavrik::testing {

struct ProgramResult {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

struct ProgramRun {
  // The program's path first (no PATH search), then its arguments.
  std::vector<std::string> argv;
  // Variables set (or replaced) in the child's environment.
  std::map<std::string, std::string> env;
  // The child's working folder; empty: ours.
  std::string cwd;
};

namespace detail {

// Starts the program with its output going to files in `capture`; the
// child's id, or -1 with the reason in result.err.
inline pid_t StartCaptured(const ProgramRun& run, const TempDir& capture, ProgramResult& result) {
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (!run.env.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
  }
  for (const auto& [name, value] : run.env) envText.push_back(name + "=" + value);

  std::vector<std::string> argText = run.argv;
  std::vector<char*> argv;
  for (std::string& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (capture / "out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (capture / "err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!run.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, run.cwd.c_str());

  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    result.err = std::string("posix_spawn: ") + std::strerror(failed);
    return -1;
  }
  return pid;
}

// Waits for the child and fills in its exit status and output; the wait
// status as waitpid gave it.
inline int CollectCaptured(pid_t pid, const TempDir& capture, ProgramResult& result) {
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  result.out = ReadBytes(capture / "out");
  result.err = ReadBytes(capture / "err");
  return wstatus;
}

}  // namespace detail

inline ProgramResult RunProgram(const ProgramRun& run) {
  TempDir capture;
  ProgramResult result;
  const pid_t pid = detail::StartCaptured(run, capture, result);
  if (pid >= 0) detail::CollectCaptured(pid, capture, result);
  return result;
}

// How a run that may be cut short ended.
struct KilledRunResult : ProgramResult {
  bool killed = false;  // SIGKILL ended it before it ended by itself
  int signal = 0;       // the signal that ended it, 0 when it exited
  std::chrono::nanoseconds elapsed{};
};

// Runs the program as RunProgram does, but sends it SIGKILL once `limit`
// has passed since it was started (no limit: it runs to its end).
inline KilledRunResult RunProgramKilledAfter(const ProgramRun& run,
                                             std::optional<std::chrono::nanoseconds> limit) {
  TempDir capture;
  KilledRunResult result;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = detail::StartCaptured(run, capture, result);
  if (pid < 0) return result;
  if (limit) {
    // A descriptor that becomes readable when the child ends: the wait
    // below ends at that moment or at the limit, whichever comes first.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    const auto left = *limit - (std::chrono::steady_clock::now() - start);
    timespec timeout{};
    if (left.count() > 0) {
      timeout.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
      timeout.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
    }
    pollfd watch{pidfd, POLLIN, 0};
    if (pidfd >= 0) {
      while (ppoll(&watch, 1, &timeout, nullptr) < 0 && errno == EINTR) {
      }
      close(pidfd);
    } else {
      // Without such descriptors: wait out the limit (a child that ended
      // before it is not reaped yet, so the signal reaches nothing).
      while (nanosleep(&timeout, &timeout) < 0 && errno == EINTR) {
      }
    }
    if (!(watch.revents & POLLIN)) kill(pid, SIGKILL);
  }
  const int wstatus = detail::CollectCaptured(pid, capture, result);
  result.elapsed = std::chrono::steady_clock::now() - start;
  if (WIFSIGNALED(wstatus)) result.signal = WTERMSIG(wstatus);
  result.killed = result.signal == SIGKILL;
  return result;
}

inline ProgramResult RunProgram(std::vector<std::string> argv) {
  return RunProgram(ProgramRun{std::move(argv), {}, {}});
}

}  // namespace tavrik::testing
