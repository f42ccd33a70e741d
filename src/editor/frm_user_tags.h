// The custom tags dialog (frmUserTags): edits the shared HTML tag table.
// Save and Delete change app.HtmlTags at once and mark the project's tags as
// the user's own (HTMLTags/Edited); Done writes the table to the project
// file; Cancel writes no tag to the file.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavrik {

struct AppState;

// Shows the dialog modally over `owner` and returns when it has closed.
void ShowUserTagsDialog(AppState& app, QWidget* owner);

class frmUserTags : public QDialog {
  Q_OBJECT

 public:
  // `owner` is the window that opens the dialog (the main window or the
  // answer editor).
  frmUserTags(AppState& app, QWidget* owner);

 protected:
  void changeEvent(QEvent* event) override;
  void reject() override;  // Escape and closing the window: Cancel

 private:
  void CreateControls();
  QLabel* AddLabel(const char* name, const char* caption, int top);
  QLineEdit* AddTextBox(const char* name, const char* designText, int top);
  QCheckBox* AddCheckBox(const char* name, const char* caption, int top);
  QPushButton* AddButton(const char* name, const char* caption, int column);
  void FormLoad();
  void FormActivate();
  void FillList();
  // The selected list item's row, 0-based; -1 when none is selected.
  int SelectedRow() const;
  void SelectRow(int row);

  void ListClick();
  void SaveClicked();
  void DeleteClicked();
  void DoneClicked();
  void CancelClicked();

  AppState& app_;
  QWidget* mainWindow_;
  bool activated_ = false;
  QLineEdit* txtTagName_ = nullptr;
  QLineEdit* txtStart_ = nullptr;
  QLineEdit* txtEnd_ = nullptr;
  QCheckBox* chkTwoLiner_ = nullptr;
  QCheckBox* chkStripHTML_ = nullptr;
  QCheckBox* chkStripContent_ = nullptr;
  QListWidget* lstUserTags_ = nullptr;
  QPushButton* cmdDelete_ = nullptr;
  QPushButton* cmdAdd_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};

}  // namespace tavrik
