/*
 * Records which contents each file may have and judges a folder found later against them. Trees
 * from ReadFileTree, single versions and rules are added first; Check then compares the found tree
 * with all of them and sorts what does not fit into damaged files, leftovers and cores. Contents
 * are kept as size and hash, not as bytes, and absence is a version of its own. Recording and
 * checking both go through VersionOf, so they treat a project file's clock stamps alike.
 */
#include "file_versions.h"

#include <filesystem>
#include <functional>
#include <regex>

#include "support/temp_dir.h"

namespace tavrik::testing {

namespace fs = std::filesystem;

namespace {

std::string_view NameOf(std::string_view relativePath) {
  const std::size_t slash = relativePath.rfind('/');
  return slash == std::string_view::npos ? relativePath : relativePath.substr(slash + 1);
}

// Compares the last part of the path without regard to case, so a project file in any subfolder
// counts. The cast to unsigned char is needed because toupper is undefined for negative values.
bool IsProjectFile(std::string_view relativePath) {
  std::string name(NameOf(relativePath));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == "TAVRIK.TQA";
}

// The project file with the values of its clock stamps blanked.
std::string WithoutClockStamps(std::string_view bytes) {
  // The value ends before the line break, which is kept: "LastDate=1/2/2001 10:00:00 AM" becomes
  // "LastDate=".
  static const std::regex stamp("^((LastDate|LastUploadDate)=)[^\r\n]*",
                                std::regex::icase | std::regex::multiline);
  return std::regex_replace(std::string(bytes), stamp, "$1");
}

}  // namespace

FileTree ReadFileTree(const std::string& folder) {
  FileTree tree;
  // A folder that does not exist gives an empty tree; the iterator would throw.
  if (!fs::exists(folder)) return tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // is_regular_file follows links, so links need a test of their own.
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    tree.emplace(fs::relative(entry.path(), folder).generic_string(),
                 ReadBytes(entry.path().string()));
  }
  return tree;
}

void CopyFolderAsItIs(const std::string& from, const std::string& to) {
  fs::copy(from, to, fs::copy_options::recursive);
  // Times are set once everything is copied, because creating files in a folder changes the
  // folder's own time.
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path copy = fs::path(to) / fs::relative(entry.path(), from);
    fs::last_write_time(copy, fs::last_write_time(entry.path()));
  }
}

// The whole name must match: ".MAIN.TPL.tmp0123456789ab" does, one with 11 digits or capital
// letters after "tmp" does not.
bool IsTemporaryFileName(std::string_view relativePath) {
  static const std::regex temporary(R"(\..+\.tmp[0-9a-f]{12})");
  const std::string name(NameOf(relativePath));
  return std::regex_match(name, temporary);
}

bool IsCoreFileName(std::string_view relativePath) {
  static const std::regex core(R"(core(\.[0-9]+)?)");
  const std::string name(NameOf(relativePath));
  return std::regex_match(name, core);
}

FileVersions::Version FileVersions::VersionOf(const std::string& relativePath,
                                              std::string_view bytes) {
  if (IsProjectFile(relativePath)) {
    // The size is taken after blanking too, so stamps of different lengths do not matter.
    const std::string compared = WithoutClockStamps(bytes);
    return {compared.size(), std::hash<std::string_view>{}(compared)};
  }
  return {bytes.size(), std::hash<std::string_view>{}(bytes)};
}

void FileVersions::AddTree(const FileTree& tree) {
  for (auto& [path, known] : versions_) {
    if (!tree.contains(path)) known.insert(kMissing);
  }
  for (const auto& [path, bytes] : tree) {
    auto [it, added] = versions_.try_emplace(path);
    // A file first seen in a later tree was absent from the earlier ones, so it may be missing.
    // After trees {A} and {A, B}, B may be missing but A may not.
    if (added && trees_ > 0) it->second.insert(kMissing);
    it->second.insert(VersionOf(path, bytes));
  }
  ++trees_;
}

void FileVersions::AddVersion(const std::string& relativePath,
                              const std::optional<std::string>& bytes) {
  versions_[relativePath].insert(bytes ? VersionOf(relativePath, *bytes) : kMissing);
}

void FileVersions::AddRule(const std::string& relativePath,
                           std::function<bool(std::string_view)> isVersion) {
  // Makes the path known to Check without giving it a version. The file must still exist unless a
  // tree or AddVersion allows it to be missing. A second rule for the same path replaces the
  // first.
  versions_.try_emplace(relativePath);
  rules_[relativePath] = std::move(isVersion);
}

VersionCheck FileVersions::Check(const FileTree& found) const {
  VersionCheck check;
  for (const auto& [path, known] : versions_) {
    if (!found.contains(path) && !known.contains(kMissing)) {
      check.damaged.push_back(path + ": missing");
    }
  }
  for (const auto& [path, bytes] : found) {
    const auto it = versions_.find(path);
    // Known paths come before the name patterns, so a file called "core" that a version holds is
    // compared by its contents.
    if (it != versions_.end()) {
      const auto rule = rules_.find(path);
      // The rule is asked only when no recorded version matches, and it sees the bytes with their
      // clock stamps.
      if (!it->second.contains(VersionOf(path, bytes)) &&
          (rule == rules_.end() || !rule->second(bytes))) {
        check.damaged.push_back(path + ": none of its versions (" + std::to_string(bytes.size()) +
                                " bytes)");
      }
    } else if (IsTemporaryFileName(path)) {
      check.leftovers.push_back(path);
    } else if (IsCoreFileName(path)) {
      check.cores.push_back(path);
    } else {
      check.damaged.push_back(path + ": a file no version has");
    }
  }
  return check;
}

}  // namespace tavrik::testing
