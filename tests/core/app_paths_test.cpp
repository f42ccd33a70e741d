/*
 * Checks how AppPaths works out, from a program folder and a reader for environment variables,
 * where the settings file lies and which folders are searched for data and dictionaries. The
 * fixture's tests pass a folder inside a TempDir and a map of variables, so the process
 * environment plays no part in them. A settings file beside the program is written before
 * ForProgramDir is called, because that call makes the choice; data files may be added afterwards,
 * as the lookups read the disk when asked. The last two tests use the running executable and the
 * build tree instead.
 */
#include "core/app_paths.h"

#include <errno.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/paths.h"
#include "support/build_tree.h"
#include "support/file_limits.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::tavrik::testing::PermissionsApply;
using ::tavrik::testing::TempDir;

// An environment of exactly these variables.
AppPaths::EnvReader Env(std::map<std::string, std::string> vars) {
  // The map is captured by copy, so the reader stays usable after Env has returned and its
  // parameter is gone.
  return [vars](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    // A name missing from the map is unset, which differs from a variable set to an empty text;
    // the tests use both.
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

class AppPathsTest : public ::testing::Test {
 protected:
  TempDir root;
  // Declared after root because its initialiser uses it. The tests append file names directly, as
  // in program + "Tavrik.ini", so the folder has to end in a slash.
  std::string program = root.MakeFolder("opt/tavrik/bin");
};

TEST_F(AppPathsTest, SettingsFileInTheUsersConfigFolder) {
  AppPaths paths = AppPaths::ForProgramDir(program, Env({{"XDG_CONFIG_HOME", root / "cfg"}}));
  EXPECT_EQ(paths.ProgramDir, program);
  // Nothing was created under cfg: the path names the place for the file whether or not it exists.
  EXPECT_EQ(paths.AppSettingsPath, root / "cfg/tavrik/TAVRIK.INI");
  EXPECT_EQ(paths.SettingsDir(), root / "cfg/tavrik/");

  // Empty and relative values count as unset: $HOME/.config then.
  for (const char* unusable : {"", "relative/cfg"}) {
    AppPaths fallback = AppPaths::ForProgramDir(
        program, Env({{"XDG_CONFIG_HOME", unusable}, {"HOME", root / "home"}}));
    EXPECT_EQ(fallback.AppSettingsPath, root / "home/.config/tavrik/TAVRIK.INI") << unusable;
  }
}

TEST_F(AppPathsTest, WritableSettingsFileBesideTheProgramMeansPortableUse) {
  root.Write("opt/tavrik/bin/Tavrik.ini", "[App]\r\n");
  AppPaths paths = AppPaths::ForProgramDir(program, Env({{"XDG_CONFIG_HOME", root / "cfg"}}));
  // The file beside the program wins although XDG_CONFIG_HOME is set, and it keeps its spelling on
  // disk rather than becoming TAVRIK.INI.
  EXPECT_EQ(paths.AppSettingsPath, program + "Tavrik.ini");
  EXPECT_EQ(paths.SettingsDir(), program);
}

TEST_F(AppPathsTest, ReadOnlySettingsFileBesideTheProgramIsPassedOver) {
  // Root can write to a file of mode 0444, so the read-only case cannot be set up for it.
  if (!PermissionsApply()) GTEST_SKIP() << "permissions do not apply to root";
  std::string file = root.Write("opt/tavrik/bin/TAVRIK.INI", "[App]\r\n");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  AppPaths paths = AppPaths::ForProgramDir(program, Env({{"XDG_CONFIG_HOME", root / "cfg"}}));
  EXPECT_EQ(paths.AppSettingsPath, root / "cfg/tavrik/TAVRIK.INI");
}

TEST_F(AppPathsTest, DataFoldersInOrderWithoutDuplicates) {
  AppPaths paths = AppPaths::ForProgramDir(
      program, Env({{"XDG_CONFIG_HOME", root / "cfg"},
                    {"XDG_DATA_HOME", root / "data"},
                    {"XDG_DATA_DIRS", root / "opt/share:relative::" + root / "sys/"}}));
  // In XDG_DATA_DIRS the relative and the empty entry are dropped, and "sys/" gives sys/tavrik/
  // without a doubled slash. Folders are listed without a check that they exist; only the
  // program's own was made.
  EXPECT_EQ(paths.DataDirs, (std::vector<std::string>{
                                root / "cfg/tavrik/",
                                program,
                                root / "opt/tavrik/share/tavrik/",
                                root / "data/tavrik/",
                                root / "opt/share/tavrik/",
                                root / "sys/tavrik/",
                            }));
  EXPECT_EQ(paths.DictionaryDirs, (std::vector<std::string>{
                                      root / "data/hunspell/",
                                      "/usr/share/hunspell/",
                                      "/usr/share/myspell/",
                                      "/usr/share/myspell/dicts/",
                                      root / "opt/share/hunspell/",
                                      root / "sys/hunspell/",
                                  }));

  // Defaults, and a share folder beside the program that is also a system
  // data folder is searched once.
  std::string usrBin = root.MakeFolder("usr/bin");
  AppPaths defaults = AppPaths::ForProgramDir(
      usrBin, Env({{"HOME", root / "home"}, {"XDG_DATA_DIRS", root / "usr/share"}}));
  // The program's ../share and XDG_DATA_DIRS both lead to usr/share/tavrik/. The earlier place is
  // kept, ahead of the user's data folder.
  EXPECT_EQ(defaults.DataDirs, (std::vector<std::string>{
                                   root / "home/.config/tavrik/",
                                   usrBin,
                                   root / "usr/share/tavrik/",
                                   root / "home/.local/share/tavrik/",
                               }));
  AppPaths system = AppPaths::ForProgramDir(usrBin, Env({{"HOME", root / "home"}}));
  EXPECT_EQ(std::vector<std::string>(system.DataDirs.end() - 2, system.DataDirs.end()),
            (std::vector<std::string>{"/usr/local/share/tavrik/", "/usr/share/tavrik/"}));
}

TEST_F(AppPathsTest, FindsDataInTheFirstFolderThatHasIt) {
  AppPaths paths = AppPaths::ForProgramDir(
      program, Env({{"XDG_CONFIG_HOME", root / "cfg"}, {"XDG_DATA_HOME", root / "data"}}));
  root.Write("data/tavrik/TEMPLATE/Blue/MAIN.TPL", "data");
  root.Write("opt/tavrik/share/tavrik/Template/Blue/Main.tpl", "share");
  root.Write("opt/tavrik/share/tavrik/DEFAULT.TQA", "share");
  root.Write("cfg/tavrik/Help/index.htm", "settings");

  // Order of folders counts before spelling: the copy in data matches the request letter for
  // letter, but the share folder beside the program comes earlier in DataDirs.
  EXPECT_EQ(paths.FindDataFile("TEMPLATE/Blue/MAIN.TPL"),
            root / "opt/tavrik/share/tavrik/Template/Blue/Main.tpl");
  EXPECT_EQ(paths.FindDataFile("default.tqa"), root / "opt/tavrik/share/tavrik/DEFAULT.TQA");
  EXPECT_EQ(paths.FindDataFolder("HELP"), root / "cfg/tavrik/Help/");
  EXPECT_EQ(paths.FindDataFolder("TEMPLATE"), root / "opt/tavrik/share/tavrik/Template/");
  EXPECT_EQ(paths.FindDataFile("HELP"), std::nullopt);  // a folder is not a file
  EXPECT_EQ(paths.FindDataFile("missing.txt"), std::nullopt);
  EXPECT_EQ(paths.FindDataFolder("DEFAULT.TQA"), std::nullopt);
}

TEST(AppPathsProcessTest, UsesTheRunningExecutableAndEnvironment) {
  std::string dir = AppPaths::ExecutableDir();
  // Asserted because back() on an empty string is undefined.
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  struct stat st {};
  // program_invocation_short_name is the running program's name without its folder, so the two
  // joined must name an existing file.
  EXPECT_EQ(::stat((dir + program_invocation_short_name).c_str(), &st), 0);

  // The test program points XDG_CONFIG_HOME at its own folder.
  AppPaths paths = AppPaths::ForThisProcess();
  EXPECT_EQ(paths.ProgramDir, dir);
  EXPECT_EQ(paths.AppSettingsPath,
            std::string(std::getenv("XDG_CONFIG_HOME")) + "/tavrik/TAVRIK.INI");
}

TEST(AppPathsBuildTreeTest, ProgramsOfTheBuildTreeFindTheirHelp) {
  // The build copies the data files to share/tavrik/ beside bin/, the place
  // an installation gives them; the programs find them there without any
  // environment pointing the way.
  const AppPaths paths = ::tavrik::testing::BuildTreeAppPaths();
  // Paths are compared as text, so the "../" is put through AbsolutePath first to match what the
  // lookups return.
  const std::string share =
      AbsolutePath(::tavrik::testing::BuildTreeProgramDir() + "../share/tavrik/");
  EXPECT_EQ(paths.FindDataFile("HELP/index.html"), share + "HELP/index.html");
  EXPECT_EQ(paths.FindDataFolder("HELP"), share + "HELP/");
}

}  // namespace
}  // namespace tavrik
