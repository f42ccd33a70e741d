#include "generator/folder_index.h"

#include <algorithm>

#include "core/case_paths.h"
#include "core/paths.h"
#include "core/text.h"

namespace tavrik {

FolderIndex::FolderIndex(std::string_view folder)
    : folder_(WithTrailingSeparator(ResolvePath(folder))) {
  for (std::string& name : ListFolder(folder_, "*", true)) Add(name);
}

std::optional<std::string> FolderIndex::Find(std::string_view name) const {
  if (name.empty() || name[0] == '.') return std::nullopt;
  const auto it = byFoldedName_.find(FoldCase(name));
  if (it == byFoldedName_.end() || it->second.empty()) return std::nullopt;
  const std::vector<std::string>& spellings = it->second;
  if (std::find(spellings.begin(), spellings.end(), name) != spellings.end()) {
    return folder_ + std::string(name);
  }
  return folder_ + *std::min_element(spellings.begin(), spellings.end());
}

std::string FolderIndex::PathFor(std::string_view name) const {
  std::optional<std::string> existing = Find(name);
  return existing ? *existing : folder_ + std::string(name);
}

void FolderIndex::Add(std::string_view name) {
  std::vector<std::string>& spellings = byFoldedName_[FoldCase(name)];
  if (std::find(spellings.begin(), spellings.end(), name) == spellings.end()) {
    spellings.emplace_back(name);
  }
}

void FolderIndex::Remove(std::string_view name) {
  const auto it = byFoldedName_.find(FoldCase(name));
  if (it == byFoldedName_.end()) return;
  std::erase(it->second, name);
}

}  // namespace tavrik
