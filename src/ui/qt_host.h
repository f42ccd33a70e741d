// The Host of the windowed program: message boxes, input boxes, file and
// colour dialogs, the progress window and the desktop's shell services on
// real widgets.
#pragma once

#include <QPointer>

#include "core/host.h"
#include "ui/creating_html_window.h"
#include "ui/uploading_window.h"

class QWidget;

namespace tavrik {

class QtHost : public Host {
 public:
  QtHost();
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  // The window that owns boxes and dialogs when no modal window is open
  // (the main window).
  void SetOwner(QWidget* owner) { owner_ = owner; }
  QWidget* Owner() const;

  void ShowMessage(const std::string& text, const std::string& title = kProgramTitle) override;
  Answer Ask(const std::string& text, const std::string& title, Buttons buttons) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& initial, bool masked) override;
  std::optional<FileDialogResult> ChooseFile(const FileDialogSpec& request) override;
  std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override;
  // frmSpelling, modal over the owner.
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
  void PumpEvents() override;
  void SetBusy(bool busy) override;
  void ShowUploadingWindow(const std::string& label) override;
  void CloseUploadingWindow() override;

  // The progress window while it is shown, else nullptr.
  frmCreatingHTML* ProgressWindow() const { return progress_; }
  // frmUploadingFAQ while it is shown, else nullptr.
  frmUploadingFAQ* UploadingWindow() const { return uploading_; }

 private:
  QPointer<QWidget> owner_;
  QPointer<frmCreatingHTML> progress_;
  QPointer<frmUploadingFAQ> uploading_;
  bool busy_ = false;
};

// Message texts use CR LF (or a lone CR or LF) for line breaks; widgets
// want "\n".
QString BoxText(const std::string& text);

}  // namespace tavrik
