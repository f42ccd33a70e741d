// Keeps the process's current folder across code that changes it: opening
// a project makes its folder the current one, and a test that opens one in
// process would otherwise leave every later test, and every program it
// starts, in a folder that its TempDir has since removed.
#pragma once

#include <filesystem>

namespace tavrik::testing {

class ScopedCurrentFolder {
 public:
  ScopedCurrentFolder() : saved_(std::filesystem::current_path()) {}
  ~ScopedCurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace tavrik::testing
