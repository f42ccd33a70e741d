/*
 * Turns names taken from a project into paths and decides which of them may be read. A ReadScope
 * reduces its folders to real paths with a trailing separator when it is built. Look brings each
 * candidate to the same form through RealPath and compares the two as text with LiesIn, so the
 * answer depends on both sides having been resolved first. ResolveProjectFile only picks a
 * location and applies no folder check.
 */
#include "content/project_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {

namespace {

std::optional<std::string> SystemRealPath(const std::string& path) {
  // With a null second argument realpath allocates the result, hence the free below. It fails when
  // a part of the path is missing, and RealPath then tries a shorter one.
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return std::nullopt;
  std::string out = real;
  std::free(real);
  return out;
}

// "." and ".." folded away from a path whose parts do not exist, so that
// no link can be among them.
std::string FoldDots(std::string_view folder, std::string_view rest) {
  std::string out(folder);
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find(kPathSeparator, start);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view part = rest.substr(start, end - start);
    if (part == "..") {
      const std::size_t cut = out.find_last_of(kPathSeparator);
      // A cut at 0 keeps the leading separator, so ".." at the root stays there. "/a/b" with
      // "/../c" becomes "/a", then "/a/c".
      out.resize(cut == std::string::npos || cut == 0 ? 1 : cut);
    } else if (!part.empty() && part != ".") {
      if (out.empty() || out.back() != kPathSeparator) out.push_back(kPathSeparator);
      out.append(part);
    }
    start = end + 1;
  }
  return out.empty() ? std::string(1, kPathSeparator) : out;
}

}  // namespace

std::string ResolveProjectFile(const AppState& app, std::string_view name) {
  if (!name.empty() && name.front() == kPathSeparator) return std::string(name);
  if (!name.empty() && FileExists(name)) return std::string(name);
  return app.Context.FaqDir + std::string(name);
}

bool ProjectFileExists(const AppState& app, std::string_view name) {
  // An empty name would resolve to the FAQ folder, which is not a file.
  return !name.empty() && FileExists(ResolveProjectFile(app, name));
}

std::string RealPath(std::string_view path) {
  std::string full(path);
  if (full.empty() || full.front() != kPathSeparator) full = CurrentFolder() + full;
  while (full.size() > 1 && full.back() == kPathSeparator) full.pop_back();
  // Spelt as on disk first: the system knows only that spelling.
  full = ResolvePath(full);
  // The longest leading part that exists is resolved by the system, links
  // and all; what follows it does not exist and is folded as written.
  std::size_t cut = full.size();
  // For "/p/FAQ/new/x.txt" where only "/p/FAQ" exists, cut goes 16, 10, 6; the system resolves the
  // first 6 characters and "/new/x.txt" is appended.
  for (;;) {
    const std::string head = full.substr(0, cut);
    if (std::optional<std::string> real = SystemRealPath(head.empty() ? "/" : head)) {
      return FoldDots(*real, std::string_view(full).substr(cut));
    }
    if (cut == 0) return FoldDots("/", full);
    // Starting at cut - 1 makes every try shorter; 0 has already returned, as the subtraction
    // would wrap.
    const std::size_t sep = full.find_last_of(kPathSeparator, cut - 1);
    cut = sep == std::string::npos ? 0 : sep;
  }
}

bool LiesIn(std::string_view path, std::string_view folder) {
  // The folder's trailing separator keeps "/p/FAQ2" from matching "/p/FAQ/".
  if (StartsWith(path, folder)) return true;
  // The folder itself, written without its separator.
  return folder.size() == path.size() + 1 && StartsWith(folder, path);
}

ReadScope::ReadScope(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    // RealPath would turn an empty name into the current folder and so admit it.
    if (folder.empty()) continue;
    folders_.push_back(WithTrailingSeparator(RealPath(folder)));
  }
}

ReadScope ReadScope::ForProject(AppState& app) {
  std::vector<std::string> folders = {app.Context.ProjectDir, app.Context.FaqDir};
  if (std::optional<std::string> shipped = app.paths.FindDataFolder("TEMPLATE")) {
    folders.push_back(*shipped);
  }
  const std::string listed = AppSettingString(app, "Security", "IncludeFolders");
  for (std::size_t start = 0; start <= listed.size();) {
    std::size_t end = listed.find(';', start);
    if (end == std::string::npos) end = listed.size();
    const std::string folder = TrimBlanks(std::string_view(listed).substr(start, end - start));
    start = end + 1;
    if (folder.empty()) continue;
    // A relative folder is taken from the settings file's folder.
    folders.push_back(folder.front() == kPathSeparator ? folder : app.paths.SettingsDir() + folder);
  }
  return ReadScope(folders);
}

ReadScope::Lookup ReadScope::Look(std::string_view path) const {
  // The result starts as Missing, so the early returns below set only a reason.
  Lookup found;
  if (path.empty() || path.back() == kPathSeparator) {
    found.path.assign(path);
    found.reason = "no file name";
    return found;
  }
  found.path = ResolvePath(path);
  struct stat st {};
  if (::stat(found.path.c_str(), &st) != 0) {
    found.reason = std::strerror(errno);
    return found;
  }
  // stat follows links, so the target's type counts; opening a FIFO, for one, could block the
  // reader.
  if (!S_ISREG(st.st_mode)) {
    found.reason = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    return found;
  }
  if (StartsWith(GetNamePart(found.path), ".")) {
    found.reason = "a hidden file";
    return found;
  }
  // Compared instead of found.path, which can lie in a folder while a link leads elsewhere.
  found.real = RealPath(found.path);
  for (const std::string& folder : folders_) {
    if (LiesIn(found.real, folder)) {
      found.result = Lookup::Result::Found;
      // Calling an empty std::function throws, and the callback is optional.
      if (seen_) seen_(found.path);
      return found;
    }
  }
  found.result = Lookup::Result::Outside;
  found.reason = "it leads to " + found.real +
                 ", outside the project folder and the folders listed in TAVRIK.INI, [Security] "
                 "IncludeFolders";
  return found;
}

}  // namespace tavrik
