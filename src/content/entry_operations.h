// What the main window's entry commands do to the question list and the
// answer files: add, edit, move, delete, replace in all answers, and the
// answer-file label of the selected entry.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/edit_mode.h"

namespace tavrik {

struct AppState;

// Procedure names under which these commands report unexpected errors.
inline constexpr const char* kAddQuestionProc = "frmMain:CmdAddQ_MouseDown";
inline constexpr const char* kAddSpecialProc = "frmMAIN:cmdAddSpecial_Click";
inline constexpr const char* kEditSelectionProc = "frmMAIN:EditSelection";
inline constexpr const char* kMoveUpProc = "frmMAIN:cmdUP_Click";
inline constexpr const char* kMoveDownProc = "frmMAIN:cmdDown_Click";
inline constexpr const char* kDeleteProc = "frmMAIN:cmdDelete_Click";
inline constexpr const char* kReplaceInAnswersProc = "frmMAIN:lstQuestions_KeyUp";
inline constexpr const char* kSetLblFAQNameProc = "frmMAIN:SetLblFAQName";

// Add question: true when the answer editor is to open for a new question
// (EditMode is then EditMode::NewFaq). With a non-empty list and no selection it
// shows the insertion-point message instead.
bool BeginAddQuestion(AppState& app);

// Add heading (EditMode::AddSpecial) or command (EditMode::AddCommand): true when the
// heading and command dialog is to open (EditMode is then `mode`). With a
// non-empty list and no selection nothing happens.
bool BeginAddSpecial(AppState& app, EditMode mode);

// What the answer editor is filled with to edit a question.
struct AnswerEdit {
  std::string answer;
  std::string answerFile;
  std::string question;
  bool hold = false;
};

enum class EditTarget { Nothing, CommandDialog, AnswerEditor };

// Edit the selected entry: an "@" entry opens the heading and command
// dialog (EditMode::EditCommand); a question whose answer file exists opens the
// editor (EditMode::EditFaq) with `edit` filled in. A question whose reference line
// would name a file outside the FAQ folder is not opened.
EditTarget BeginEditSelection(AppState& app, AnswerEdit& edit);

// Swap the selected entry with its neighbour, write the list, mark the
// site out of date and keep the moved entry selected. Nothing at either end
// of the list or without a selection. True when the list changed.
bool MoveUp(AppState& app);
bool MoveDown(AppState& app);

// Deletes the selected entry after the user's confirmation, with its answer
// file (asked unless APP/DelAnswerFiles is "1") and its generated page. An
// entry whose reference line would name a file outside the project loses
// only its place in the list. True when the entry was removed.
bool DeleteEntry(AppState& app);

// The answer files that the replace commands rewrite: every "FAQ*.TXT" of
// the FAQ folder, in name order, as full paths.
std::vector<std::string> AnswerFilesToRewrite(const AppState& app);

// Reads each answer file whole, passes its text through `rewrite` and
// writes the result back (spaces at both ends removed, one line break at
// the end). A file that cannot be read is skipped. Returns the number of
// files written; raises AppError when a write fails.
int RewriteAnswerFiles(AppState& app,
                       const std::function<std::string(const std::string&)>& rewrite);

// Ctrl+R after the replace dialog: with FindText set, every occurrence in
// every answer file is replaced in one left-to-right pass, then "Done".
void ReplaceInAnswers(AppState& app);

// Makes the question with this reference line the current answer:
// CurrentAnswerName is the reference line and CurrentAnswerPath its answer
// file. False, the path left as it was, for an empty reference line or one
// that would name a file outside the FAQ folder.
bool SetCurrentAnswer(AppState& app, std::string_view referenceLine);

// The answer-file label of the selected entry: empty for an "@" entry,
// nothing (keep the label) without a selection or when the answer file is
// missing, else the reference line, which also becomes the current answer.
std::optional<std::string> AnswerLabelForSelection(AppState& app);

}  // namespace tavrik
