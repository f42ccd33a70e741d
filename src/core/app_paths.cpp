/*
 * Works out where the settings file, program data and dictionaries are, from the program folder
 * and the environment. ForThisProcess supplies the real executable folder and environment to
 * ForProgramDir, which settles the settings path first because its folder heads DataDirs. The
 * order in which folders are added is the search order: FindDataFile and FindDataFolder stop at
 * the first match. ForProgramDir creates no folders, and a listed folder need not exist.
 */
#include "core/app_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "core/case_paths.h"
#include "core/files.h"
#include "core/paths.h"

namespace tavrik {

namespace {

// An environment folder as the XDG rules read it: unset, empty and relative
// values all count as unset.
std::optional<std::string> EnvFolder(const AppPaths::EnvReader& getenv, const char* name) {
  std::optional<std::string> value = getenv(name);
  if (!value || value->empty() || value->front() != kPathSeparator) return std::nullopt;
  return value;
}

// The folder below $HOME, when there is a usable home.
std::optional<std::string> HomeFolder(const AppPaths::EnvReader& getenv,
                                      std::string_view relative) {
  std::optional<std::string> home = EnvFolder(getenv, "HOME");
  if (!home) return std::nullopt;
  return JoinPath(*home, relative);
}

std::string Normalized(std::string_view folder) {
  return WithTrailingSeparator(AbsolutePath(folder));
}

// A repeated folder keeps its first, higher place. In a portable installation the settings folder
// is the program folder, so DataDirs gets it once.
void AddUnique(std::vector<std::string>& folders, std::string_view folder) {
  std::string f = Normalized(folder);
  if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
}

// The absolute entries of a colon-separated XDG folder list, in order.
std::vector<std::string> SystemDataFolders(std::string_view list) {
  std::vector<std::string> folders;
  std::size_t start = 0;
  // The "<=" lets an empty list or a final colon yield one last empty entry, which is skipped like
  // other empty or relative ones. "/a::b:/c" gives "/a" and "/c".
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view entry = list.substr(start, end - start);
    if (!entry.empty() && entry.front() == kPathSeparator) folders.emplace_back(entry);
    start = end + 1;
  }
  return folders;
}

}  // namespace

std::string AppPaths::SettingsDir() const { return GetPathPart(AppSettingsPath); }

std::optional<std::string> AppPaths::FindDataFile(std::string_view relativePath) const {
  for (const std::string& dir : DataDirs) {
    // ResolvePath lets a file whose name differs only in letter case be found. The stat call
    // follows links, so a link to a regular file counts, while a folder of that name is passed
    // over.
    std::string candidate = ResolvePath(dir + std::string(relativePath));
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> AppPaths::FindDataFolder(std::string_view relativePath) const {
  for (const std::string& dir : DataDirs) {
    std::string candidate = ResolvePath(dir + std::string(relativePath));
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      return WithTrailingSeparator(candidate);
    }
  }
  return std::nullopt;
}

AppPaths AppPaths::ForProgramDir(std::string_view programDir, const EnvReader& getenv) {
  AppPaths paths;
  paths.ProgramDir = WithTrailingSeparator(programDir);

  // A settings file beside the program that we may write means a portable
  // installation: it stays there. Anything else uses the user's folder.
  std::string portable = ResolvePath(paths.ProgramDir + kAppSettingsName);
  std::optional<std::string> configHome = EnvFolder(getenv, "XDG_CONFIG_HOME");
  if (!configHome) configHome = HomeFolder(getenv, ".config");
  // With no usable configuration folder the path beside the program is taken even if no file is
  // there or it cannot be written, so AppSettingsPath is never left empty. With HOME as "/home/u",
  // no XDG_CONFIG_HOME and no portable file, the result is "/home/u/.config/tavrik/TAVRIK.INI".
  if ((FileExists(portable) && IsWritableFile(portable)) || !configHome) {
    paths.AppSettingsPath = portable;
  } else {
    paths.AppSettingsPath = JoinPath(JoinPath(*configHome, "tavrik"), kAppSettingsName);
  }

  AddUnique(paths.DataDirs, paths.SettingsDir());
  AddUnique(paths.DataDirs, paths.ProgramDir);
  AddUnique(paths.DataDirs, paths.ProgramDir + "../share/tavrik/");
  std::optional<std::string> dataHome = EnvFolder(getenv, "XDG_DATA_HOME");
  if (!dataHome) dataHome = HomeFolder(getenv, ".local/share");
  if (dataHome) AddUnique(paths.DataDirs, JoinPath(*dataHome, "tavrik"));
  // Read without EnvFolder because this is a list: a relative first entry must not discard the
  // absolute ones after it. The defaults replace an unset or empty value, not a list whose entries
  // are all relative.
  std::optional<std::string> dataDirs = getenv("XDG_DATA_DIRS");
  std::string list = dataDirs && !dataDirs->empty() ? *dataDirs : "/usr/local/share:/usr/share";
  std::vector<std::string> systemData = SystemDataFolders(list);
  for (const std::string& entry : systemData) AddUnique(paths.DataDirs, JoinPath(entry, "tavrik"));

  if (dataHome) AddUnique(paths.DictionaryDirs, JoinPath(*dataHome, "hunspell"));
  for (const char* folder :
       {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"}) {
    AddUnique(paths.DictionaryDirs, folder);
  }
  // The default list names "/usr/share" again; AddUnique drops the repeat, so the fixed folder
  // above keeps its place.
  for (const std::string& entry : systemData) {
    AddUnique(paths.DictionaryDirs, JoinPath(entry, "hunspell"));
  }
  return paths;
}

AppPaths AppPaths::ForThisProcess() {
  return ForProgramDir(ExecutableDir(), [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    // Building a std::string from a null pointer is undefined, so an unset variable must leave
    // here first.
    if (!value) return std::nullopt;
    return std::string(value);
  });
}

std::string AppPaths::ExecutableDir() {
  std::string buffer(4096, '\0');
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return CurrentFolder();
    // readlink adds no terminator and cuts a long path without an error. A result that fills the
    // buffer may therefore be cut, and is read again into one twice the size.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(n));
      return GetPathPart(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace tavrik
