#include "generator/folder_index.h"

#include <algorithm>

#include "core/case_paths.h"
#include "core/paths.h"
#include "core/text.h"

namespace tavrik {

namespace {

// FoldCase, without its per-character decoding for the plain ASCII names
// that nearly every file has.
std::string FoldName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) >= 0x80) return FoldCase(name);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

}  // namespace

FolderIndex::FolderIndex(std::string_view folder)
    : folder_(WithTrailingSeparator(ResolvePath(folder))) {
  const std::vector<std::string> names = ListFolder(folder_, "*", true);
  byFoldedName_.reserve(names.size());
  for (const std::string& name : names) Add(name);
}

std::optional<std::string> FolderIndex::Find(std::string_view name) const {
  if (name.empty() || name[0] == '.') return std::nullopt;
  const auto it = byFoldedName_.find(FoldName(name));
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
  std::vector<std::string>& spellings = byFoldedName_[FoldName(name)];
  if (std::find(spellings.begin(), spellings.end(), name) == spellings.end()) {
    spellings.emplace_back(name);
  }
}

void FolderIndex::Remove(std::string_view name) {
  const auto it = byFoldedName_.find(FoldName(name));
  if (it == byFoldedName_.end()) return;
  std::erase(it->second, name);
}

}  // namespace tavrik
