// Copying the open project into another folder: whole, or as an empty shell
// that keeps its settings, templates and pictures.
//
// Rules of a copy:
// - Files only: the project file, the files of the FAQ folder and of the
//   HTML folder; subfolders are not copied. Hidden files are not copied.
// - A copied file replaces a file of its name in the target. It is written
//   beside its name and then takes the name's place; a symbolic link at the
//   name is replaced, never written through. A copy is never more open to
//   other users than the file it was copied from.
// - No folder the copy writes into (the target, its FAQ and HTML folders,
//   links followed) may be or lie inside a folder it reads from (the
//   project folder, the FAQ folder, the HTML folder): such a copy is
//   refused before anything is written.
// - What was copied before an error stays.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

struct AppState;

enum class CopyMode {
  // Every file of the FAQ and HTML folders.
  Whole,
  // The templates, a one-entry starter list, and the pictures, style sheets,
  // text and PDF files of the HTML folder.
  StructureOnly,
};

// The starter list and answer of a structure-only copy.
inline constexpr const char* kCopyStarterQuestion = "Sample Question";
inline constexpr const char* kCopyStarterReference = "FAQ00001";
inline constexpr const char* kCopyStarterAnswer = "Sample answer to sample question";

// Copies the open project into `folder` (with or without its trailing
// separator; created, with its parents, when missing) and changes the
// copy's project file: title and heading "COPY OF " + the project's, no
// last generation or upload date, its own "HTML" folder, and for a
// structure-only copy the next answer number 2. Refused with a message: a
// folder that cannot be made, and a folder that is the project's own (see
// above). Errors are reported under "CopyFAQ". The copy's project file, or
// nothing when no copy was made to its end.
std::optional<std::string> CopyProject(AppState& app, std::string_view folder, CopyMode mode);

// The "Copy FAQ to new location" command: asks whether to copy the content
// too, asks for the folder, copies and says so. The copy's project file,
// which the window then opens and shows the settings dialog for; nothing
// when the user stopped or the copy failed.
std::optional<std::string> CopyFAQ(AppState& app);

}  // namespace tavrik
