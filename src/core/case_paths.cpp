#include "core/case_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "core/encoding.h"
#include "core/paths.h"
#include "core/text.h"

namespace tavrik {

namespace {

bool EntryExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Closes the folder stream on every way out of a listing.
class FolderStream {
 public:
  explicit FolderStream(const std::string& folder)
      : dir_(::opendir(folder.empty() ? "." : folder.c_str())) {}
  ~FolderStream() {
    if (dir_) ::closedir(dir_);
  }
  FolderStream(const FolderStream&) = delete;
  FolderStream& operator=(const FolderStream&) = delete;

  bool ok() const { return dir_ != nullptr; }
  // The next entry other than "." and "..", or nullptr at the end.
  const dirent* Next() {
    while (const dirent* entry = ::readdir(dir_)) {
      std::string_view name = entry->d_name;
      if (name != "." && name != "..") return entry;
    }
    return nullptr;
  }

 private:
  DIR* dir_;
};

// The entry of `folder` whose name equals `name` but for letter case. When
// several do (a folder copied from a system that tells case apart), the
// lowest in byte order is taken so that the choice never changes between
// runs.
std::optional<std::string> FindCaseVariant(const std::string& folder, std::string_view name) {
  FolderStream stream(folder);
  if (!stream.ok()) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = stream.Next()) {
    std::string_view candidate = entry->d_name;
    if (candidate.size() != name.size() || !EqualsNoCase(candidate, name)) continue;
    if (!best || candidate < *best) best = std::string(candidate);
  }
  return best;
}

struct Resolved {
  std::string path;
  bool exists = false;
};

Resolved Resolve(const std::string& path);

// `path`, which does not exist as written and carries no trailing
// separator, resolved through its folder.
Resolved ResolveMissing(const std::string& path) {
  std::size_t cut = path.rfind(kPathSeparator);
  std::string folder;  // with trailing separator, or empty for the current folder
  std::string name;
  if (cut == std::string::npos) {
    name = path;
  } else {
    std::size_t folderEnd = cut;
    while (folderEnd > 0 && path[folderEnd - 1] == kPathSeparator) --folderEnd;
    name = path.substr(cut + 1);
    if (folderEnd == 0) {
      folder = path.substr(0, cut + 1);  // below the root
    } else {
      std::string written = path.substr(0, folderEnd);
      Resolved parent = Resolve(written);
      if (!parent.exists) return {parent.path + path.substr(folderEnd), false};
      folder = parent.path + path.substr(folderEnd, cut + 1 - folderEnd);
      // In a folder spelled otherwise the name may well exist as written:
      // one look is cheaper than reading a folder of thousands of pages.
      if (parent.path != written && EntryExists(folder + name)) return {folder + name, true};
    }
  }
  if (name == "." || name == "..") {
    std::string joined = folder + name;
    return {joined, EntryExists(joined)};
  }
  if (std::optional<std::string> variant = FindCaseVariant(folder, name)) {
    return {folder + *variant, true};
  }
  return {folder + name, false};
}

Resolved Resolve(const std::string& path) {
  if (path.empty()) return {path, false};
  if (EntryExists(path)) return {path, true};
  return ResolveMissing(path);
}

bool IsRegularFile(const std::string& folder, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
  // A link counts as what it points at; some file systems give no type.
  struct stat st {};
  std::string full = folder.empty() ? std::string(entry.d_name) : folder + entry.d_name;
  return ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string ResolvePath(std::string_view path) {
  std::string text(path);
  if (text.empty() || EntryExists(text)) return text;
  std::size_t end = text.size();
  while (end > 1 && text[end - 1] == kPathSeparator) --end;
  if (end == text.size()) return ResolveMissing(text).path;
  return Resolve(text.substr(0, end)).path + text.substr(end);
}

std::vector<std::string> ListFolder(std::string_view folder, std::string_view pattern,
                                    bool filesOnly) {
  std::string dir = folder.empty() ? std::string() : WithTrailingSeparator(ResolvePath(folder));
  std::vector<std::string> names;
  FolderStream stream(dir);
  if (!stream.ok()) return names;
  while (const dirent* entry = stream.Next()) {
    if (!WildcardMatch(pattern, entry->d_name)) continue;
    if (filesOnly && !IsRegularFile(dir, *entry)) continue;
    names.emplace_back(entry->d_name);
  }
  // Listed without regard to case, as names are compared everywhere else;
  // byte order breaks ties so that the order is always the same.
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) keyed.emplace_back(FoldCase(name), std::move(name));
  std::sort(keyed.begin(), keyed.end());
  names.clear();
  for (auto& [key, name] : keyed) names.push_back(std::move(name));
  return names;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  const std::string p = FoldCase(pattern);
  const std::string n = FoldCase(name);
  // Greedy matching that returns to the last "*" on a mismatch: no
  // exponential cases, whatever the pattern. "?" stands for one character,
  // not one byte, so that it matches an accented letter whole.
  std::size_t pi = 0;
  std::size_t ni = 0;
  std::size_t starP = std::string::npos;
  std::size_t starN = 0;
  while (ni < n.size()) {
    if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starN = ni;
      continue;
    }
    if (pi < p.size() && p[pi] == '?') {
      ++pi;
      NextCodePoint(n, ni);
      continue;
    }
    if (pi < p.size() && p[pi] == n[ni]) {
      ++pi;
      ++ni;
      continue;
    }
    if (starP == std::string::npos) return false;
    pi = starP + 1;
    NextCodePoint(n, starN);
    ni = starN;
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace tavrik
