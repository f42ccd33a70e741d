// Every question and answer of the open project in one plain text file,
// "WholeFAQ.TXT" in the FAQ folder.
//
// One block per entry of the list, in list order, lines ended by CR LF:
// - a question: its text (a held one with its "*"), a line of 37 "=", the
//   answer as ReadWholeFile gives it (empty when its file is missing),
//   an empty line, the line of "=" again;
// - a heading or command: its text on one line.
//
// The file is replaced as a whole: written beside its name and then put in
// its place; a symbolic link at the name is replaced, never written through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/faq_entry.h"

namespace tavrik {

struct AppState;

inline constexpr const char* kWholeFaqName = "WholeFAQ.TXT";
// A file at least this long is too large for the program's own editor.
inline constexpr std::uint64_t kOwnEditorLimit = 64000;

// The text of the file for these entries, reading the answers from the
// open project's FAQ folder.
std::string WholeFaqText(const AppState& app, const EntryList& entries);

struct Consolidated {
  std::string path;  // FaqDir + "WholeFAQ.TXT", as spelled on disk
  std::uint64_t size = 0;
};

// Writes the file for the main window's list, with the main and find
// windows disabled and the hourglass shown meanwhile. Refused with a
// message when the file's name is a question's answer file. Errors are
// reported under "ConsolidateFAQ". Nothing when no file was written.
std::optional<Consolidated> ConsolidateProject(AppState& app);

// The "Consolidate FAQ to TextFile" command.
struct ConsolidateOutcome {
  std::string path;
  // True: the window hands the file to the side-file opener (the preferred
  // external editor when one is set, else the program's own editor). False:
  // the file is too large for the program's own editor with no external one
  // set, and the user has been told where it is.
  bool open = false;
};
// Nothing when no file was written.
std::optional<ConsolidateOutcome> ConsolidateFAQ(AppState& app);

}  // namespace tavrik
