/*
 * Plays the user for code that talks to its host: dialogs take their answers from queues a test
 * fills beforehand, and calls are noted in `calls` in the order they come. Each kind of dialog has
 * its own first-in, first-out queue. A dialog that finds its queue empty is reported through
 * Unexpected and gets a neutral result, so the code under test can carry on. Calls that merely
 * show or open something need no queue.
 */
#include "support/scripted_host.h"

namespace tavrik {

// An empty title lets the answer fit any question; otherwise Ask compares it with the title it is
// given.
void ScriptedHost::QueueAnswer(Answer answer, std::string title) {
  answers_.push_back({answer, std::move(title)});
}
// A queued nullopt returns the same as an empty queue does, but the call is not reported as
// unexpected.
void ScriptedHost::QueueInput(std::optional<std::string> value) {
  inputs_.push_back(std::move(value));
}
void ScriptedHost::QueueFile(std::optional<FileDialogResult> value) {
  files_.push_back(std::move(value));
}
void ScriptedHost::QueueColor(std::optional<std::uint32_t> value) { colors_.push_back(value); }
void ScriptedHost::QueueSpelling(SpellingAnswer answer) { spellings_.push_back(std::move(answer)); }

// What `text` holds depends on the kind: the prompt for an input box, the file name for a file
// dialog, the initial colour as a decimal number for a colour dialog.
std::vector<std::string> ScriptedHost::Texts(HostCall::Kind kind) const {
  std::vector<std::string> out;
  for (const auto& c : calls) {
    if (c.kind == kind) out.push_back(c.text);
  }
  return out;
}

// Messages and questions together in the order they appeared, which two separate calls of Texts
// could not show.
std::vector<std::string> ScriptedHost::Boxes() const {
  std::vector<std::string> out;
  for (const auto& c : calls) {
    if (c.kind == HostCall::Kind::Message || c.kind == HostCall::Kind::Question) {
      out.push_back(c.text);
    }
  }
  return out;
}

void ScriptedHost::Unexpected(const std::string& what) {
  // Noted even when no handler is set, so a test can also check the list afterwards.
  unexpected.push_back(what);
  if (onUnexpected) onUnexpected(what);
}

void ScriptedHost::ShowMessage(const std::string& text, const std::string& title) {
  calls.push_back({HostCall::Kind::Message, text, title});
}

Answer ScriptedHost::Ask(const std::string& text, const std::string& title, Buttons buttons) {
  // Recorded before the queue is looked at, so an unexpected question appears in `calls` as well.
  calls.push_back({HostCall::Kind::Question, text, title, buttons});
  // The declining answer that the buttons offer: No for YesNo, Cancel for every other set.
  const Answer fallback = (buttons == Buttons::YesNo) ? Answer::No : Answer::Cancel;
  if (answers_.empty()) {
    Unexpected("question \"" + title + "\": " + text);
    return fallback;
  }
  Queued q = answers_.front();
  // The answer is used up even if its title does not match. With answers for "A" and "B" queued, a
  // question titled "X" consumes the first, and the next question meets the one for "B".
  answers_.pop_front();
  if (!q.title.empty() && q.title != title) {
    Unexpected("question titled \"" + title + "\" where \"" + q.title + "\" was expected: " + text);
    return fallback;
  }
  return q.answer;
}

std::optional<std::string> ScriptedHost::InputBox(const std::string& prompt,
                                                  const std::string& title,
                                                  const std::string& initial, bool masked) {
  // The flag of the record tells whether the input was masked; the initial text is not recorded.
  calls.push_back({HostCall::Kind::Input, prompt, title, Buttons::OKCancel, masked});
  (void)initial;
  if (inputs_.empty()) {
    Unexpected("input box \"" + title + "\": " + prompt);
    return std::nullopt;
  }
  auto v = inputs_.front();
  inputs_.pop_front();
  return v;
}

std::optional<FileDialogResult> ScriptedHost::ChooseFile(const FileDialogSpec& request) {
  calls.push_back({HostCall::Kind::FileDialog, request.fileName, request.title});
  // The record above keeps just name and title; the full request goes here, at the same position
  // as its entry among the FileDialog calls.
  fileDialogs.push_back(request);
  if (files_.empty()) {
    Unexpected("file dialog \"" + request.title + "\"");
    return std::nullopt;
  }
  auto v = files_.front();
  files_.pop_front();
  return v;
}

std::optional<std::uint32_t> ScriptedHost::ChooseColor(std::uint32_t initial) {
  calls.push_back({HostCall::Kind::Color, std::to_string(initial), {}});
  if (colors_.empty()) {
    Unexpected("colour dialog");
    return std::nullopt;
  }
  auto v = colors_.front();
  colors_.pop_front();
  return v;
}

SpellingAnswer ScriptedHost::AskSpelling(const SpellingQuestion& question) {
  // For spelling, the title field of the record carries the context of the word.
  calls.push_back({HostCall::Kind::Spelling, question.word, question.context});
  spellingQuestions.push_back(question);
  if (spellings_.empty()) {
    Unexpected("spelling dialog: " + question.word);
    return {};
  }
  SpellingAnswer a = spellings_.front();
  spellings_.pop_front();
  return a;
}

bool ScriptedHost::OpenDocument(const std::string& pathOrUrl) {
  calls.push_back({HostCall::Kind::OpenDocument, pathOrUrl, {}});
  // One openResult serves documents, programs and the text editor alike, so a test cannot make one
  // fail and another succeed without changing it in between.
  return openResult;
}

bool ScriptedHost::StartProgram(const std::string& commandLine, WindowMode mode) {
  // The flag is true when the program was to start hidden.
  calls.push_back(
      {HostCall::Kind::StartProgram, commandLine, {}, Buttons::OK, mode == WindowMode::Hidden});
  return openResult;
}

bool ScriptedHost::OpenInTextEditor(const std::string& path) {
  calls.push_back({HostCall::Kind::TextEditor, path, {}});
  return openResult;
}

void ScriptedHost::SetClipboardText(const std::string& text) {
  // Holds the latest text only; earlier ones remain in `calls`.
  clipboard = text;
  calls.push_back({HostCall::Kind::Clipboard, text, {}});
}

void ScriptedHost::Beep() { calls.push_back({HostCall::Kind::Beep, {}, {}}); }
void ScriptedHost::ShowProgress() { calls.push_back({HostCall::Kind::ShowProgress, {}, {}}); }
void ScriptedHost::HideProgress() { calls.push_back({HostCall::Kind::HideProgress, {}, {}}); }
void ScriptedHost::SetProgress(const std::string& label) {
  calls.push_back({HostCall::Kind::Progress, label, {}});
}
void ScriptedHost::SetProgressCaption(const std::string& caption) {
  calls.push_back({HostCall::Kind::ProgressCaption, caption, {}});
}
void ScriptedHost::ShowCancelButton(bool visible) {
  // Showing the button starts a new cancellable step, so an earlier cancel is forgotten. Hiding it
  // leaves the flag as it was.
  if (visible) cancelRequested = false;
  calls.push_back({HostCall::Kind::CancelButton, {}, {}, Buttons::OK, visible});
}
bool ScriptedHost::CancelRequested() {
  // The hook runs before the flag is read, so a hook that sets cancelRequested on its third run
  // makes that same third check return true. These checks leave no entry in `calls`.
  if (onCancelCheck) onCancelCheck();
  return cancelRequested;
}
void ScriptedHost::ShowUploadingWindow(const std::string& label) {
  calls.push_back({HostCall::Kind::UploadingWindow, label, {}, Buttons::OK, true});
}
// Opening and closing share one kind and differ in the flag: true for opened, false for closed.
void ScriptedHost::CloseUploadingWindow() {
  calls.push_back({HostCall::Kind::UploadingWindow, {}, {}, Buttons::OK, false});
}
void ScriptedHost::SetBusy(bool isBusy) {
  // `busy` holds the current state, while the records keep each switch on and off.
  busy = isBusy;
  calls.push_back({HostCall::Kind::Busy, {}, {}, Buttons::OK, isBusy});
}

}  // namespace tavrik
