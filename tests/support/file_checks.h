// Checks that tests of the file layer share: what a folder holds, and the
// error a call raises.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app_error.h"

namespace tavrik::testing {

// Every entry of a folder, hidden ones included: temporary files must not
// be left behind.
inline std::vector<std::string> AllEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The error a call raises; fails the test when it raises none.
template <typename F>
AppError ErrorOf(F&& call) {
  try {
    call();
  } catch (const AppError& e) {
    return e;
  }
  ADD_FAILURE() << "no AppError raised";
  return AppError(ErrorNumber::ApplicationDefined, "none");
}

}  // namespace tavrik::testing
