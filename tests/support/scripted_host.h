// A Host for tests: records every call and answers questions from a queue.
// A question that the test did not queue an answer for is recorded in
// `unexpected` (and passed to onUnexpected), and answered Cancel / No.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"

namespace tavrik {

struct HostCall {
  enum class Kind {
    Message,
    Question,
    Input,
    FileDialog,
    Color,
    OpenDocument,
    StartProgram,
    TextEditor,
    Clipboard,
    Beep,
    ShowProgress,
    HideProgress,
    Progress,
    CancelButton,
    Busy,
    ProgressCaption,
    UploadingWindow,
    Spelling
  } kind;
  std::string text;   // message text, prompt, path, command line, label ...
  std::string title;  // box title, dialog title
  Buttons buttons = Buttons::OK;
  bool flag = false;  // masked input, busy state, cancel button shown
};

class ScriptedHost : public Host {
 public:
  // The next question is answered `answer`; with a title, the question must
  // carry that title, or it counts as unexpected.
  void QueueAnswer(Answer answer, std::string title = {});
  void QueueInput(std::optional<std::string> value);
  void QueueFile(std::optional<FileDialogResult> value);
  void QueueColor(std::optional<std::uint32_t> value);
  // The next spelling dialog is answered `answer`.
  void QueueSpelling(SpellingAnswer answer);

  // Texts of the calls of one kind, in order.
  std::vector<std::string> Texts(HostCall::Kind kind) const;
  std::vector<std::string> Messages() const { return Texts(HostCall::Kind::Message); }
  std::vector<std::string> Questions() const { return Texts(HostCall::Kind::Question); }
  // Message and question texts together, in the order they were shown.
  std::vector<std::string> Boxes() const;
  void Clear() { calls.clear(); }
  // Queued answers that no question took.
  std::size_t PendingAnswers() const {
    return answers_.size() + inputs_.size() + files_.size() + spellings_.size();
  }

  void ShowMessage(const std::string& text, const std::string& title) override;
  Answer Ask(const std::string& text, const std::string& title, Buttons buttons) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& initial, bool masked) override;
  std::optional<FileDialogResult> ChooseFile(const FileDialogSpec& request) override;
  std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override;
  // Recorded with the word as `text` and the context as `title`; the whole
  // question is kept in `spellingQuestions`. Unqueued: Cancel.
  SpellingAnswer AskSpelling(const SpellingQuestion& question) override;
  bool OpenDocument(const std::string& pathOrUrl) override;
  bool StartProgram(const std::string& commandLine, WindowMode mode) override;
  bool OpenInTextEditor(const std::string& path) override;
  void SetClipboardText(const std::string& text) override;
  void Beep() override;
  void ShowProgress() override;
  void HideProgress() override;
  void SetProgressCaption(const std::string& caption) override;
  void SetProgress(const std::string& label) override;
  void ShowCancelButton(bool visible) override;
  bool CancelRequested() override;
  void PumpEvents() override { ++pumps; }
  void SetBusy(bool isBusy) override;
  // Recorded with `flag` true when shown, false when closed.
  void ShowUploadingWindow(const std::string& label) override;
  void CloseUploadingWindow() override;

  std::vector<HostCall> calls;
  std::vector<std::string> unexpected;
  std::function<void(const std::string&)> onUnexpected;
  std::vector<FileDialogSpec> fileDialogs;
  std::vector<SpellingQuestion> spellingQuestions;
  std::string clipboard;
  // What CancelRequested answers; showing the Cancel button clears it, as a
  // new press is then needed.
  bool cancelRequested = false;
  // Called at each CancelRequested, before it answers (a test presses
  // Cancel from here at the moment it wants).
  std::function<void()> onCancelCheck;
  bool busy = false;
  bool openResult = true;  // what OpenDocument and StartProgram return
  int pumps = 0;

 private:
  void Unexpected(const std::string& what);
  struct Queued {
    Answer answer;
    std::string title;
  };
  std::deque<Queued> answers_;
  std::deque<std::optional<std::string>> inputs_;
  std::deque<std::optional<FileDialogResult>> files_;
  std::deque<std::optional<std::uint32_t>> colors_;
  std::deque<SpellingAnswer> spellings_;
};

}  // namespace tavrik
