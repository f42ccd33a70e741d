#include "core/case_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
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

// Folder listings by folded name, kept while the folder is unchanged. A name
// that does not exist as written makes its folder be searched for a case
// variant; without this index, writing the pages of a large site into a
// fresh folder would list that growing folder once per page. The index is
// checked against the folder's modification time and inode on every use, so
// it never answers for a folder that changed behind our back; our own
// creations and removals update it in place (NoteEntryAdded/Removed) so that
// they do not throw it away. Folder times move in coarse steps, so a change
// by another program in the very moment of a listing can go unseen; that is
// the same race as between any look at a folder and the write that follows
// it, stretched by one tick. The program runs on one thread.
class FolderIndex {
 public:
  // The entry of `folder` whose name equals `name` but for letter case. When
  // several do (a folder copied from a system that tells case apart), the
  // lowest in byte order is taken so that the choice never changes between
  // runs.
  std::optional<std::string> Find(const std::string& folder, std::string_view name) {
    bool folderFound = false;
    return Find(folder, name, folderFound);
  }
  // The same, telling whether `folder` was found as a folder at all.
  std::optional<std::string> Find(const std::string& folder, std::string_view name,
                                  bool& folderFound) {
    Listing* listing = Current(folder);
    folderFound = listing != nullptr;
    if (!listing) return std::nullopt;
    auto it = listing->names.find(FoldCase(name));
    if (it == listing->names.end() || it->second.empty()) return std::nullopt;
    return *it->second.begin();
  }

  void Note(const std::string& folder, const std::string& name, bool added) {
    auto it = listings_.find(folder);
    if (it == listings_.end()) return;
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) {
      listings_.erase(it);
      return;
    }
    std::set<std::string>& variants = it->second.names[FoldCase(name)];
    if (added) {
      variants.insert(name);
    } else {
      variants.erase(name);
    }
    it->second.stamp = Stamp(st);
  }

 private:
  struct Listing {
    std::pair<std::int64_t, std::uint64_t> stamp;
    std::unordered_map<std::string, std::set<std::string>> names;
  };

  static std::pair<std::int64_t, std::uint64_t> Stamp(const struct stat& st) {
    return {static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(st.st_ino)};
  }

  Listing* Current(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      listings_.erase(folder);
      return nullptr;
    }
    auto stamp = Stamp(st);
    auto it = listings_.find(folder);
    if (it != listings_.end() && it->second.stamp == stamp) return &it->second;
    FolderStream stream(folder);
    if (!stream.ok()) return nullptr;
    Listing fresh;
    fresh.stamp = stamp;
    while (const dirent* entry = stream.Next()) {
      std::string entryName = entry->d_name;
      fresh.names[FoldCase(entryName)].insert(entryName);
    }
    return &(listings_[folder] = std::move(fresh));
  }

  std::unordered_map<std::string, Listing> listings_;
};

FolderIndex& Index() {
  static FolderIndex index;
  return index;
}

std::optional<std::string> FindCaseVariant(const std::string& folder, std::string_view name) {
  return Index().Find(folder, name);
}

struct Resolved {
  std::string path;
  bool exists = false;
};

bool IsDotName(std::string_view name) { return name == "." || name == ".."; }

// Where the folder part of `path` (a path of `length` bytes) ends, the
// separators before the name left out; npos when there is none below the
// root or the current folder.
std::size_t FolderEnd(const std::string& path, std::size_t length) {
  if (length == 0) return std::string::npos;
  const std::size_t cut = path.rfind(kPathSeparator, length - 1);
  if (cut == std::string::npos) return std::string::npos;
  std::size_t folderEnd = cut;
  while (folderEnd > 0 && path[folderEnd - 1] == kPathSeparator) --folderEnd;
  return folderEnd == 0 ? std::string::npos : folderEnd;
}

// How the folder a name is looked for in was found: as the path spells it,
// or as a letter-case variant.
enum class FolderSpelling { AsWritten, Variant };

// The name `name` looked for in `folder` (with its trailing separators).
Resolved ResolveName(const std::string& folder, std::string_view name, FolderSpelling spelling) {
  const std::string asWritten = folder + std::string(name);
  // In a folder spelled otherwise the name may well exist as written: one
  // look is cheaper than reading a folder of thousands of pages.
  if (spelling == FolderSpelling::Variant && EntryExists(asWritten)) return {asWritten, true};
  if (IsDotName(name)) return {asWritten, EntryExists(asWritten)};
  if (std::optional<std::string> variant = FindCaseVariant(folder, name)) {
    return {folder + *variant, true};
  }
  return {asWritten, false};
}

