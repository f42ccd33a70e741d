// The special text formats dialog (frmSpecialText): edits its own copy of the formats; Done writes
// the copy to the project file, Cancel drops it. Save and Delete mark the formats as the user's
// own (UserCMDS/Edited) at once, also when the dialog is then cancelled.
#pragma once

#include <vector>

#include "core/tag_tables.h"
#include "editor/table_dialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavrik {

struct AppState;

// Shows the window modally over `owner` and returns when it has closed.
void ShowSpecialTextDialog(AppState& app, QWidget* owner);

class frmSpecialText : public TableDialog {
  Q_OBJECT

 public:
  frmSpecialText(AppState& app, QWidget* owner);

 private:
  void CreateControls();
  QPlainTextEdit* AddTextArea(const char* name, int top);
  SpecialFormat Boxes() const;

  void LoadTable() override;
  int RowCount() const override;
  std::string RowName(int row) const override;
  void ShowRow(int row) override;
  int SaveBoxes() override;
  int DeleteRow(int row) override;
  void ClearBoxes() override;
  void WriteTable() override;

  // The dialog's own copy of the formats; only Done writes it.
  std::vector<SpecialFormat> copy_;
  QLineEdit* txtTagName_ = nullptr;
  QPlainTextEdit* txtStart_ = nullptr;
  QPlainTextEdit* txtEnd_ = nullptr;
  QLabel* lblHTMLPreview_ = nullptr;
};

}  // namespace tavrik
