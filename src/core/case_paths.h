// Letter-case-insensitive file names. Projects made on Windows name the same
// file in different spellings ("Tavrik.TQA", "TAVRIK.TQA"); every file access
// of the program resolves its path here first.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrik {

// The path as it exists on disk. A path that exists as written is returned as
// it is; otherwise each component that does not exist as written is replaced
// by an existing entry of its folder whose name differs only in letter case.
// Components that match nothing are kept as written, so the result of a path
// that does not exist names the file a write would create.
std::string ResolvePath(std::string_view path);
// The same, telling whether the result exists.
std::string ResolvePath(std::string_view path, bool& exists);

// Tell the resolution that the program itself has just created or removed
// the entry at this resolved path, so that what it knows of the folder stays
// current without reading the folder again.
void NoteEntryAdded(std::string_view path);
void NoteEntryRemoved(std::string_view path);

// Names (not paths) of the entries of `folder` whose names match `pattern`
// ("*" and "?" wildcards) without regard to letter case, sorted by name
// (letter case ignored). Only regular files when `filesOnly`. A missing folder
// gives no names.
std::vector<std::string> ListFolder(std::string_view folder, std::string_view pattern,
                                    bool filesOnly = true);

// True when `name` matches the wildcard pattern, letter case ignored.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// True for the errno values that mean "nothing there".
inline bool IsMissingError(int err) { return err == ENOENT || err == ENOTDIR; }

// Runs `attempt` (a call such as stat or open on a path, true on success,
// errno set on failure) on the path as written and, only when that finds
// nothing there, on the path's letter-case variant: a path that exists as
// written costs one call. `resolved` receives the path of the last attempt;
// on failure errno tells why (IsMissingError: nothing of either spelling).
template <typename Attempt>
bool WithCaseVariant(std::string_view path, std::string& resolved, Attempt&& attempt) {
  resolved.assign(path);
  if (resolved.empty()) {
    errno = ENOENT;
    return false;
  }
  if (attempt(resolved)) return true;
  const int err = errno;
  if (!IsMissingError(err)) return false;
  std::string variant = ResolvePath(resolved);
  if (variant == resolved) {
    errno = err;
    return false;
  }
  resolved = std::move(variant);
  return attempt(resolved);
}

}  // namespace tavrik
