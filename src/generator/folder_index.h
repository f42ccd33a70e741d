// The files of one folder, listed once: a run asks about thousands of names
// in the FAQ folder (answers, keyword files), most of which need no look at
// the disk then.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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

 private:
  void Add(std::string_view name);

  std::string folder_;  // as found on disk, with trailing separator
  // Folded name -> the name; the rare further spellings of the same name
  // (a folder copied from a system that tells case apart) stand aside.
  std::unordered_map<std::string, std::string> byFoldedName_;
  std::unordered_multimap<std::string, std::string> otherSpellings_;
};

}  // namespace tavrik
