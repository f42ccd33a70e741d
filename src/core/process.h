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

// Starts the program detached from this process (it outlives us and leaves
// no zombie). The program is looked up on PATH when it has no folder. True
// when it started.
bool StartDetached(const std::vector<std::string>& argv);

}  // namespace tavrik
