// Runs the built tavrik-cli as a child process and collects what it printed
// and its exit status.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/run_program.h"

namespace tavrik::testing {

using CliResult = ProgramResult;

struct CliRun {
  std::vector<std::string> args;
  // Variables set (or replaced) in the child's environment.
  std::map<std::string, std::string> env;
  // The child's working folder; empty: ours.
  std::string cwd;
};

inline CliResult RunCli(const CliRun& run) {
  ProgramRun program{{TAVRIK_CLI_PATH}, run.env, run.cwd};
  program.argv.insert(program.argv.end(), run.args.begin(), run.args.end());
  return RunProgram(program);
}

inline CliResult RunCli(std::vector<std::string> args) {
  return RunCli(CliRun{std::move(args), {}, {}});
}

}  // namespace tavrik::testing
