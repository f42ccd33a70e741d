/*
 * Builds a program's paths from one fixed folder and a lookup that reads the live process
 * environment.
 */
#include "support/build_tree.h"

#include <cstdlib>

namespace tavrik::testing {

std::string BuildTreeProgramDir() { return TAVRIK_BUILD_PROGRAM_DIR; }

AppPaths BuildTreeAppPaths() {
  return AppPaths::ForProgramDir(BuildTreeProgramDir(),
                                 [](const char* name) -> std::optional<std::string> {
                                   const char* value = std::getenv(name);
                                   // An unset variable gives nullopt, while one set to nothing
                                   // gives an empty string.
                                   if (!value) return std::nullopt;
                                   return std::string(value);
                                 });
}

}  // namespace tavrik::testing
