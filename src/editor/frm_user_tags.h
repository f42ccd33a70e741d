// The custom tags dialog (frmUserTags): edits the shared HTML tag table.
// Save and Delete change app.HtmlTags at once and mark the project's tags as
// the user's own (HTMLTags/Edited); Done writes the table to the project
// file; Cancel writes no tag to the file.
#pragma once

#include "editor/table_dialog.h"

class QCheckBox;
class QLineEdit;

namespace tavrik {

struct AppState;

// Shows the dialog modally over `owner` and returns when it has closed.
void ShowUserTagsDialog(AppState& app, QWidget* owner);

class frmUserTags : public TableDialog {
  Q_OBJECT

 public:
  // `owner` is the window that opens the dialog (the main window or the
  // answer editor).
  frmUserTags(AppState& app, QWidget* owner);

 private:
  void CreateControls();
  QLineEdit* AddTextBox(const char* name, const char* designText, int top);
  QCheckBox* AddCheckBox(const char* name, const char* caption, int top);

  void LoadTable() override;
  int RowCount() const override;
  std::string RowName(int row) const override;
  void ShowRow(int row) override;
  int SaveBoxes() override;
  int DeleteRow(int row) override;
  void ClearBoxes() override;
  void WriteTable() override;

  QLineEdit* txtTagName_ = nullptr;
  QLineEdit* txtStart_ = nullptr;
  QLineEdit* txtEnd_ = nullptr;
  QCheckBox* chkTwoLiner_ = nullptr;
  QCheckBox* chkStripHTML_ = nullptr;
  QCheckBox* chkStripContent_ = nullptr;
};

}  // namespace tavrik
