#include "editor/table_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/diagnostics.h"
#include "editor/form_services.h"

namespace tavrik {

namespace {

constexpr int kButtonTop = 3000;
constexpr int kButtonWidth = 1020;
constexpr int kButtonStep = 1140;

}  // namespace

TableDialog::TableDialog(AppState& app, QWidget* owner, const char* form, const char* listProcedure)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_(app),
      mainWindow_(MainWindowOf(owner)),
      form_(form),
      listProcedure_(listProcedure) {
  setObjectName(form);
  setFont(DesignFont());
}

std::string TableDialog::Procedure(const char* name) const { return form_ + ":" + name; }

QLabel* TableDialog::AddLabel(const char* name, const char* caption, int top) {
  auto* label = new QLabel(caption, this);
  label->setObjectName(name);
  label->setGeometry(DesignRect(kBoxLeft, top, kBoxWidth, 255));
  return label;
}

void TableDialog::CreateList(const char* name, const QRect& place) {
  list_ = new QListWidget(this);
  list_->setObjectName(name);
  list_->setGeometry(place);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A choice by mouse or keys selects an item; the focus alone does not.
  connect(list_, &QListWidget::itemSelectionChanged, this, &TableDialog::ListClick);
}

QPushButton* TableDialog::AddButton(const char* name, const char* caption, int column) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setGeometry(DesignRect(kBoxLeft + column * kButtonStep, kButtonTop, kButtonWidth, 375));
  button->setAutoDefault(false);
  return button;
}

void TableDialog::CreateButtons() {
  cmdDelete_ = AddButton("cmdDelete", "Delete", 0);
  cmdAdd_ = AddButton("cmdAdd", "&Save", 1);
  cmdCancel_ = AddButton("cmdCancel", "&Cancel", 2);
  cmdOK_ = AddButton("cmdOK", "&Done", 3);
  cmdDelete_->setEnabled(false);
  connect(cmdDelete_, &QPushButton::clicked, this, &TableDialog::DeleteClicked);
  connect(cmdAdd_, &QPushButton::clicked, this, &TableDialog::SaveClicked);
  connect(cmdCancel_, &QPushButton::clicked, this, &TableDialog::CancelClicked);
  connect(cmdOK_, &QPushButton::clicked, this, &TableDialog::DoneClicked);
}

void TableDialog::FormLoad() {
  GetFormPosition(app_, *this, QString::fromStdString(form_), WindowSizing::Fixed, mainWindow_);
  // Set before the dialog shows: changing the flag of a shown window hides
  // it, which would end the modal run.
  ApplyTopmost(app_, *this);
}

void TableDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TableDialog::FormActivate() {
  RunReported(app_, Procedure("Form_Activate"), [&] {
    ApplyTopmost(app_, *this);
    // The table is read when the dialog comes up. Coming back from a
    // message box or another program must not read it again: that would
    // drop the changes made since, which only Done writes.
    if (activated_) return;
    activated_ = true;
    cmdDelete_->setEnabled(false);
    LoadTable();
    FillList();
  });
}

void TableDialog::FillList() {
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (int i = 0; i < RowCount(); ++i) list_->addItem(ToQt(RowName(i)));
}

int TableDialog::SelectedRow() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? -1 : list_->row(selected.first());
}

void TableDialog::SelectRow(int row) {
  {
    const QSignalBlocker quiet(list_);
    list_->clearSelection();
    list_->setCurrentRow(row);
  }
  // Selecting in code is a choice as well: the boxes show the row.
  ListClick();
}

void TableDialog::ListClick() {
  RunReported(app_, Procedure(listProcedure_.c_str()), [&] {
    const int row = SelectedRow();
    // Deselecting the item (Ctrl+click) leaves nothing to delete.
    cmdDelete_->setEnabled(row >= 0);
    if (row >= 0 && row < RowCount()) ShowRow(row);
  });
}

void TableDialog::SaveClicked() {
  RunReported(app_, Procedure("cmdAdd_Click"), [&] {
    const int row = SaveBoxes();
    if (row < 0) return;
    if (row < list_->count()) {
      list_->item(row)->setText(ToQt(RowName(row)));
    } else {
      list_->addItem(ToQt(RowName(row)));
    }
    SelectRow(row);
  });
}

void TableDialog::DeleteClicked() {
  RunReported(app_, Procedure("cmdDelete_Click"), [&] {
    const int row = SelectedRow();
    if (row < 0) return;
    const int next = DeleteRow(row);
    {
      const QSignalBlocker quiet(list_);
      delete list_->takeItem(row);
    }
    if (next >= 0) {
      SelectRow(next);
    } else {
      cmdDelete_->setEnabled(false);
      // The boxes still hold the row just deleted; Done saves the boxes
      // first and would bring it back.
      ClearBoxes();
    }
  });
}

void TableDialog::DoneClicked() {
  // Done saves what the boxes hold first; its messages do not stop Done.
  SaveClicked();
  RunReported(app_, Procedure("cmdOK_Click"), [&] {
    SetFormPosition(app_, *this, QString::fromStdString(form_));
    hide();
    WriteTable();
    accept();
  });
}

void TableDialog::CancelClicked() {
  SetFormPosition(app_, *this, QString::fromStdString(form_));
  QDialog::reject();
}

void TableDialog::reject() { CancelClicked(); }

}  // namespace tavrik
