// The advanced settings dialog (frmAdvancedSettings): the answer page extension, the preferred
// editor and the project's external program buttons (project/advanced_settings.h).
//
// The extension list is filled when the dialog loads. The first time the
// dialog becomes active it shows the stored choice, the editor path and the
// external buttons with the height they need; when it becomes active again
// (after a message box, the help or an external program) it refreshes the
// buttons and the height from the project file but keeps the choice and the
// text as the user left them: only Save writes them. Save writes and closes;
// Cancel, Escape and closing the window write no setting. Both keep the
// dialog's place.
#pragma once

#include <array>

#include <QDialog>

#include "project/advanced_settings.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrik {

struct AppState;

// Shows the window modally over `owner` and returns when it has closed.
void ShowAdvancedSettingsDialog(AppState& app, QWidget* owner);

class frmAdvancedSettings : public QDialog {
  Q_OBJECT

 public:
  // `owner` is the window that opens the dialog (the main window).
  frmAdvancedSettings(AppState& app, QWidget* owner);

  void Save();
  void Cancel();

 protected:
  void changeEvent(QEvent* event) override;
  void reject() override;  // Escape and closing the window: Cancel

 private:
  void CreateControls();
  QPushButton* AddButton(const char* name, const QString& caption, int column, int top);
  void FormLoad();
  void FormActivate();
  void ShowExternals(const ExternalButtons& buttons);

  AppState& app_;
  QWidget* mainWindow_;
  bool activated_ = false;
  QComboBox* cboAnswerExtension_ = nullptr;
  QLineEdit* txtHTMLEditor_ = nullptr;
  std::array<QPushButton*, kExternalPrograms> cmdExternalProgram_{};
};

}  // namespace tavrik
