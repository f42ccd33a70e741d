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
  const std::string key = FoldName(name);
  const auto it = byFoldedName_.find(key);
  if (it == byFoldedName_.end()) return std::nullopt;
  if (it->second == name || otherSpellings_.empty()) return folder_ + it->second;
  // The name as written if it is there, else the first spelling in byte
  // order, as resolving the path would find.
  std::string best = it->second;
  const auto [from, to] = otherSpellings_.equal_range(key);
  for (auto other = from; other != to; ++other) {
    if (other->second == name) return folder_ + other->second;
    best = std::min(best, other->second);
  }
  return folder_ + best;
}

void FolderIndex::Add(std::string_view name) {
  std::string key = FoldName(name);
  const auto it = byFoldedName_.find(key);
  if (it == byFoldedName_.end()) {
    byFoldedName_.emplace(std::move(key), std::string(name));
    return;
  }
  if (it->second == name) return;
  const auto [from, to] = otherSpellings_.equal_range(key);
  for (auto other = from; other != to; ++other) {
    if (other->second == name) return;
  }
  otherSpellings_.emplace(std::move(key), std::string(name));
}

}  // namespace tavrik
