// The advanced settings of a project: the extension of the answer pages
// (AnswerExt/Default among AnswerExt/1 .. AnswerExt/Count), the preferred
// editor for side files (App/HTMLEditor), and up to three external programs
// (sections External1 .. External3) started with the project's folders put
// into their command lines. The dialog over these lives in ui/.
//
// Command lines. The line of program n is FullPathToExe, a space, and
// Parm1 .. Parm5 each followed by one space (also when empty). The words
// "HTMLDir", "FAQDir" and "ROOTDir", in any letter case, are replaced by
// HtmlDir, FaqDir and ProjectDir. The line is started without a shell: the
// host splits it into words as a POSIX shell would (quotes and backslashes
// group, blanks separate) and runs the first word with the others as its
// arguments, so ";", "|", "$(...)" and backquotes in a setting are plain
// arguments and never start a second program.
// - Each word is replaced in the text as the settings hold it; a folder put
//   into the line is not searched again, so a folder whose name holds one of
//   the words ("/home/rootdir/") comes out whole.
// - A folder of ordinary characters (letters, digits, "/._-+,:@%=", and
//   any non-ASCII character) goes in as it is. A folder holding blanks,
//   quotes or other characters a shell treats specially is quoted for the
//   place it lands in (outside quotes, inside '...' or inside "..."), so it
//   stays part of the one word it was written in.
// - A FullPathToExe that, with its words replaced, names an existing file
//   and needs quoting by the same rule becomes one quoted word: a program in
//   "/opt/My Tools/" starts. Any other FullPathToExe is split like the rest
//   of the line ("python3 /x/tool.py" is a program and its argument).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tavrik {

struct AppState;

inline constexpr int kExternalPrograms = 3;
// The dialog's height in twips with and without the row of external buttons.
inline constexpr int kAdvancedHeightWithExternals = 2670;
inline constexpr int kAdvancedHeightPlain = 1935;

struct ExternalButton {
  bool Shown = false;   // the section has a FullPathToExe
  std::string Caption;  // ButtonText, or "External1" ... when that is empty
};
using ExternalButtons = std::array<ExternalButton, kExternalPrograms>;

// What the dialog shows each time it becomes active.
struct AdvancedSettingsView {
  int Selected = -1;  // 0-based position of AnswerExt/Default; -1: none
  std::string HtmlEditor;
  ExternalButtons Externals;
  int HeightTwips = kAdvancedHeightPlain;
};

// The extensions offered, AnswerExt/1 to AnswerExt/Count, in order.
std::vector<std::string> AnswerExtensions(AppState& app);

// The three external buttons from sections External1 .. External3.
ExternalButtons ReadExternalButtons(AppState& app);
// kAdvancedHeightWithExternals when any button is shown, else
// kAdvancedHeightPlain (the row of buttons is then cut off).
int AdvancedHeightTwips(const ExternalButtons& buttons);

// The dialog's state from the project file; also puts App/HTMLEditor into
// the project context's HtmlEditor. A Default that is missing, not a number
// or outside 1 .. Count selects nothing.
AdvancedSettingsView ReadAdvancedSettings(AppState& app);

// Save, as one rewrite of the project file: AnswerExt/Default (the 0-based
// `selected` + 1; 0 for none), App/HTMLEditor, App/OldHTML = "1"; then the
// settings are reloaded (ReadINI). With nothing selected, a stored Default
// that names an extension the list does not offer (AnswerExt/7 with Count
// 5) is kept, so that saving does not change the pages' extension behind
// the user's back. Reports under "frmAdvancedSettings:cmdSave_Click"; true
// when everything was written.
bool SaveAdvancedSettings(AppState& app, int selected, const std::string& htmlEditor);

// The command line of external program `n` (1 to 3) by the rules above.
// Empty when the section has no FullPathToExe.
std::string ExternalCommandLine(AppState& app, int n);

// Starts external program `n` without a shell and without waiting for it,
// after showing its command line when App/DebugExternals is "1". Does
// nothing when the section has no FullPathToExe. A program that does not
// start is reported under "frmAdvancedSettings:cmdExternalProgram<n>_Click".
void RunExternalProgram(AppState& app, int n);

}  // namespace tavrik
