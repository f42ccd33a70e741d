/*
 * Checks the command line reader, its help text and the choice of project file. Accepted arguments
 * are compared with a whole CliRequest, so a field set by mistake fails as well as one left out;
 * refused ones must leave a reason in problem. The help text is tested against the CliCommandNames
 * and CliOptions tables, so a command or option added there needs its lines in the help.
 */
#include "project/cli_commands.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::testing::IsEmpty;
using ::testing::Not;
using testing::TempDir;

// Fields with no parameter here, such as destination or prune, keep their defaults, so a
// comparison also checks that the parser left them alone.
CliRequest Request(CliCommand command, std::string target = {},
                   std::optional<std::string> only = std::nullopt, bool view = false) {
  CliRequest r;
  r.command = command;
  r.target = std::move(target);
  r.only = std::move(only);
  r.view = view;
  return r;
}

TEST(CliCommandsTest, ReadsEveryCommandAndItsOptions) {
  // Help wins even after a full create command. A double dash ends the options, which lets a
  // folder be called -odd. Options may stand before or after the project, and the value of --only
  // follows as the next argument or after an equals sign.
  struct Case {
    std::vector<std::string> args;
    CliRequest expected;
  } cases[] = {
      {{"--help"}, Request(CliCommand::Help)},
      {{"create", "p", "--help"}, Request(CliCommand::Help)},
      {{"--version"}, Request(CliCommand::Version)},
      {{"new", "dir"}, Request(CliCommand::New, "dir")},
      {{"new", "--", "-odd"}, Request(CliCommand::New, "-odd")},
      {{"status", "p/TAVRIK.TQA"}, Request(CliCommand::Status, "p/TAVRIK.TQA")},
      {{"create", "p"}, Request(CliCommand::Create, "p")},
      {{"create", "--view", "p"}, Request(CliCommand::Create, "p", std::nullopt, true)},
      {{"create", "--only", "FAQ00007", "p"}, Request(CliCommand::Create, "p", "FAQ00007")},
      {{"create", "p", "--only=@Level 1 Heading", "--view"},
       Request(CliCommand::Create, "p", "@Level 1 Heading", true)},
      {{"upload", "p"}, Request(CliCommand::Upload, "p")},
      {{"copy", "p", "dest"},
       [] {
         CliRequest r = Request(CliCommand::Copy, "p");
         r.destination = "dest";
         return r;
       }()},
      {{"copy", "--structure", "p", "dest/"},
       [] {
         CliRequest r = Request(CliCommand::Copy, "p");
         r.destination = "dest/";
         r.structure = true;
         return r;
       }()},
      {{"consolidate", "p"}, Request(CliCommand::Consolidate, "p")},
      {{"upload", "--only", "FAQ00002", "p"}, Request(CliCommand::Upload, "p", "FAQ00002")},
      {{"upload", "--all", "--trust-new-host", "--prune", "p"},
       [] {
         CliRequest r = Request(CliCommand::Upload, "p");
         r.all = r.trustNewHost = r.prune = true;
         return r;
       }()},
  };
  for (const Case& c : cases) {
    std::string problem;
    const std::optional<CliRequest> r = ParseCliArguments(c.args, problem);
    ASSERT_TRUE(r.has_value()) << c.args[0] << ": " << problem;
    EXPECT_EQ(*r, c.expected) << c.args[0];
    EXPECT_THAT(problem, IsEmpty());
  }
}

