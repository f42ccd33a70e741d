// The files of one folder, listed once: a run asks about thousands of names
// in the FAQ and output folders, and testing each name that is missing
// would read the whole folder again to look for other spellings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrik {

class FolderIndex {
 public:
  FolderIndex() = default;
  // Lists `folder` (any letter case) now. A missing folder has no files.
  explicit FolderIndex(std::string_view folder);

  // The path of the file `name`, spelt as on disk, when FileExists would
  // find it: the name as written, else the first other spelling in byte
  // order. Hidden files (a leading ".") are not found, as FileExists has
  // it.
  std::optional<std::string> Find(std::string_view name) const;
  // The path a file `name` gets: the existing spelling, else as written.
  std::string PathFor(std::string_view name) const;

  // Keeps the index true to files the run writes or deletes.
  void Add(std::string_view name);
  void Remove(std::string_view name);

 private:
  std::string folder_;  // as found on disk, with trailing separator
  std::unordered_map<std::string, std::vector<std::string>> byFoldedName_;
};

}  // namespace tavrik
