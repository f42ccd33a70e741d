// Points HOME and the XDG folders at a temporary folder so that no test
// reads or writes the user's own settings.
#include "support/isolate_env.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace tavrik::testing {

void IsolateEnvironment() {
  static TempDir home;
  setenv("HOME", home.path().c_str(), 1);
  for (const char* name :
       {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    std::string dir = home.path() + name;
    std::filesystem::create_directories(dir);
    setenv(name, dir.c_str(), 1);
  }
  std::string runtime = home.path() + "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("XDG_DATA_DIRS", (home.path() + "shared").c_str(), 1);
}

}  // namespace tavrik::testing
