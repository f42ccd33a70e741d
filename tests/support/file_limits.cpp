/*
 * Makes file writes fail on purpose by changing process-wide state while a guard object lives.
 * Each guard restores what it saved, so nested guards must end in reverse order.
 */
#include "support/file_limits.h"

#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <utility>

namespace tavrik::testing {

ScopedFileSizeLimit::ScopedFileSizeLimit(std::size_t bytes) {
  if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) throw std::runtime_error("getrlimit failed");
  // The write then fails with EFBIG instead of the process being killed.
  savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = saved_;
  // Only the soft limit is lowered, so the destructor can raise it again without privileges.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  // The limit goes back while SIGXFSZ is still ignored.
  setrlimit(RLIMIT_FSIZE, &saved_);
  std::signal(SIGXFSZ, savedHandler_);
}

ScopedWriteFaults::ScopedWriteFaults(WriteFaults faults) : saved_(InjectedWriteFaults()) {
  InjectedWriteFaults() = std::move(faults);
}

ScopedWriteFaults::~ScopedWriteFaults() { InjectedWriteFaults() = std::move(saved_); }

bool PermissionsApply() { return geteuid() != 0; }

}  // namespace tavrik::testing
