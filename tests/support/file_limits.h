// Ways for tests to make file writes fail: a size limit that makes writes
// fail as on a full disk (it holds for root too, unlike permissions), the
// faults of other file systems and of a racing writer, and the check that
// tells whether permission tests mean anything.
#pragma once

#include <sys/resource.h>

#include <cstddef>

#include "core/write_faults.h"

namespace tavrik::testing {

// While it lives, writing a file beyond `bytes` fails with "file too large".
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(std::size_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  struct rlimit saved_ {};
  void (*savedHandler_)(int) = nullptr;
};

// While it lives, new files are written as `faults` says.
class ScopedWriteFaults {
 public:
  explicit ScopedWriteFaults(WriteFaults faults);
  ~ScopedWriteFaults();
  ScopedWriteFaults(const ScopedWriteFaults&) = delete;
  ScopedWriteFaults& operator=(const ScopedWriteFaults&) = delete;

 private:
  WriteFaults saved_;
};

// Root passes every permission check: tests of read-only files and folders
// skip themselves then.
bool PermissionsApply();

}  // namespace tavrik::testing
