// The rules of the heading and command dialog: what it offers for the mode
// it was opened in, and how Save adds or changes the "@" entry.
#pragma once

#include <string>
#include <vector>

namespace tavrik {

struct AppState;

inline constexpr const char* kCommandLoadProc = "frmNewCommand:Form_Load";
inline constexpr const char* kCommandSaveProc = "frmNewCommand:cmdOK_Click";

// What the dialog shows when it opens.
struct CommandDialogSetup {
  std::string caption;
  std::vector<std::string> names;  // cboCommand's list
  int selected = -1;               // index into names; -1: none
  bool listEnabled = true;
  std::string text;  // txtQuestion
  bool editing = false;
};

// Reads app.EditMode (AddCommand, AddSpecial, anything else: editing
// the selected entry) and the special text formats.
CommandDialogSetup LoadCommandDialog(AppState& app);

enum class CommandSave { Saved, Refused };

// Save with the text box's text and the chosen name (empty: none chosen).
// A blank text is refused with the blank-entry message. Adding inserts
// "@" + name before the selected entry (at the top of an empty list) and
// selects it; editing replaces the selected entry's text and reference
// line. The list file is written and the site marked out of date.
CommandSave SaveCommandEntry(AppState& app, const CommandDialogSetup& setup,
                             const std::string& text, const std::string& chosenName);

}  // namespace tavrik
