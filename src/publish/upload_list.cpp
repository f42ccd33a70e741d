/*
 * Works out which files an upload sends and where each one lands on the server. BuildUploadList
 * lists the HTML folder once per type, pairs each name with its RemotePath, then appends the site
 * files that no type matched. FileTypeList supplies such a type list from the project settings.
 */
#include "publish/upload_list.h"

#include <algorithm>

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/settings.h"
#include "generator/site_placeholders.h"

namespace tavrik {

std::vector<std::string> FileTypeList(AppState& app) {
  const int count = ProjectInteger(app, "Upload", "Count");
  if (count <= 0) return {"HTM", "HTML", "GIF"};
  // Checked before the reserve and the loop, so a huge Count costs neither memory nor setting
  // reads.
  if (count > kMaxUploadTypes) {
    throw AppError::OnFile(ErrorNumber::SubscriptOutOfRange, app.Context.ProjectFilePath,
                           "[Upload] Count=" + std::to_string(count) + " lists more than " +
                               std::to_string(kMaxUploadTypes) + " file types");
  }
  std::vector<std::string> types;
  types.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    types.push_back(ProjectString(app, "Upload", std::to_string(i)));
  }
  return types;
}

std::string RemotePath(std::string_view uploadTo, std::string_view name, RemoteRoot root) {
  // Over SFTP "docs/" and "a.htm" give "/~/docs/a.htm", while "/docs" gives "/docs/a.htm".
  const std::string start = root == RemoteRoot::Login && !uploadTo.starts_with('/') ? "/~/" : "/";
  const std::size_t first = uploadTo.find_first_not_of('/');
  // Empty or nothing but slashes: there is no folder part, and adding one would double the slash.
  if (first == std::string_view::npos) return start + std::string(name);
  const std::size_t last = uploadTo.find_last_not_of('/');
  return start + std::string(uploadTo.substr(first, last - first + 1)) + "/" + std::string(name);
}

std::vector<std::string> SiteFilesBesideTypes(const std::string& htmlDir,
                                              const std::vector<std::string>& types) {
  std::vector<std::string> names;
  for (const char* file : kSiteFileNames) {
    // The file name serves as the pattern, so the result carries the spelling found in the folder.
    const std::vector<std::string> found = ListFolder(htmlDir, file);
    if (found.empty()) continue;
    const bool typed = std::any_of(types.begin(), types.end(), [&](const std::string& type) {
      return WildcardMatch("*." + type, found.front());
    });
    if (!typed) names.push_back(found.front());
  }
  return names;
}

std::vector<TransferFile> BuildUploadList(const std::string& htmlDir, std::string_view uploadTo,
                                          const std::vector<std::string>& types, RemoteRoot root) {
  std::vector<TransferFile> rows;
  for (const std::string& type : types) {
    for (const std::string& name : ListFolder(htmlDir, "*." + type)) {
      // A folder listing of this kind leaves hidden files out.
      if (name.starts_with('.')) continue;
      // The two parts are joined as they are, so htmlDir must end with a separator.
      rows.push_back({htmlDir + name, RemotePath(uploadTo, name, root)});
    }
  }
  for (const std::string& name : SiteFilesBesideTypes(htmlDir, types)) {
    rows.push_back({htmlDir + name, RemotePath(uploadTo, name, root)});
  }
  return rows;
}

}  // namespace tavrik
