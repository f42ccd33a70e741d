// The platform layer: every message box, question, file dialog, shell call,
// clipboard use, beep, progress display and event pump goes through Host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrik {

inline constexpr const char* kProgramTitle = "Tavrik";

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
enum class Answer { OK, Cancel, Yes, No };
enum class WindowMode { Normal, Hidden, Minimized, Maximized };

// An open or save file dialog request. `filter` is pairs of description and
// pattern, all separated by "|", as in "Tavrik files (*.TQA)|*.TQA".
struct FileDialogSpec {
  bool open = true;  // false: save dialog
  std::string title;
  std::string defaultExt;
  std::string fileName;  // proposed name
  std::string filter;
  int filterIndex = 1;  // 1-based, as the filter pairs are counted
  std::string initialDir;
  bool fileMustExist = false;
  bool hideReadOnly = false;
  bool overwritePrompt = false;
};

struct FileDialogResult {
  std::string fileName;   // full path chosen
  std::string fileTitle;  // the name alone
};

// One misspelled word put to the user by the spelling dialog. Texts are
// UTF-8; `wordStart` is the byte offset of the word in `context`.
struct SpellingQuestion {
  std::string word;
  std::string context;  // the part of the line that holds the word
  std::size_t wordStart = 0;
  std::vector<std::string> suggestions;  // best first; may be empty
};

enum class SpellingAction { Change, ChangeAll, Ignore, IgnoreAll, AddToDictionary, Cancel };

// The user's choice. `replacement` is the word to put in its place for
// Change and Change All (empty: the word is removed).
struct SpellingAnswer {
  SpellingAction action = SpellingAction::Cancel;
  std::string replacement;
};

class Host {
 public:
  virtual ~Host() = default;

  // Texts may hold CR LF line breaks; a host shows them as line breaks.
  virtual void ShowMessage(const std::string& text, const std::string& title = kProgramTitle) = 0;
  // A report of an unexpected error, in one of the forms of diagnostics.h.
  // Shown as a message box; a host without a user to see it (the command
  // line) also keeps count, so that its exit status can tell.
  virtual void ShowErrorReport(const std::string& text, const std::string& title = kProgramTitle) {
    ShowMessage(text, title);
  }
  virtual Answer Ask(const std::string& text, const std::string& title, Buttons buttons) = 0;
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& initial, bool masked) = 0;
  virtual std::optional<FileDialogResult> ChooseFile(const FileDialogSpec& request) = 0;
  // The spelling dialog: Change, Change All, Ignore, Ignore All, Add to
  // dictionary or Cancel for one misspelled word. A host without a user
  // cancels.
  virtual SpellingAnswer AskSpelling(const SpellingQuestion& question) {
    (void)question;
    return {};
  }
  // The colour dialog, starting at `initial`; colours are 0xRRGGBB. Custom
  // colours are not kept from one dialog to the next.
  virtual std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) = 0;

  // Shell "Open" of a file or web address; true when a program took it.
  virtual bool OpenDocument(const std::string& pathOrUrl) = 0;
  // Splits the command line as a shell would (no shell runs) and starts the
  // program detached; true when it started.
  virtual bool StartProgram(const std::string& commandLine, WindowMode mode) = 0;
  // The user's plain text editor.
  virtual bool OpenInTextEditor(const std::string& path) = 0;

  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void Beep() = 0;

  // The progress window shared by generation and upload. Showing the Cancel
  // button clears an earlier press of it.
  virtual void ShowProgress() = 0;
  virtual void HideProgress() = 0;
  virtual void SetProgressCaption(const std::string& caption) { (void)caption; }
  virtual void SetProgress(const std::string& label) = 0;
  virtual void ShowCancelButton(bool visible) = 0;
  virtual bool CancelRequested() = 0;

  // The small window that says an upload by the command-line FTP client is
  // under way (frmUploadingFAQ), shown without blocking until closed.
  virtual void ShowUploadingWindow(const std::string& label) { (void)label; }
  virtual void CloseUploadingWindow() {}

  virtual void PumpEvents() = 0;
  virtual void SetBusy(bool busy) = 0;
};

}  // namespace tavrik
