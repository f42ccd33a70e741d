#include "core/shell_services.h"

#include "core/app_state.h"
#include "core/files.h"
#include "core/text.h"

namespace tavrik {

namespace {

constexpr const char* kHelpIndex = "HELP/index.html";

bool LooksLikeAddress(const std::string& target) {
  const std::size_t colon = target.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = target[i];
    const bool schemeChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!schemeChar) return false;
  }
  return true;
}

}  // namespace

int ShellOpen(AppState& app, const std::string& target, const std::string& verb) {
  // "Open" is the only verb the program uses; the desktop has no others to
  // offer through one call.
  (void)verb;
  if (!LooksLikeAddress(target) && !FileExists(target) && !FolderExists(target)) {
    return kShellFileNotFound;
  }
  return app.host.OpenDocument(target) ? kShellOk : kShellNoAssociation;
}

std::string HelpIndexPath(const AppState& app) {
  auto found = app.paths.FindDataFile(kHelpIndex);
  return found ? *found : std::string();
}

void ShowHelp(AppState& app, const std::string& topic) {
  const std::string index = HelpIndexPath(app);
  int result = kShellFileNotFound;
  if (!index.empty()) {
    // A topic is a place inside the page, which only an address can carry.
    result = topic.empty()
                 ? ShellOpen(app, index, "Open")
                 : (app.host.OpenDocument("file://" + index + "#" + topic) ? kShellOk
                                                                           : kShellNoAssociation);
  }
  if (result > 32) return;
  if (result == kShellFileNotFound) {
    // Name the place the help belongs: the first of the program's data
    // folders, where an installation puts it.
    const std::string expected = app.paths.DataDirs.empty()
                                     ? app.paths.ProgramDir + kHelpIndex
                                     : app.paths.DataDirs.front() + kHelpIndex;
    app.host.ShowMessage("Can't locate the help file: " + expected + kCrLf +
                             "Please reinstall it and the other HTML help files.",
                         kProgramTitle);
  }
}

}  // namespace tavrik
