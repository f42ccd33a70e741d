// What the custom tags and the special text formats dialogs share: a fixed
// dialog over a table of named rows, with boxes for one row, a list of the
// names and the buttons Delete, Save, Cancel and Done in one row below.
// The table is read when the dialog first becomes active; choosing a list
// item shows its row in the boxes; Save stores the boxes; Delete removes the
// chosen row and chooses the next; Done saves the boxes (going on after
// their messages) and writes the table; Cancel (also Escape) writes nothing.
// The dialog's place is restored when it opens and stored when it closes.
#pragma once

#include <string>

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QRect;

namespace tavrik {

struct AppState;

class TableDialog : public QDialog {
  Q_OBJECT

 protected:
  // `form` names the dialog: its section in the project file and the start
  // of its procedure names ("frmX:cmdAdd_Click"); `listProcedure` is the
  // list's procedure ("lstX_Click").
  TableDialog(AppState& app, QWidget* owner, const char* form, const char* listProcedure);

  // The table's part. Rows are 0-based.
  virtual void LoadTable() = 0;  // reads the table from the project file
  virtual int RowCount() const = 0;
  virtual std::string RowName(int row) const = 0;
  virtual void ShowRow(int row) = 0;  // fills the boxes from the row
  // Saves the boxes; returns the row that took them (the new last row when
  // one was added), or -1 when nothing was saved.
  virtual int SaveBoxes() = 0;
  // Removes the row; returns the row to choose next, or -1 when none is
  // left.
  virtual int DeleteRow(int row) = 0;
  // The boxes once the last row is gone: nothing there for Done to save.
  virtual void ClearBoxes() = 0;
  virtual void WriteTable() = 0;

  // Places and controls, in twips: a label or box in the left column, the
  // list (created after the boxes, so the focus passes them first), and the
  // button row.
  static constexpr int kBoxLeft = 120;
  static constexpr int kBoxWidth = 2175;
  static constexpr int kListLeft = 2400;
  QLabel* AddLabel(const char* name, const char* caption, int top);
  void CreateList(const char* name, const QRect& place);
  void CreateButtons();
  // Restores the dialog's place; called once the controls stand.
  void FormLoad();
  // The selected list item's row; -1 when none is selected.
  int SelectedRow() const;

  void changeEvent(QEvent* event) override;
  void reject() override;  // Escape and closing the window: Cancel

  AppState& app_;
  QListWidget* list_ = nullptr;

 private:
  QPushButton* AddButton(const char* name, const char* caption, int column);
  std::string Procedure(const char* name) const;
  void FormActivate();
  void FillList();
  void SelectRow(int row);

  void ListClick();
  void SaveClicked();
  void DeleteClicked();
  void DoneClicked();
  void CancelClicked();

  QWidget* mainWindow_;
  std::string form_;
  std::string listProcedure_;
  bool activated_ = false;
  QPushButton* cmdDelete_ = nullptr;
  QPushButton* cmdAdd_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};

}  // namespace tavrik
