// A Host for the command line: every message box goes to standard error as
// its title, ": ", its text (CR LF printed as a line feed) and a line feed.
// Questions are answered from a table by title, else No (or Cancel), and
// printed with the answer taken, as in "Title: text [No]". Error reports are
// counted, so that the program's exit status can tell that one was shown.
#pragma once

#include <iosfwd>
#include <map>
#include <string>

#include "core/host.h"

namespace tavrik {

class ConsoleHost : public Host {
 public:
  ConsoleHost(std::ostream& out, std::ostream& err);

  // The answer given to questions with this title.
  void SetAnswer(const std::string& title, Answer answer) { answers_[title] = answer; }
  // Progress labels go to standard error too (off: they are not shown).
  void ShowProgressLines(bool on) { progressLines_ = on; }

  void ShowMessage(const std::string& text, const std::string& title) override;
  void ShowErrorReport(const std::string& text, const std::string& title) override;
  Answer Ask(const std::string& text, const std::string& title, Buttons buttons) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& initial, bool masked) override;
  std::optional<FileDialogResult> ChooseFile(const FileDialogSpec& request) override;
  std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override;
  // Printed as "Spelling: word [Cancel]": the check ends, keeping the text.
  SpellingAnswer AskSpelling(const SpellingQuestion& question) override;
  // Hands the file or address to xdg-open.
  bool OpenDocument(const std::string& pathOrUrl) override;
  bool StartProgram(const std::string& commandLine, WindowMode mode) override;
  // Prints the file to standard output: on a console, that is showing it.
  bool OpenInTextEditor(const std::string& path) override;
  void SetClipboardText(const std::string& text) override;
  void Beep() override {}
  void ShowProgress() override {}
  void HideProgress() override {}
  // Printed as lines of their own when ShowProgressLines is on.
  void SetProgress(const std::string& label) override;
  void ShowCancelButton(bool) override {}
  bool CancelRequested() override { return false; }
  void PumpEvents() override {}
  void SetBusy(bool) override {}

  // How many message boxes were shown (questions and error reports included).
  int boxes() const { return boxes_; }
  // How many of them were error reports.
  int errorReports() const { return errorReports_; }

 private:
  void Print(const std::string& title, const std::string& text);
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Answer> answers_;
  bool progressLines_ = false;
  int boxes_ = 0;
  int errorReports_ = 0;
};

}  // namespace tavrik
