/*
 * Compares the built program's answer to each option in the table with what the library functions
 * return in this process, so that table and program cannot drift apart. The other tests call
 * GuiUsage() and GuiOptionOf() directly. The first test needs the program to exist at
 * TAVRIK_GUI_PATH.
 */
#include "ui/gui_arguments.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/run_program.h"

namespace tavrik {
namespace {

using ::testing::HasSubstr;
using testing::ProgramResult;
using testing::RunProgram;

// The built program with no display and no Qt platform in its environment.
ProgramResult RunWithoutDisplay(const std::string& arg) {
  // env -u takes the variables out of the child's environment alone; the test process keeps its
  // own.
  return RunProgram({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u",
                     "QT_QPA_PLATFORM", TAVRIK_GUI_PATH, arg});
}

TEST(GuiArgumentsTest, HelpAndVersionNeedNoDisplay) {
  for (const GuiOption& o : GuiOptions()) {
    const ProgramResult r = RunWithoutDisplay(o.name);
    EXPECT_EQ(r.status, 0) << o.name << ": " << r.err;
    EXPECT_EQ(r.out, o.command == GuiOptionCommand::Help
                         ? GuiUsage()
                         : std::string("tavrik ") + TAVRIK_VERSION + "\n")
        << o.name;
    EXPECT_EQ(r.err, "") << o.name;
  }
}

// Every option of the table has its place in the Options part of --help.
TEST(GuiArgumentsTest, HelpShowsEveryOption) {
  const std::string usage = GuiUsage();
  // Without the heading find() gives npos and substr() throws, so the usage lines above are not
  // searched by mistake.
  const std::string options = usage.substr(usage.find("\nOptions:\n"));
  for (const GuiOption& o : GuiOptions()) {
    const std::string name = o.name;
    // The characters around the name keep a longer option, say --helpful, from passing for --help.
    EXPECT_TRUE(options.find("  " + name + " ") != std::string::npos ||
                options.find("  " + name + ",") != std::string::npos ||
                options.find(", " + name + " ") != std::string::npos)
        << name;
  }
  EXPECT_THAT(usage, HasSubstr("\n       tavrik --help | --version\n"));
}

TEST(GuiArgumentsTest, AnythingButAnOptionAloneIsTheProjectToOpen) {
  EXPECT_EQ(GuiOptionOf({"--help"}), GuiOptionCommand::Help);
  EXPECT_EQ(GuiOptionOf({"-h"}), GuiOptionCommand::Help);
  EXPECT_EQ(GuiOptionOf({"--version"}), GuiOptionCommand::Version);
  // Two arguments, a longer word or a single dash all give nullopt, as does an empty list.
  const std::vector<std::vector<std::string>> paths = {
      {}, {"--help", "x"}, {"My", "--version"}, {"--helpful"}, {"/faqs/TAVRIK.TQA"}, {"-help"}};
  for (const std::vector<std::string>& args : paths) {
    EXPECT_EQ(GuiOptionOf(args), std::nullopt) << (args.empty() ? "(none)" : args[0]);
  }
}

}  // namespace
}  // namespace tavrik
