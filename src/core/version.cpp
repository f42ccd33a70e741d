/*
 * Hands out the version and web address that the build passes in as macros, refuses to compile
 * without either, and puts the version into the About text.
 */
#include "core/version.h"

#include "core/text.h"

#ifndef TAVRIK_VERSION
#error "the build defines TAVRIK_VERSION"
#endif
#ifndef TAVRIK_WEB_SITE
#error "the build defines TAVRIK_WEB_SITE"
#endif

namespace tavrik {

const char* ProgramVersion() { return TAVRIK_VERSION; }

const char* ProgramWebSite() { return TAVRIK_WEB_SITE; }

std::string AboutText(const std::string& projectFolder) {
  return "Current FAQ: " + projectFolder + kCrLf + kCrLf + "This is Tavrik version " +
         ProgramVersion();
}

}  // namespace tavrik
