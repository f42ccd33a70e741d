/*
 * Answers the options that need no window: GuiOptionOf looks the arguments up in a constant table,
 * and RunGuiOption prints the help text or the version for the command found.
 */
#include "ui/gui_arguments.h"

#include <ostream>

namespace tavrik {
namespace {

constexpr const char* kGuiName = "tavrik";

constexpr GuiOption kGuiOptions[] = {
    {"--help", GuiOptionCommand::Help},
    {"-h", GuiOptionCommand::Help},
    {"--version", GuiOptionCommand::Version},
};

}  // namespace

std::span<const GuiOption> GuiOptions() { return kGuiOptions; }

std::optional<GuiOptionCommand> GuiOptionOf(const std::vector<std::string>& args) {
  if (args.size() != 1) return std::nullopt;
  for (const GuiOption& o : kGuiOptions) {
    // The whole argument must match, case included: -h gives Help, while -H or --help=x matches no
    // row.
    if (args[0] == o.name) return o.command;
  }
  return std::nullopt;
}

std::string GuiUsage() {
  // The text is a literal, not built from kGuiOptions, so a row added there needs its line added
  // here.
  return "Usage: tavrik [PROJECT]\n"
         "       tavrik --help | --version\n"
         "\n"
         "Opens the Tavrik FAQ editor on PROJECT, a project folder or the path of its\n"
         "TAVRIK.TQA file. The whole command line is taken as that one path, spaces and\n"
         "all; a command line that is neither a folder nor contains \".TQA\" opens no\n"
         "project. Without a command line, the project in the current folder opens, else\n"
         "the project that was open last. When Tavrik is running already, the project\n"
         "is handed to it.\n"
         "\n"
         "Options:\n"
         "  --help, -h       Print this text and exit.\n"
         "  --version        Print the program's version and exit.\n"
         "\n"
         "Qt's own options, such as -platform offscreen, are taken too. tavrik-cli\n"
         "generates, checks and uploads a project without a window (tavrik-cli --help).\n";
}

int RunGuiOption(GuiOptionCommand command, std::string_view version, std::ostream& out) {
  if (command == GuiOptionCommand::Help) {
    out << GuiUsage();
  } else {
    // A version of 1.2 prints as "tavrik 1.2". Every command but Help lands here, so a new one
    // needs its own branch.
    out << kGuiName << ' ' << version << '\n';
  }
  out.flush();
  return 0;
}

}  // namespace tavrik
