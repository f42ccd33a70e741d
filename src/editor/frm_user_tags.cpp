#include "editor/frm_user_tags.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/tag_tables.h"
#include "editing/user_tag_edits.h"
#include "editor/form_services.h"

namespace tavrik {

namespace {

constexpr const char* kSection = "frmUserTags";

// The left column holds the boxes, the right one the list; the buttons
// stand in one row below both.
constexpr int kBoxLeft = 120;
constexpr int kBoxWidth = 2175;
constexpr int kListLeft = 2400;
constexpr int kListWidth = 2160;
constexpr int kButtonTop = 3000;
constexpr int kButtonWidth = 1020;
constexpr int kButtonStep = 1140;

}  // namespace

void ShowUserTagsDialog(AppState& app, QWidget* owner) {
  frmUserTags dialog(app, owner);
  dialog.exec();
}

frmUserTags::frmUserTags(AppState& app, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_(app),
      mainWindow_(MainWindowOf(owner)) {
  setObjectName(kSection);
  CreateControls();
  FormLoad();
}

QLabel* frmUserTags::AddLabel(const char* name, const char* caption, int top) {
  auto* label = new QLabel(caption, this);
  label->setObjectName(name);
  label->setGeometry(DesignRect(kBoxLeft, top, kBoxWidth, 255));
  return label;
}

QLineEdit* frmUserTags::AddTextBox(const char* name, const char* designText, int top) {
  auto* box = new QLineEdit(designText, this);
  box->setObjectName(name);
  box->setGeometry(DesignRect(kBoxLeft, top, kBoxWidth, 300));
  return box;
}

QCheckBox* frmUserTags::AddCheckBox(const char* name, const char* caption, int top) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(name);
  box->setGeometry(DesignRect(kBoxLeft, top, kBoxWidth, 255));
  return box;
}

QPushButton* frmUserTags::AddButton(const char* name, const char* caption, int column) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setGeometry(DesignRect(kBoxLeft + column * kButtonStep, kButtonTop, kButtonWidth, 375));
  button->setAutoDefault(false);
  return button;
}

void frmUserTags::CreateControls() {
  setWindowTitle(QStringLiteral("Custom tags"));
  setFont(DesignFont());
  setFixedSize(TwipsToPixels(4680), TwipsToPixels(3525));

  AddLabel("lblTagName", "Tag name", 120);
  txtTagName_ = AddTextBox("txtTagName", kDesignTagName, 360);
  AddLabel("lblStart", "Begin tag", 720);
  txtStart_ = AddTextBox("txtStart", kDesignBeginTag, 960);
  AddLabel("lblEnd", "End tag", 1320);
  txtEnd_ = AddTextBox("txtEnd", kDesignEndTag, 1560);
  chkTwoLiner_ = AddCheckBox("chkTwoLiner", "&Two-line tag", 1980);
  chkStripHTML_ = AddCheckBox("chkStripHTML", "&Strip from clipboard", 2280);
  chkStripContent_ = AddCheckBox("chkStripContent", "Strip content also", 2580);

  QLabel* lblUserTags = AddLabel("lblUserTags", "Your custom tags", 120);
  lblUserTags->setGeometry(DesignRect(kListLeft, 120, kListWidth, 255));
  lstUserTags_ = new QListWidget(this);
  lstUserTags_->setObjectName("lstUserTags");
  lstUserTags_->setGeometry(DesignRect(kListLeft, 360, kListWidth, 2475));
  lstUserTags_->setSelectionMode(QAbstractItemView::SingleSelection);
  lblUserTags->setBuddy(lstUserTags_);

  cmdDelete_ = AddButton("cmdDelete", "Delete", 0);
  cmdAdd_ = AddButton("cmdAdd", "&Save", 1);
  cmdCancel_ = AddButton("cmdCancel", "&Cancel", 2);
  cmdOK_ = AddButton("cmdOK", "&Done", 3);

  // A choice by mouse or keys selects an item; the focus alone does not.
  connect(lstUserTags_, &QListWidget::itemSelectionChanged, this, &frmUserTags::ListClick);
  connect(cmdDelete_, &QPushButton::clicked, this, &frmUserTags::DeleteClicked);
  connect(cmdAdd_, &QPushButton::clicked, this, &frmUserTags::SaveClicked);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmUserTags::CancelClicked);
  connect(cmdOK_, &QPushButton::clicked, this, &frmUserTags::DoneClicked);
}

