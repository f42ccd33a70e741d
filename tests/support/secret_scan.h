// Where a secret (the clear upload password) shows after a test: in the
// files below the folders the test names (projects, output, settings, XDG
// folders, logs, state files, core dumps), in single files, and in texts
// the test captured (standard output and error, messages, error texts).
//
// Rules:
// - Files are read as bytes, whatever their name or kind, in pieces, so a
//   core dump of any size is searched without being held whole.
// - Symbolic links are not followed and only regular files are read: what
//   a link points to is scanned where it lives, when the test names it.
// - A file that cannot be read counts as a finding: a secret the scan did
//   not look at is not known to be absent.
// - Every occurrence counts, overlapping ones too.
// - A path that does not exist holds no secret (a folder the program never
//   made).
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tavrik::testing {

// Occurrences of `needle` in `text`.
inline std::size_t CountInText(std::string_view text, std::string_view needle) {
  if (needle.empty()) return 0;
  std::size_t count = 0;
  for (std::size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

class SecretScan {
 public:
  explicit SecretScan(std::string secret) : secret_(std::move(secret)) {}

  // A file, or a folder and every file below it.
  SecretScan& AddPath(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(status)) return *this;
    if (std::filesystem::is_directory(status)) {
      AddFolder(path);
    } else if (std::filesystem::is_regular_file(status)) {
      AddFile(path);
    }
    return *this;
  }
  SecretScan& AddPaths(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) AddPath(path);
    return *this;
  }
  // A captured text, under a name that says where it came from.
  SecretScan& AddText(const std::string& name, std::string_view text) {
    Note(name, CountInText(text, secret_));
    ++texts_;
    return *this;
  }

  // Every occurrence found so far.
  std::size_t Occurrences() const { return occurrences_; }
  // Files and folders that could not be read whole.
  std::size_t Unreadable() const { return unreadable_; }
  // Where they are: "path: 2", "path: unreadable", "stdout of upload 3: 1".
  const std::vector<std::string>& Findings() const { return findings_; }
  std::size_t FilesScanned() const { return files_; }
  std::size_t TextsScanned() const { return texts_; }

 private:
  static constexpr std::size_t kPiece = 1 << 20;

  void AddFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
      AddFile(it->path().string());
    }
    if (ec) NoteUnreadable(folder);
  }

  void AddFile(const std::string& path) {
    ++files_;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      NoteUnreadable(path);
      return;
    }
    // Each piece keeps the end of the one before, so a secret cut by a
    // piece boundary is still found, and found once.
    const std::size_t keep = secret_.empty() ? 0 : secret_.size() - 1;
    std::string window;
    std::size_t count = 0;
    std::vector<char> piece(kPiece);
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
      window.append(piece.data(), static_cast<std::size_t>(in.gcount()));
      count += CountInText(window, secret_);
      window.erase(0, window.size() - std::min(window.size(), keep));
    }
    if (in.bad()) NoteUnreadable(path);
    Note(path, count);
  }

  void NoteUnreadable(const std::string& path) {
    ++unreadable_;
    findings_.push_back(path + ": unreadable");
  }

  void Note(const std::string& where, std::size_t count) {
    if (count == 0) return;
    occurrences_ += count;
    findings_.push_back(where + ": " + std::to_string(count));
  }

  std::string secret_;
  std::size_t occurrences_ = 0;
  std::size_t files_ = 0;
  std::size_t texts_ = 0;
  std::size_t unreadable_ = 0;
  std::vector<std::string> findings_;
};

// Occurrences of `needle` in the files at `paths` (files, or folders and
// everything below them), with a file that cannot be read counted as one.
inline std::size_t CountOccurrences(const std::vector<std::string>& paths,
                                    std::string_view needle) {
  SecretScan scan{std::string(needle)};
  scan.AddPaths(paths);
  return scan.Occurrences() + scan.Unreadable();
}
inline std::size_t CountOccurrences(const std::string& path, std::string_view needle) {
  return CountOccurrences(std::vector<std::string>{path}, needle);
}

}  // namespace tavrik::testing
