// Runs a program as a child process with its standard input empty and
// collects what it printed and its exit status.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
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

inline ProgramResult RunProgram(const ProgramRun& run) {
  TempDir capture;
  const std::string outPath = capture / "out";
  const std::string errPath = capture / "err";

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
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!run.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, run.cwd.c_str());

  ProgramResult result;
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    result.err = std::string("posix_spawn: ") + std::strerror(failed);
    return result;
  }
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

inline ProgramResult RunProgram(std::vector<std::string> argv) {
  return RunProgram(ProgramRun{std::move(argv), {}, {}});
}

}  // namespace tavrik::testing
