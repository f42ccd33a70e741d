// The special text formats dialog (frmSpecialText): edits its own copy of the formats; Done writes
// the copy to the project file, Cancel drops it. Save and Delete mark the formats as the user's
// own (UserCMDS/Edited) at once, also when the dialog is then cancelled.
#pragma once

#include <vector>

#include <QDialog>

#include "core/tag_tables.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tavrik {

struct AppState;

// Shows the window modally over `owner` and returns when it has closed.
void ShowSpecialTextDialog(AppState& app, QWidget* owner);

class frmSpecialText : public QDialog {
  Q_OBJECT

 public:
  frmSpecialText(AppState& app, QWidget* owner);

 protected:
  void changeEvent(QEvent* event) override;
  void reject() override;  // Escape and closing the window: Cancel

 private:
  void CreateControls();
  void AddLabel(const char* name, const char* caption, int top);
  QPlainTextEdit* AddTextArea(const char* name, int top);
  QPushButton* AddButton(const char* name, const char* caption, int column);
  void FormLoad();
  void FormActivate();
  void FillList();
  // The selected list item's row, 0-based; -1 when none is selected.
  int SelectedRow() const;
  void SelectRow(int row);
  SpecialFormat Boxes() const;
  void ShowPreview(const SpecialFormat& format);

  void ListClick();
  void SaveClicked();
  void DeleteClicked();
  void DoneClicked();
  void CancelClicked();

  AppState& app_;
  QWidget* mainWindow_;
  // The dialog's own copy of the formats; only Done writes it.
  std::vector<SpecialFormat> copy_;
  bool activated_ = false;
  QLineEdit* txtTagName_ = nullptr;
  QPlainTextEdit* txtStart_ = nullptr;
  QPlainTextEdit* txtEnd_ = nullptr;
  QListWidget* lstUserCmds_ = nullptr;
  QLabel* lblHTMLPreview_ = nullptr;
  QPushButton* cmdDelete_ = nullptr;
  QPushButton* cmdAdd_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};

}  // namespace tavrik
