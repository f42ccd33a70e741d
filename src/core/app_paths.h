// Where the program's own files are: the program folder, the application
// settings file and the folders that hold read-only program data (help,
// template sets, default project file and templates).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

inline constexpr const char* kAppSettingsName = "TAVRIK.INI";

struct AppPaths {
  // The executable's folder, with trailing separator. The "same folder as
  // the program" rule of project opening compares against it.
  std::string ProgramDir;
  // The application settings file. Beside the executable when a writable
  // TAVRIK.INI is there (portable use), else $XDG_CONFIG_HOME/tavrik/.
  std::string AppSettingsPath;
  // Folders searched, in order, for read-only program files: the settings
  // folder, the program folder, ../share/tavrik/ beside the program, then
  // $XDG_DATA_HOME/tavrik/ and each of $XDG_DATA_DIRS/tavrik/. Each ends with
  // a separator.
  std::vector<std::string> DataDirs;
  // Folders searched, in order, for Hunspell dictionaries (name.aff and
  // name.dic): $XDG_DATA_HOME/hunspell/, /usr/share/hunspell/,
  // /usr/share/myspell/, /usr/share/myspell/dicts/, then each of
  // $XDG_DATA_DIRS/hunspell/. Each ends with a separator.
  std::vector<std::string> DictionaryDirs;

  // The folder that holds the settings file, with trailing separator.
  std::string SettingsDir() const;

  // The first existing file (or folder, for `folder` true) of that name in
  // DataDirs; nothing when none has it.
  std::optional<std::string> FindDataFile(std::string_view relativePath) const;
  std::optional<std::string> FindDataFolder(std::string_view relativePath) const;

  // Reads the environment through `getenv` (tests pass their own).
  using EnvReader = std::function<std::optional<std::string>(const char*)>;
  static AppPaths ForProgramDir(std::string_view programDir, const EnvReader& getenv);
  // The paths of the running executable and the process environment.
  static AppPaths ForThisProcess();
  // The folder of the running executable (from /proc/self/exe).
  static std::string ExecutableDir();
};

}  // namespace tavrik
