// The versions the files of a folder may hold after a process that writes
// them was killed: for each file, the contents it had before, after and at
// any moment in between, and whether it may be missing. A file found with
// anything else is damaged.
//
// Rules:
// - Files are named by their path below the folder, "/" between levels.
// - A project file's stamps of the clock (App LastDate and LastUploadDate)
//   are left out of the comparison: a run on a copy writes another time.
// - A file of a name this program gives its temporary files
//   (".NAME.tmpXXXXXXXXXXXX") that no version holds is a leftover, not
//   damage; so is a core file ("core", "core.N"), which the secrets scan
//   reads.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik::testing {

// The regular files below a folder, by relative path, with their bytes.
using FileTree = std::map<std::string, std::string>;
FileTree ReadFileTree(const std::string& folder);

// Copies a folder with every file's modification time, so that the copy
// looks to the program exactly as the original does.
void CopyFolderAsItIs(const std::string& from, const std::string& to);

bool IsTemporaryFileName(std::string_view relativePath);
bool IsCoreFileName(std::string_view relativePath);

struct VersionCheck {
  std::vector<std::string> damaged;    // with what is wrong with each
  std::vector<std::string> leftovers;  // temporary files left behind
  std::vector<std::string> cores;      // core files
};

class FileVersions {
 public:
  // Every file of the tree as one of its versions; the files known before
  // and missing from it, and the files it adds, may also be missing.
  void AddTree(const FileTree& tree);
  // One more version of one file; nothing: the file may be missing.
  void AddVersion(const std::string& relativePath, const std::optional<std::string>& bytes);
  // The file may also hold any bytes `isVersion` accepts, for a file whose
  // versions are too many to list.
  void AddRule(const std::string& relativePath, std::function<bool(std::string_view)> isVersion);

  VersionCheck Check(const FileTree& found) const;

 private:
  struct Version {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    auto operator<=>(const Version&) const = default;
  };
  static constexpr Version kMissing{~std::uint64_t{0}, 0};
  static Version VersionOf(const std::string& relativePath, std::string_view bytes);

  std::map<std::string, std::set<Version>> versions_;
  std::map<std::string, std::function<bool(std::string_view)>> rules_;
  int trees_ = 0;
};

}  // namespace tavrik::testing
