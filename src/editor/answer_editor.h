// Opening the answer editor (frmNewFAQ): the openers set app.EditMode (and
// for EditMode::EditAny app.EditAnyPath) first, then hand over what goes into the
// boxes; the editor loads for that mode, takes the fill without counting it
// as an edit, and runs modally until Done or Cancel.
#pragma once

#include <string>

class QWidget;

namespace tavrik {

struct AppState;

struct EditorFill {
  std::string answer;      // txtAnswer
  std::string answerFile;  // txtAnswerFile (shown disabled)
  std::string question;    // txtQuestion
  bool hold = false;       // chkHold
  std::string caption;     // the window caption; empty keeps the one loading chose
};

// Shows the editor modally, owned by `owner` (the main window, or the window
// that opened a side file), and returns when it has closed. Empty texts and
// an unchecked Hold in `fill` leave what loading put there (a new question's
// starter texts and NewFAQHold).
void ShowAnswerEditor(AppState& app, QWidget* owner, const EditorFill& fill);

}  // namespace tavrik