void frmUserTags::FormLoad() {
  GetFormPosition(app_, *this, kSection, WindowSizing::Fixed, mainWindow_);
  // Set before the dialog shows: changing the flag of a shown window hides
  // it, which would end the modal run.
  ApplyTopmost(app_, *this);
}

void frmUserTags::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void frmUserTags::FormActivate() {
  RunReported(app_, "frmUserTags:Form_Activate", [&] {
    ApplyTopmost(app_, *this);
    // The table is read when the dialog comes up. Coming back from a
    // message box or another program must not read it again: that would
    // drop the changes made since, which only Done writes.
    if (activated_) return;
    activated_ = true;
    cmdDelete_->setEnabled(false);
    LoadHTMLTags(app_);
    FillList();
  });
}

void frmUserTags::FillList() {
  const QSignalBlocker quiet(lstUserTags_);
  lstUserTags_->clear();
  const HtmlTagTable& table = app_.HtmlTags;
  for (int i = 0; i < table.Count; ++i) {
    lstUserTags_->addItem(ToQt(table.Rows[static_cast<std::size_t>(i)].Name));
  }
}

int frmUserTags::SelectedRow() const {
  const QList<QListWidgetItem*> selected = lstUserTags_->selectedItems();
  return selected.isEmpty() ? -1 : lstUserTags_->row(selected.first());
}

void frmUserTags::SelectRow(int row) {
  {
    const QSignalBlocker quiet(lstUserTags_);
    lstUserTags_->clearSelection();
    lstUserTags_->setCurrentRow(row);
  }
  // Selecting in code is a choice as well: the boxes show the row.
  ListClick();
}

void frmUserTags::ListClick() {
  RunReported(app_, "frmUserTags:lstUserTags_Click", [&] {
    const int row = SelectedRow();
    if (row < 0 || row >= app_.HtmlTags.Count) return;
    const HtmlTag& tag = app_.HtmlTags.Rows[static_cast<std::size_t>(row)];
    cmdDelete_->setEnabled(true);
    txtTagName_->setText(ToQt(tag.Name));
    txtStart_->setText(ToQt(tag.BeginTag));
    txtEnd_->setText(ToQt(tag.EndTag));
    chkTwoLiner_->setChecked(!tag.LineBreak.empty());
    chkStripHTML_->setChecked(tag.Strip == "1");
    chkStripContent_->setChecked(tag.StripContent == "1");
  });
}

void frmUserTags::SaveClicked() {
  RunReported(app_, "frmUserTags:cmdAdd_Click", [&] {
    const HtmlTag tag = TagFromControls(FromQt(txtTagName_->text()), FromQt(txtStart_->text()),
                                        chkTwoLiner_->isChecked(), FromQt(txtEnd_->text()),
                                        chkStripHTML_->isChecked(), chkStripContent_->isChecked());
    const TagSave saved = SaveUserTag(app_, tag, SelectedRow());
    if (saved.Outcome == TagSaveOutcome::Added) {
      lstUserTags_->addItem(ToQt(tag.Name));
    } else if (saved.Outcome == TagSaveOutcome::Replaced) {
      lstUserTags_->item(saved.Row)->setText(ToQt(tag.Name));
    } else {
      return;
    }
    MarkTagsEdited(app_);
    SelectRow(saved.Row);
  });
}

void frmUserTags::DeleteClicked() {
  RunReported(app_, "frmUserTags:cmdDelete_Click", [&] {
    const int row = SelectedRow();
    if (row < 0) return;
    const int next = DeleteUserTag(app_, row);
    MarkTagsEdited(app_);
    {
      const QSignalBlocker quiet(lstUserTags_);
      delete lstUserTags_->takeItem(row);
    }
    if (next >= 0) {
      SelectRow(next);
    } else {
      cmdDelete_->setEnabled(false);
    }
  });
}

void frmUserTags::DoneClicked() {
  // Done saves what the boxes hold first; its messages do not stop Done.
  SaveClicked();
  RunReported(app_, "frmUserTags:cmdOK_Click", [&] {
    SetFormPosition(app_, *this, kSection);
    hide();
    WriteHTMLTags(app_);
    accept();
  });
}

void frmUserTags::CancelClicked() {
  SetFormPosition(app_, *this, kSection);
  QDialog::reject();
}

void frmUserTags::reject() { CancelClicked(); }

}  // namespace tavrik
