// The advanced settings of a project: the extension of the answer pages
// (AnswerExt/Default among AnswerExt/1 .. AnswerExt/Count), the preferred
// editor for side files (App/HTMLEditor), and up to three external programs
// (sections External1 .. External3) started with the project's folders put
// into their command lines. The dialog over these lives in ui/.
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

// What the dialog shows each time it becomes active.
struct AdvancedSettingsView {
  int Selected = -1;  // 0-based position of AnswerExt/Default; -1: none
  std::string HtmlEditor;
  std::array<ExternalButton, kExternalPrograms> Externals;
  int HeightTwips = kAdvancedHeightPlain;
};

// The extensions offered, AnswerExt/1 to AnswerExt/Count, in order.
std::vector<std::string> AnswerExtensions(AppState& app);

// The dialog's state from the project file; also puts App/HTMLEditor into
// the project context's HtmlEditor.
AdvancedSettingsView ReadAdvancedSettings(AppState& app);

// Save: AnswerExt/Default (the 0-based `selected` + 1; 0 for none),
// App/HTMLEditor, the pages marked out of date, the settings reloaded.
void SaveAdvancedSettings(AppState& app, int selected, const std::string& htmlEditor);

// The command line of external program `n` (1 to 3): the program path and
// Parm1 .. Parm5, each followed by one space, with "HTMLDir", "FAQDir" and
// "ROOTDir" (any letter case) replaced by those folders. Empty when the
// section has no FullPathToExe.
std::string ExternalCommandLine(AppState& app, int n);

// Starts external program `n` without a shell and without waiting for it,
// after showing its command line when App/DebugExternals is "1". Reports
// under "frmAdvancedSettings:cmdExternalProgram<n>_Click".
void RunExternalProgram(AppState& app, int n);

}  // namespace tavrik
