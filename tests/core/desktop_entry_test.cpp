/*
 * Checks how the text of a desktop entry becomes the argument list that opens a file, and which
 * folder an entry is taken from. The command tests work on entry text built in memory; the lookup
 * test lays out a temporary folder tree and passes the XDG variables in through a function.
 */
#include "core/desktop_entry.h"

#include <gmock/gmock.h>

#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// The second group has an Exec key of its own, so a parser that ignores group borders could pick
// up "other". The extra text must bring its own line break.
std::string Entry(const std::string& exec, const std::string& extra = "") {
  return "[Desktop Entry]\nName=Editor\n" + extra + "Exec=" + exec +
         "\n[Desktop Action new]\nExec=other %f\n";
}

TEST(DesktopEntry, TheExecKeyOpensTheFileAsOneArgument) {
  const std::string file = "/p/My FAQ/FAQ/Q-REPORT.TXT";
  struct Case {
    std::string exec;
    std::vector<std::string> argv;
  } cases[] = {
      {"gedit %U", {"gedit", file}},
      {"kate -b %f", {"kate", "-b", file}},
      {"mousepad", {"mousepad", file}},
      {"\"/opt/My Editor/edit\" --new %F %i %c", {"/opt/My Editor/edit", "--new", file}},
      {"env LANG=C xed 100%% %u", {"env", "LANG=C", "xed", "100%", file}},
      {"\"edit\\sit\" %f", {"edit it", file}},
      {"edit\\sit %f", {"edit", "it", file}},
  };
  // The escape \s is a space: inside quotes it stays in one argument, outside them it separates
  // two.
  for (const Case& c : cases) {
    EXPECT_THAT(DesktopEntryCommand(Entry(c.exec), file), Optional(c.argv)) << c.exec;
  }
}

TEST(DesktopEntry, EntriesThatCannotOpenAFileGiveNothing) {
  EXPECT_EQ(DesktopEntryCommand("[Desktop Entry]\nName=x\n", "/f"), std::nullopt);
  EXPECT_EQ(DesktopEntryCommand(Entry("vim %F", "Terminal=true\n"), "/f"), std::nullopt);
  EXPECT_EQ(DesktopEntryCommand(Entry("\"open quote %f"), "/f"), std::nullopt);
}

TEST(DesktopEntry, EntriesAreFoundInTheUserFolderFirst) {
  testing::TempDir dir;
  dir.Write("home/share/applications/ed.desktop", Entry("mine %f"));
  dir.Write("sys/applications/ed.desktop", Entry("system %f"));
  dir.Write("sys/applications/other.desktop", Entry("other %f"));
  auto env = [&](const char* name) -> std::optional<std::string> {
    const std::string n = name;
    if (n == "XDG_DATA_HOME") return dir / "home/share";
    // The first folder listed does not exist, so the search has to go on to the second.
    if (n == "XDG_DATA_DIRS") return dir / "missing:" + dir / "sys";
    return std::nullopt;
  };
  EXPECT_THAT(FindDesktopEntry("ed.desktop", env),
              Optional(dir / "home/share/applications/ed.desktop"));
  EXPECT_THAT(FindDesktopEntry("other.desktop", env),
              Optional(dir / "sys/applications/other.desktop"));
  EXPECT_EQ(FindDesktopEntry("none.desktop", env), std::nullopt);
  EXPECT_EQ(FindDesktopEntry("../sys/applications/ed.desktop", env), std::nullopt);
}

}  // namespace
}  // namespace tavrik
