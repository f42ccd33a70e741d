// Insert markers: "<!--INSERT:" + a file name + ":INSERT-->" in a template or
// page stands for the content of that file.
#pragma once

#include <string>

namespace tavrik {

// How deep inserted files may insert further files. A marker that would go
// deeper (a file that inserts itself, directly or through others) is left in
// the text as it stands, an HTML comment, and expansion goes on after it.
inline constexpr int kMaxInsertDepth = 16;

// The text with its insert markers expanded, letter case of the marker texts
// ignored. The name between the markers, without its surrounding spaces, is
// used as a path as it stands (relative names against the current folder); a
// missing file gives empty text, the spaces around the name stay. An opening
// marker with no closing marker after it raises AppError 5.
std::string ProcessInserts(std::string text);

}  // namespace tavrik
