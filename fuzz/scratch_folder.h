// A temporary folder for the files a fuzz target reads, made once per
// process and removed with everything in it when the process ends. The
// current folder is never changed: libFuzzer writes its findings relative
// to it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrik::fuzzing {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrik-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder, with trailing separator.
  const std::string& path() const { return path_; }

  // Writes `bytes` to the file at `relative`, making its folders.
  std::string Write(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path file = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
  }
  void Remove(std::string_view relative) const {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(path_) / relative, ignored);
  }
  void Link(std::string_view relative, std::string_view target) const {
    std::filesystem::create_symlink(target, std::filesystem::path(path_) / relative);
  }

 private:
  std::string path_;
};

}  // namespace tavrik::fuzzing
