// The options of the windowed program's command line that are answered on
// standard output before any window or display is needed: --help and
// --version. Any other command line is the project to open (the whole of
// it, spaces and all).
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

enum class GuiOptionCommand { Help, Version };

// The options by name, in the order --help lists them. The command line is
// read by this table, and --help shows every option in it.
struct GuiOption {
  const char* name;
  GuiOptionCommand command;
};
std::span<const GuiOption> GuiOptions();

// The option that the arguments (the program name not included) are; an
// option counts only as the one argument, since anything else is a path.
std::optional<GuiOptionCommand> GuiOptionOf(const std::vector<std::string>& args);

// The text of --help.
std::string GuiUsage();

// Prints what the option asks for on `out`; the exit status.
int RunGuiOption(GuiOptionCommand command, std::string_view version, std::ostream& out);

}  // namespace tavrik
