// Starting other programs without a shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

// Splits a command line as a POSIX shell splits words: blanks separate
// words; single quotes, double quotes and backslashes quote. Nothing when a
// quote is left open.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view commandLine);

// The text as one word of such a command line, whatever blanks, quotes or
// other characters it holds: SplitCommandLine gives it back unchanged.
std::string QuoteCommandWord(std::string_view word);

// Starts the program detached from this process (it outlives us and leaves
// no zombie). The program is looked up on PATH when it has no folder. True
// when it started.
bool StartDetached(const std::vector<std::string>& argv);

// The path of the program of that name on PATH; nothing when none is there.
std::optional<std::string> FindOnPath(std::string_view name);

// A program that reads what this process feeds it on its standard input,
// run until it exits; the caller polls, so that windows stay alive
// meanwhile. It runs in a session of its own (no controlling terminal: a
// program that would ask the terminal for a password reads its input
// instead); its standard output goes to our standard error, which it shares.
class FedProcess {
 public:
  // Starts the program. Raises AppError 53 naming it when it cannot start.
  FedProcess(const std::vector<std::string>& argv, std::string input);
  // A program still running then is ended.
  ~FedProcess();
  FedProcess(const FedProcess&) = delete;
  FedProcess& operator=(const FedProcess&) = delete;

  // Feeds what the program takes now, without waiting; the input ends once
  // all of it was taken. True when the program has exited.
  bool Poll();
  // The exit status, once Poll was true (-1: ended by a signal).
  int exitStatus() const { return exitStatus_; }

 private:
  void Feed();
  int pid_ = -1;
  int inputFd_ = -1;
  std::string input_;
  std::size_t fed_ = 0;
  int exitStatus_ = -1;
  bool exited_ = false;
};

}  // namespace tavrik
