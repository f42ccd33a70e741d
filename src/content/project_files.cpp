#include "content/project_files.h"

#include "core/app_state.h"
#include "core/files.h"

namespace tavrik {

std::string ResolveProjectFile(const AppState& app, std::string_view name) {
  if (!name.empty() && FileExists(name)) return std::string(name);
  return app.Context.FaqDir + std::string(name);
}

bool ProjectFileExists(const AppState& app, std::string_view name) {
  return !name.empty() && FileExists(ResolveProjectFile(app, name));
}

}  // namespace tavrik
