// What an upload sends: the file types of the project and the (local path,
// remote path) rows of the HTML folder's files of those types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "publish/transfer.h"

namespace tavrik {

struct AppState;

// The most file types Upload/Count may list.
inline constexpr int kMaxUploadTypes = 100;

// Upload/1 ... Upload/Count in order; "HTM", "HTML", "GIF" when Count is
// missing, 0 or negative. A Count above kMaxUploadTypes raises AppError 9
// (subscript out of range) naming the project file and the count.
std::vector<std::string> FileTypeList(AppState& app);

// Where UploadTo starts: at the top of what the FTP server shows, or, over
// SFTP (where "/" is the whole file system), in the folder the login starts
// in unless UploadTo begins with "/".
enum class RemoteRoot { Server, Login };

// "/" + uploadTo + "/" + name, with "/~" before it for RemoteRoot::Login.
// Slashes at either end of uploadTo are not doubled: "/" alone names the
// server's top folder.
std::string RemotePath(std::string_view uploadTo, std::string_view name,
                       RemoteRoot root = RemoteRoot::Server);

// The files Create made for the site (search index and script, sitemap,
// robots.txt) that are in `htmlDir` and that no type of `types` matches,
// by their names there: the upload sends them whatever the types say.
std::vector<std::string> SiteFilesBesideTypes(const std::string& htmlDir,
                                              const std::vector<std::string>& types);

// One row per file of `htmlDir` matching "*." + type, type by type in list
// order and by name within a type (letter case ignored in both), then one
// for each of SiteFilesBesideTypes. A file that matches two types is listed
// twice. Hidden files (a name beginning with ".") are left out.
std::vector<TransferFile> BuildUploadList(const std::string& htmlDir, std::string_view uploadTo,
                                          const std::vector<std::string>& types,
                                          RemoteRoot root = RemoteRoot::Server);

}  // namespace tavrik
