// tavrik_limited_run: runs a program under the limits of a hostile-project
// run and writes how it ended.
//
//   tavrik_limited_run REPORT ADDRESS_SPACE_BYTES TIMEOUT_MS PROGRAM [ARGS...]
//
// The program runs in a process group of its own with its address space
// limited (0: no limit). When it has not ended after TIMEOUT_MS, the group is
// killed. The group is killed too once the program has ended, so nothing it
// started outlives the run. REPORT gets one line:
//   "exit N peak-kb K ms T", "signal N peak-kb K ms T" or "timeout peak-kb K ms T"
// The exit status is the program's, 128 + the signal's number, or 124 on a
// timeout.
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long long MillisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

[[noreturn]] void RunChild(long long addressSpace, char** argv) {
  setpgid(0, 0);
  if (addressSpace > 0) {
    const rlimit limit{static_cast<rlim_t>(addressSpace), static_cast<rlim_t>(addressSpace)};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
  }
  execv(argv[0], argv);
  _exit(127);
}

struct Ending {
  int status = 0;
  bool timedOut = false;
  rusage usage{};
};

Ending WaitWithTimeout(pid_t pid, long long timeoutMs) {
  Ending ending;
  const long long deadline = MillisecondsNow() + timeoutMs;
  for (;;) {
    const pid_t done = wait4(pid, &ending.status, WNOHANG, &ending.usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    if (!ending.timedOut && MillisecondsNow() >= deadline) {
      ending.timedOut = true;
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
    }
    usleep(2000);
  }
  kill(-pid, SIGKILL);
  return ending;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr,
                 "usage: tavrik_limited_run REPORT ADDRESS_SPACE_BYTES TIMEOUT_MS PROGRAM "
                 "[ARGS...]\n");
    return 2;
  }
  const std::string reportPath = argv[1];
  const long long addressSpace = std::atoll(argv[2]);
  const long long timeoutMs = std::atoll(argv[3]);
  const long long started = MillisecondsNow();
  const pid_t pid = fork();
  if (pid < 0) return 125;
  if (pid == 0) RunChild(addressSpace, argv + 4);
  // Also here, so that the group exists before a timeout could kill it.
  setpgid(pid, pid);
  const Ending ending = WaitWithTimeout(pid, timeoutMs);
  const long long elapsed = MillisecondsNow() - started;

  std::string how;
  int status = 0;
  if (ending.timedOut) {
    how = "timeout";
    status = 124;
  } else if (WIFSIGNALED(ending.status)) {
    how = "signal " + std::to_string(WTERMSIG(ending.status));
    status = 128 + WTERMSIG(ending.status);
  } else {
    status = WEXITSTATUS(ending.status);
    how = "exit " + std::to_string(status);
  }
  if (FILE* report = std::fopen(reportPath.c_str(), "w")) {
    std::fprintf(report, "%s peak-kb %ld ms %lld\n", how.c_str(), ending.usage.ru_maxrss, elapsed);
    std::fclose(report);
  }
  return status;
}
