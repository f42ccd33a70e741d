#include "core/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

bool StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  // Double fork: the intermediate child exits at once, so the program is
  // adopted by init and never becomes our zombie. A pipe carries the result
  // of the exec back.
  // Everything that allocates is prepared before the fork.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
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

}  // namespace tavrik
