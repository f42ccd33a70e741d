// frmReplace, the dialog that asks what to replace and with what. The main
// window's Ctrl+R and the answer editor both use it.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrik {

struct AppState;

class frmReplace : public QDialog {
  Q_OBJECT

 public:
  frmReplace(AppState& app, QWidget* owner);

  void Replace();
  void Cancel();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  AppState& app_;
  QLabel* lblFindWhat_;
  QLineEdit* txtFindWhat_;
  QLabel* lblReplaceWith_;
  QLineEdit* txtReplaceWith_;
  QCheckBox* chkMatchCase_;
  QPushButton* cmdReplace_;
  QPushButton* cmdCancel_;
};

// Shows frmReplace modally. Afterwards app.FindText, app.ReplaceText and
// app.MatchCase hold the user's choice; an empty FindText means there is
// nothing to replace.
void ShowReplaceDialog(AppState& app, QWidget* owner);

}  // namespace tavrik
