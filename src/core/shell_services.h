// Asking the desktop to open documents and addresses, and opening the help.
#pragma once

#include <string>

namespace tavrik {

struct AppState;

// Result codes of ShellOpen, as callers have always tested them: above 32
// is success.
inline constexpr int kShellOk = 33;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellNoAssociation = 31;

// Asks the desktop to perform `verb` ("Open") on a file or web address in a
// normal window. Returns kShellOk when a program took it, kShellFileNotFound
// for a local file that does not exist, else kShellNoAssociation.
int ShellOpen(AppState& app, const std::string& target, const std::string& verb);

// The help's start page, HELP/index.html among the program's data folders;
// empty when no data folder holds it.
std::string HelpIndexPath(const AppState& app);
// Opens the help's start page (with "#" + topic when the topic is not
// empty). A missing help folder gives the "Can't locate the help file: "
// message naming where the page was expected.
void ShowHelp(AppState& app, const std::string& topic);

}  // namespace tavrik
