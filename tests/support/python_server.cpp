/*
 * Runs Python scripts as child processes through posix_spawn. For a server, the child's standard
 * output is a pipe from which the constructor reads one line with the port; the destructor kills
 * the child and reaps it. RunPythonScript shares Spawn and Wait but discards the output and blocks
 * until the script ends.
 */
#include "support/python_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "support/temp_dir.h"

extern char** environ;

namespace tavrik::testing {

namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr int kStartMilliseconds = 20000;

std::vector<std::string> Environment(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // Inherited variables that `extra` names are dropped, so each of those appears once with the
    // new value: with HOME=/x in `extra`, "HOME=/root" is skipped and "HOME=/x" added below.
    if (!extra.count(entry.substr(0, entry.find('=')))) out.push_back(entry);
  }
  for (const auto& [name, value] : extra) out.push_back(name + "=" + value);
  return out;
}

// The pointers borrow from `texts`, which must stay alive and unchanged while they are used. The
// closing nullptr marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// Spawns python3 with the script; its standard output goes to `outFd`
// (-1: /dev/null) and its standard error to `errorLog` (empty: /dev/null).
pid_t Spawn(const std::string& script, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env, int outFd, const std::string& errorLog) {
  std::vector<std::string> argText = {kPython, script};
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<std::string> envText = Environment(env);
  std::vector<char*> argv = Pointers(argText);
  std::vector<char*> envp = Pointers(envText);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (outFd >= 0) {
    // The copy made by dup2 is not close-on-exec, so it survives into the child while the pipe's
    // own descriptors close there.
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                   errorLog.empty() ? "/dev/null" : errorLog.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, kPython, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (failed != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(failed));
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads the first line the server prints, waiting at most kStartMilliseconds.
std::string FirstLine(int fd) {
  std::string line;
  char c = 0;
  while (line.empty() || line.back() != '\n') {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kStartMilliseconds) <= 0) break;
    const ssize_t n = read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    // End of file: the child closed its output before finishing the line. What has arrived is
    // returned, and the constructor judges it.
    if (n <= 0) break;
    line += c;
  }
  return line;
}

}  // namespace

PythonServer::PythonServer(const std::string& script, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env,
                           const std::string& errorLog) {
  int fds[2];
  // Close-on-exec keeps the write end out of other children, which would otherwise hold the pipe
  // open.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  try {
    pid_ = Spawn(script, args, env, fds[1], errorLog);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  // With our write end closed, a child that dies early causes end of file at once instead of a
  // wait for the timeout.
  close(fds[1]);
  const std::string line = FirstLine(fds[0]);
  close(fds[0]);
  // "PORT 40213" gives 40213. Any other line leaves port_ at 0, which counts as a failed start.
  if (line.rfind("PORT ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
  if (port_ <= 0) {
    // The destructor does not run when the constructor throws, so the child must be ended and
    // reaped here. Waiting first also means it has finished writing when its log is read.
    kill(pid_, SIGKILL);
    Wait(pid_);
    throw std::runtime_error("the test server did not start: " + ReadBytes(errorLog));
  }
}

PythonServer::~PythonServer() {
  // SIGKILL cannot be caught, so the script gets no chance to clean up; the wait keeps it from
  // staying behind as a zombie.
  kill(pid_, SIGKILL);
  Wait(pid_);
}

int RunPythonScript(const std::string& script, const std::vector<std::string>& args) {
  return Wait(Spawn(script, args, {}, -1, ""));
}

}  // namespace tavrik::testing
