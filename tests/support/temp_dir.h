// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>
#include <string_view>

namespace tavrik::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, with trailing separator.
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view relative) const { return path_ + std::string(relative); }

  // Writes bytes to a file below the folder, creating its folders.
  std::string Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  std::string MakeFolder(std::string_view relative) const;

 private:
  std::string path_;
};

// Reads a whole file's bytes (empty when missing).
std::string ReadBytes(const std::string& path);
// Writes bytes to a path, creating its folders.
void WriteBytes(const std::string& path, std::string_view bytes);
// Sets a file's modification time to `secondsAgo` seconds before now.
void SetModifiedAgo(const std::string& path, int secondsAgo);

}  // namespace tavrik::testing
