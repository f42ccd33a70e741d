// Path splitting. Folder paths end with the platform separator.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

inline constexpr char kPathSeparator = '/';

// Everything up to and including the last separator; empty when there is none.
std::string GetPathPart(std::string_view path);
// Everything after the last separator; the whole text when there is none.
std::string GetNamePart(std::string_view path);

// Appends a separator unless the text already ends with one (or is empty).
std::string WithTrailingSeparator(std::string_view folder);
// Joins a folder and a name with exactly one separator between them.
std::string JoinPath(std::string_view folder, std::string_view name);
// True for "/" (and for the empty path): a file-system root, where projects
// are not allowed.
bool IsFileSystemRoot(std::string_view folder);
// An absolute form of the path, resolved against the current folder; "." and
// ".." are folded away; symbolic links are not followed.
std::string AbsolutePath(std::string_view path);
std::string CurrentFolder();  // with trailing separator

}  // namespace tavrik
