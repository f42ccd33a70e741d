// frmNewCommand, the dialog that adds or edits a heading or a command entry.
#pragma once

#include <QDialog>

#include "content/command_entry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrik {

struct AppState;

class frmNewCommand : public QDialog {
  Q_OBJECT

 public:
  // Loads for app.EditMode and the main window's selected entry; `owner` is
  // the main window.
  frmNewCommand(AppState& app, QWidget* owner);

  void Save();
  void Cancel();

 protected:
  void changeEvent(QEvent* event) override;
  void reject() override;

 private:
  void FormLoad();

  AppState& app_;
  QWidget* owner_;
  CommandDialogSetup setup_;
  QLabel* lblCommand_;
  QComboBox* cboCommand_;
  QLabel* lblDescription_;
  QLineEdit* txtQuestion_;
  QPushButton* cmdCancel_;
  QPushButton* cmdOK_;
};

}  // namespace tavrik
