// Opening a file in the user's default application for plain text, whatever
// the file's own name says it is.
#pragma once

#include <string>

namespace tavrik {

// Starts the desktop's default program for text/plain on the file; false
// when the desktop names none or it could not be started.
bool LaunchDefaultTextEditor(const std::string& path);

}  // namespace tavrik
