// Saving in the answer editor: the question check of Save and Done, and the
// save routine for a new question, an edited question and a side file.
#pragma once

#include <string>

namespace tavrik {

struct AppState;

// The editor's boxes as the save routine reads and changes them. Texts hold
// CR LF line breaks.
struct NewFaqBoxes {
  std::string Question;     // txtQuestion; the save puts the cleaned text back
  std::string Answer;       // txtAnswer
  std::string AnswerFile;   // txtAnswerFile; shows a new question's answer name
  bool Hold = false;        // chkHold
  int TagIndex = 0;         // the tag list's selected position
  bool SaveEnabled = true;  // cmdSave; a completed save disables it
};

enum class SaveResult {
  Saved,    // every step ran
  Failed,   // an error was reported; what was done before it stays done
  Refused,  // nothing was saved and a message said why; the editor stays open
};

inline constexpr const char* kQuestionMissingText =
    "Every good answer deserves a question.\r\nPlease type one, then click Save again.";

// Save and Done refuse an empty question box (spaces count as text) for a
// question, with the message above; a side file needs none. True when the
// save may go on.
bool CheckQuestionGiven(AppState& app, const std::string& question);

// The question on one line: every CR LF a space, then no run of spaces.
std::string CleanQuestion(std::string question);

// Saves the boxes according to app.EditMode, re-selects the entry in the
// main window and marks the site out of date. A new question is inserted
// before the selected entry (at the top when none is) and turns the editor
// into one that edits it. Reports under "frmNewFAQ:NewFAQSave".
SaveResult NewFAQSave(AppState& app, NewFaqBoxes& boxes);

}  // namespace tavrik
