// Making a folder a new FAQ project and opening it: the windows' New FAQ
// (MakeNewFAQ, which asks for the folder and may reuse a FAQ already there)
// and the command line's `new` (MakeNewProject, which never replaces a
// file). Both write through the same procedure and open the project as
// OpenProject does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/host.h"

namespace tavrik {

struct AppState;

// The files a new project in `folder` is made of, in the order they are
// written: the project file, then the starter files of its FAQ folder.
std::vector<std::string> NewProjectFiles(std::string_view folder);

// Those of NewProjectFiles that something is already there for (a file, a
// folder or a link, in any letter case), as they are spelled on disk.
std::vector<std::string> ExistingNewProjectFiles(std::string_view folder);

// Makes `folder` (created when missing) a new project with the default files
// and opens it. A new project never replaces a file: refused with a message
// are the file-system root and a folder where any of NewProjectFiles is
// already there (the message lists them), and nothing is written. Errors are
// reported under "MakeNewFAQ". True when the project is open.
bool MakeNewProject(AppState& app, std::string_view folder);

// The save-file dialog of MakeNewFAQ: it starts in the current project's
// folder and proposes "TAVRIK.TQA"; a name that does not exist yet is
// accepted (the new project is made there), and choosing an existing one
// asks nothing.
FileDialogSpec NewFaqDialogSpec(const AppState& app);

// How MakeNewFAQ ended, for the window that called it.
enum class NewFaqResult {
  // The dialog was cancelled, the folder refused, or Cancel answered at the
  // question: nothing changed, and the project that was open stays open.
  Unchanged,
  // The new project is open: its list loaded with the first entry selected,
  // the main window's caption, buttons and menus updated (through
  // AppState::view). The wizard gives itself the focus back.
  Opened,
  // An error was reported under "MakeNewFAQ"; what was written stays. When
  // it came before the project was complete, the project that was open
  // stays open.
  Failed,
};

// New FAQ: asks for the folder with NewFaqDialogSpec and makes it a project.
// Rules:
// - the file-system root is refused with a message;
// - any file name chosen is taken as the folder's "TAVRIK.TQA" (a message
//   says so), and no file of the typed name is made;
// - a folder whose FAQ subfolder already holds the question list asks Yes,
//   No or Cancel: Yes writes the default project file over the old one and
//   keeps the list, answers and templates, with IO/HighFAQNum set to the
//   number of files in the FAQ folder + 2 so that new answers get new
//   numbers; No deletes the regular files of the FAQ folder (its subfolders
//   and links stay; a FAQ folder that is a link is not entered) and writes
//   the default and starter files; Cancel changes nothing;
// - any other folder (created when missing) gets the default and starter
//   files.
// Then the project opens. Errors are reported under "MakeNewFAQ".
NewFaqResult MakeNewFAQ(AppState& app);

}  // namespace tavrik