TEST(CliCommandsTest, RefusesWhatIsNotACommandLine) {
  // Refused are missing, empty and surplus operands, --only without a value or given twice, even
  // with the same value, options of another command, and --prune together with --only.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"publish", "p"},
      {"create"},
      {"create", "p", "q"},
      {"create", "--only"},
      {"create", "p", "--only"},
      {"create", "--only=", "p"},
      {"create", "--only", "A", "--only", "B", "p"},
      {"create", "--only=A", "p", "--only=A"},
      {"status", "--view", "p"},
      {"new", "--only", "x", "dir"},
      {"new", ""},
      {"upload"},
      {"upload", "--view", "p"},
      {"upload", "--prune", "--only", "FAQ00001", "p"},
      {"create", "--all", "p"},
      {"status", "--prune", "p"},
      {"copy", "p"},
      {"copy", "p", "dest", "more"},
      {"copy", "p", ""},
      {"copy", "--all", "p", "dest"},
      {"consolidate"},
      {"consolidate", "--structure", "p"},
      {"--version", "extra"},
  };
  for (const std::vector<std::string>& args : cases) {
    std::string problem;
    EXPECT_FALSE(ParseCliArguments(args, problem).has_value())
        << (args.empty() ? "(none)" : args[0]);
    EXPECT_THAT(problem, Not(IsEmpty()));
  }
}

std::vector<std::string> UsageLines() {
  std::vector<std::string> lines;
  std::istringstream in(CliUsage());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The options a synopsis line shows: every "[--name" in it.
std::set<std::string> SynopsisOptions(const std::string& line) {
  std::set<std::string> names;
  for (std::size_t at = line.find("[--"); at != std::string::npos; at = line.find("[--", at + 1)) {
    // Takes the text after the bracket up to the first blank or closing bracket, so both [--view]
    // and [--only X] give the bare name with its dashes, as the options table spells it.
    names.insert(line.substr(at + 1, line.find_first_of(" ]", at) - at - 1));
  }
  return names;
}

// Each command of the table has its synopsis line with exactly its options,
// and a description in which each option has a line of its own.
TEST(CliCommandsTest, HelpShowsEveryCommandWithItsOptions) {
  const std::vector<std::string> lines = UsageLines();
  for (const CliCommandName& c : CliCommandNames()) {
    const std::string name = c.name;
    std::set<std::string> options;
    // Sets are compared, so order does not matter, but an option that only one side has is a
    // failure.
    for (const CliOption& o : CliOptions()) {
      if (o.command == c.command) options.insert(o.name);
    }
    // The blanks around the name keep a command from matching a longer word that begins the same
    // way.
    auto synopsis = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(" tavrik-cli " + name + " ") != std::string::npos;
    });
    ASSERT_NE(synopsis, lines.end()) << name;
    EXPECT_EQ(SynopsisOptions(*synopsis), options) << *synopsis;

    auto described = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.starts_with("  " + name + " ");
    });
    ASSERT_NE(described, lines.end()) << name;
    // The command's part ends where the next line indented by two begins.
    auto end = std::find_if(described + 1, lines.end(), [](const std::string& l) {
      // Option lines are indented by four, so their third character is a blank and they stay
      // inside the part. The size test guards the look at that character, and if no such line
      // follows, the part runs to the end of the text.
      return l.size() > 2 && l.starts_with("  ") && l[2] != ' ';
    });
    for (const std::string& option : options) {
      EXPECT_TRUE(
          std::any_of(described, end,
                      [&](const std::string& l) { return l.starts_with("    " + option + " "); }))
          << name << " " << option;
    }
  }
  EXPECT_THAT(lines, ::testing::Contains("       tavrik-cli --help | --version"));
  for (const char* option : {"  --help, -h ", "  --version "}) {
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.starts_with(option);
    })) << option;
  }
}

TEST(CliCommandsTest, AProjectFolderStandsForItsProjectFile) {
  TempDir temp;
  EXPECT_EQ(CliProjectFilePath(temp.path()), temp.path() + "TAVRIK.TQA");
  // The path of a TempDir ends in a slash; a folder named without it must give the same file.
  const std::string noSlash = temp.path().substr(0, temp.path().size() - 1);
  EXPECT_EQ(CliProjectFilePath(noSlash), temp.path() + "TAVRIK.TQA");
  // No such file exists, and the path still comes back unchanged.
  EXPECT_EQ(CliProjectFilePath(temp / "Other.TQA"), temp / "Other.TQA");
}

}  // namespace
}  // namespace tavrik
