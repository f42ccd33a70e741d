// The program's version and web address: one source for --version, the
// About box and the package (the build sets both from CMakeLists.txt).
#pragma once

#include <string>

namespace tavrik {

// "major.minor.patch", as the build's project version.
const char* ProgramVersion();

// The product's web site, opened by Help, "Tavrik Web Site". A setting of
// the build (TAVRIK_WEB_SITE).
const char* ProgramWebSite();

// The About box's text: the open project's folder and the version.
std::string AboutText(const std::string& projectFolder);

}  // namespace tavrik
