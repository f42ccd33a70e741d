/*
 * Splits, joins and normalises paths as plain text, using the last separator to tell folder from
 * name. Nothing here checks that a path exists, and only CurrentFolder asks the system for
 * anything. AbsolutePath builds on it, relying on its trailing separator to put a relative path
 * straight behind it.
 */
#include "core/paths.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace tavrik {

std::string GetPathPart(std::string_view path) {
  std::size_t p = path.rfind(kPathSeparator);
  if (p == std::string_view::npos) return {};
  return std::string(path.substr(0, p + 1));
}

std::string GetNamePart(std::string_view path) {
  std::size_t p = path.rfind(kPathSeparator);
  if (p == std::string_view::npos) return std::string(path);
  return std::string(path.substr(p + 1));
}

std::string WithTrailingSeparator(std::string_view folder) {
  std::string f(folder);
  if (!f.empty() && f.back() != kPathSeparator) f.push_back(kPathSeparator);
  return f;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  // Trailing separators are stripped, but a lone "/" stays, so joining "/" and "a" gives "/a".
  std::string f(folder);
  while (!f.empty() && f.back() == kPathSeparator && f.size() > 1) f.pop_back();
  std::size_t skip = 0;
  while (skip < name.size() && name[skip] == kPathSeparator) ++skip;
  // With no folder the name is returned as it came, leading separators included.
  if (f.empty()) return std::string(name);
  if (f.back() != kPathSeparator) f.push_back(kPathSeparator);
  f.append(name.substr(skip));
  return f;
}

bool IsFileSystemRoot(std::string_view folder) {
  if (folder.empty()) return true;
  for (char c : folder) {
    if (c != kPathSeparator) return false;
  }
  return true;
}

std::string CurrentFolder() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  if (ec) return {};
  return WithTrailingSeparator(p.string());
}

std::string AbsolutePath(std::string_view path) {
  std::string p(path);
  bool trailing = !p.empty() && p.back() == kPathSeparator;
  if (p.empty() || p[0] != kPathSeparator) p = CurrentFolder() + p;
  // Fold "." and ".." lexically; symbolic links stay as the user named them.
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The bound includes p.size() so that an empty last part is still visited; start then moves past
  // it and ends the loop. "/a/./b/../c/" leaves the parts a and c, giving "/a/c/".
  while (start <= p.size()) {
    std::size_t end = p.find(kPathSeparator, start);
    if (end == std::string::npos) end = p.size();
    std::string part = p.substr(start, end - start);
    if (part == "..") {
      // A ".." at the root has nothing to remove and is dropped, so "/../x" becomes "/x".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const auto& part : parts) {
    out.push_back(kPathSeparator);
    out += part;
  }
  // Returns before the trailing separator is added, which would otherwise make "//".
  if (out.empty()) return std::string(1, kPathSeparator);
  if (trailing) out.push_back(kPathSeparator);
  return out;
}

}  // namespace tavrik