// The index in `ends` (lengths of folders of `path`, longest first) of the
// longest folder other than ends[0] that exists as written, found by
// halving: every shorter folder of an existing one exists too. ends.size()
// when none does.
std::size_t LongestExistingFolder(const std::string& path, const std::vector<std::size_t>& ends) {
  std::size_t low = 1;  // [low, high) holds the index looked for
  std::size_t high = ends.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (EntryExists(path.substr(0, ends[mid]))) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

// The first `length` bytes of `path`, a name in the root or the current
// folder that does not exist as written.
Resolved ResolveFirstComponent(const std::string& path, std::size_t length) {
  const std::size_t cut = path.rfind(kPathSeparator, length - 1);
  const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  const std::size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
  return ResolveName(folder, std::string_view(path).substr(nameStart, length - nameStart),
                     FolderSpelling::AsWritten);
}

// `path`, which does not exist as written and carries no trailing
// separator, resolved through its folders. The folders of a path, from the
// longest down, are `ends` (each the length of the path up to it): the
// longest of them that exists as written is found by halving, as every
// shorter one then exists too, and the path is resolved from there on,
// component by component, up to the first that matches nothing. A name
// made up by a user or an attacker may hold hundreds of separators; going
// up one folder at a time would cost a look at the disk for each.
Resolved ResolveMissing(const std::string& path) {
  // The usual case: the folder exists as written, and one look at it
  // (through the index) settles the name.
  const std::size_t folderEnd = FolderEnd(path, path.size());
  if (folderEnd != std::string::npos) {
    const std::size_t cut = path.rfind(kPathSeparator);
    const std::string_view name = std::string_view(path).substr(cut + 1);
    if (!IsDotName(name)) {
      bool folderFound = false;
      const std::string written = path.substr(0, cut + 1);
      std::optional<std::string> variant = Index().Find(written, name, folderFound);
      if (folderFound) return {variant ? written + *variant : path, variant.has_value()};
    }
  }
  std::vector<std::size_t> ends = {path.size()};
  for (std::size_t end = folderEnd; end != std::string::npos; end = FolderEnd(path, end)) {
    ends.push_back(end);
  }
  std::size_t level = LongestExistingFolder(path, ends);
  Resolved resolved;
  if (level < ends.size()) {
    resolved = {path.substr(0, ends[level]), true};
  } else {
    level = ends.size() - 1;
    resolved = ResolveFirstComponent(path, ends[level]);
  }
  while (level > 0) {
    const std::size_t parentEnd = ends[level];
    if (!resolved.exists) return {resolved.path + path.substr(parentEnd), false};
    --level;
    const std::size_t cut = path.rfind(kPathSeparator, ends[level] - 1);
    const std::string folder = resolved.path + path.substr(parentEnd, cut + 1 - parentEnd);
    const FolderSpelling spelling = path.compare(0, parentEnd, resolved.path) == 0
                                        ? FolderSpelling::AsWritten
                                        : FolderSpelling::Variant;
    resolved = ResolveName(folder, std::string_view(path).substr(cut + 1, ends[level] - cut - 1),
                           spelling);
  }
  return resolved;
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
  bool exists = false;
  return ResolvePath(path, exists);
}

std::string ResolvePath(std::string_view path, bool& exists) {
  std::string text(path);
  exists = false;
  if (text.empty()) return text;
  if (EntryExists(text)) {
    exists = true;
    return text;
  }
  std::size_t end = text.size();
  while (end > 1 && text[end - 1] == kPathSeparator) --end;
  Resolved r = end == text.size() ? ResolveMissing(text) : Resolve(text.substr(0, end));
  exists = r.exists;
  return end == text.size() ? r.path : r.path + text.substr(end);
}

void NoteEntryAdded(std::string_view path) {
  const std::string p(path);
  Index().Note(GetPathPart(p), GetNamePart(p), true);
}

void NoteEntryRemoved(std::string_view path) {
  const std::string p(path);
  Index().Note(GetPathPart(p), GetNamePart(p), false);
}

std::vector<std::string> ListFolder(std::string_view folder, std::string_view pattern,
                                    bool filesOnly) {
  std::string dir = folder.empty() ? std::string() : WithTrailingSeparator(ResolvePath(folder));
  std::vector<std::string> names;
  FolderStream stream(dir);
  if (!stream.ok()) return names;
  const bool everything = pattern == "*";
  while (const dirent* entry = stream.Next()) {
    if (!everything && !WildcardMatch(pattern, entry->d_name)) continue;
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
