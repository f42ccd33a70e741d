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

// "/" + uploadTo + "/" + name. Slashes at either end of uploadTo are not
// doubled: "/" alone names the server's top folder.
std::string RemotePath(std::string_view uploadTo, std::string_view name);

// One row per file of `htmlDir` matching "*." + type, type by type in list
// order and by name within a type (letter case ignored in both). A file
// that matches two types is listed twice. Hidden files (a name beginning
// with ".") are left out.
std::vector<TransferFile> BuildUploadList(const std::string& htmlDir, std::string_view uploadTo,
                                          const std::vector<std::string>& types);

}  // namespace tavrik
