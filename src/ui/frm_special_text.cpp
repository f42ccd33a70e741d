#include "ui/frm_special_text.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/text.h"
#include "editing/special_text_edits.h"
#include "editor/box_text.h"
#include "editor/form_services.h"

namespace tavrik {

namespace {

constexpr const char* kSection = "frmSpecialText";

// The left column holds the boxes, the right one the list; the preview runs
// below both, and the buttons stand in one row under it.
constexpr int kBoxLeft = 120;
constexpr int kBoxWidth = 2175;
constexpr int kListLeft = 2400;
constexpr int kListWidth = 2235;
constexpr int kPreviewTop = 2430;
constexpr int kButtonTop = 3030;
constexpr int kButtonWidth = 1020;
constexpr int kButtonStep = 1155;

}  // namespace

void ShowSpecialTextDialog(AppState& app, QWidget* owner) {
  frmSpecialText dialog(app, owner);
  dialog.exec();
}

frmSpecialText::frmSpecialText(AppState& app, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_(app),
      mainWindow_(MainWindowOf(owner)) {
  setObjectName(kSection);
  CreateControls();
  FormLoad();
}

void frmSpecialText::AddLabel(const char* name, const char* caption, int top) {
  auto* label = new QLabel(caption, this);
  label->setObjectName(name);
  label->setGeometry(DesignRect(kBoxLeft, top, kBoxWidth, 255));
}

// The before and after texts may run over several lines.
QPlainTextEdit* frmSpecialText::AddTextArea(const char* name, int top) {
  auto* box = new QPlainTextEdit(this);
  box->setObjectName(name);
  box->setGeometry(DesignRect(kBoxLeft, top, kBoxWidth, 540));
  box->setTabChangesFocus(true);
  return box;
}

QPushButton* frmSpecialText::AddButton(const char* name, const char* caption, int column) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setGeometry(DesignRect(kBoxLeft + column * kButtonStep, kButtonTop, kButtonWidth, 375));
  button->setAutoDefault(false);
  return button;
}

void frmSpecialText::CreateControls() {
  setWindowTitle(QStringLiteral("Special Text Tags"));
  setFont(DesignFont());
  setFixedSize(TwipsToPixels(4755), TwipsToPixels(3570));

  AddLabel("lblName", "Name", 120);
  txtTagName_ = new QLineEdit(this);
  txtTagName_->setObjectName("txtTagName");
  txtTagName_->setGeometry(DesignRect(kBoxLeft, 360, kBoxWidth, 300));
  AddLabel("lblStart", "Before", 720);
  txtStart_ = AddTextArea("txtStart", 960);
  AddLabel("lblEnd", "After", 1560);
  txtEnd_ = AddTextArea("txtEnd", 1800);

  lstUserCmds_ = new QListWidget(this);
  lstUserCmds_->setObjectName("lstUserCmds");
  lstUserCmds_->setGeometry(DesignRect(kListLeft, 120, kListWidth, 2220));
  lstUserCmds_->setSelectionMode(QAbstractItemView::SingleSelection);

  // The texts are HTML; the preview shows them as they are written.
  lblHTMLPreview_ = new QLabel(this);
  lblHTMLPreview_->setObjectName("lblHTMLPreview");
  lblHTMLPreview_->setGeometry(DesignRect(kBoxLeft, kPreviewTop, 4515, 510));
  lblHTMLPreview_->setTextFormat(Qt::PlainText);
  lblHTMLPreview_->setWordWrap(true);
  lblHTMLPreview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  cmdDelete_ = AddButton("cmdDelete", "Delete", 0);
  cmdAdd_ = AddButton("cmdAdd", "&Save", 1);
  cmdCancel_ = AddButton("cmdCancel", "&Cancel", 2);
  cmdOK_ = AddButton("cmdOK", "&Done", 3);

  // A choice by mouse or keys selects an item; the focus alone does not.
  connect(lstUserCmds_, &QListWidget::itemSelectionChanged, this, &frmSpecialText::ListClick);
  connect(cmdDelete_, &QPushButton::clicked, this, &frmSpecialText::DeleteClicked);
  connect(cmdAdd_, &QPushButton::clicked, this, &frmSpecialText::SaveClicked);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmSpecialText::CancelClicked);
  connect(cmdOK_, &QPushButton::clicked, this, &frmSpecialText::DoneClicked);
}

void frmSpecialText::FormLoad() {
  GetFormPosition(app_, *this, kSection, WindowSizing::Fixed, mainWindow_);
  // Set before the dialog shows: changing the flag of a shown window hides
  // it, which would end the modal run.
  ApplyTopmost(app_, *this);
  lblHTMLPreview_->setText(QString::fromUtf8(kSpecialPreviewPrompt));
  cmdDelete_->setEnabled(false);
}

void frmSpecialText::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void frmSpecialText::FormActivate() {
  RunReported(app_, "frmSpecialText:Form_Activate", [&] {
    ApplyTopmost(app_, *this);
    // The copy is read when the dialog comes up. Coming back from a message
    // box or another program must not read it again: that would drop the
    // changes made since, which only Done writes.
    if (activated_) return;
    activated_ = true;
    cmdDelete_->setEnabled(false);
    copy_ = LoadSpecialFormatCopy(app_);
    FillList();
  });
}

void frmSpecialText::FillList() {
  const QSignalBlocker quiet(lstUserCmds_);
  lstUserCmds_->clear();
  for (const SpecialFormat& format : copy_) lstUserCmds_->addItem(ToQt(format.Name));
}

int frmSpecialText::SelectedRow() const {
  const QList<QListWidgetItem*> selected = lstUserCmds_->selectedItems();
  return selected.isEmpty() ? -1 : lstUserCmds_->row(selected.first());
}

void frmSpecialText::SelectRow(int row) {
  {
    const QSignalBlocker quiet(lstUserCmds_);
    lstUserCmds_->clearSelection();
    lstUserCmds_->setCurrentRow(row);
  }
  // Selecting in code is a choice as well: the boxes show the row.
  ListClick();
}

SpecialFormat frmSpecialText::Boxes() const {
  return {FromQt(txtTagName_->text()), BoxText(txtStart_), BoxText(txtEnd_)};
}

void frmSpecialText::ShowPreview(const SpecialFormat& format) {
  lblHTMLPreview_->setText(ToQt(ReplaceEach(SpecialFormatPreview(format), kCrLf, "\n", true)));
}

void frmSpecialText::ListClick() {
  RunReported(app_, "frmSpecialText:lstUsercmds_Click", [&] {
    const int row = SelectedRow();
    // Deselecting an item (Ctrl+click) leaves nothing to delete.
    cmdDelete_->setEnabled(row >= 0);
    if (row < 0 || row >= static_cast<int>(copy_.size())) return;
    const SpecialFormat& format = copy_[static_cast<std::size_t>(row)];
    txtTagName_->setText(ToQt(format.Name));
    SetBoxText(txtStart_, format.Before);
    SetBoxText(txtEnd_, format.After);
    ShowPreview(format);
  });
}

void frmSpecialText::SaveClicked() {
  RunReported(app_, "frmSpecialText:cmdAdd_Click", [&] {
    const SpecialFormat boxes = Boxes();
    const SpecialSave saved = SaveSpecialFormat(app_, copy_, boxes, SelectedRow());
    if (saved.Outcome == SpecialSaveOutcome::Added) {
      lstUserCmds_->addItem(ToQt(boxes.Name));
    } else if (saved.Outcome == SpecialSaveOutcome::Replaced) {
      lstUserCmds_->item(saved.Row)->setText(ToQt(boxes.Name));
    } else {
      return;
    }
    // The chosen row shows in the boxes and the preview.
    SelectRow(saved.Row);
  });
}

void frmSpecialText::DeleteClicked() {
  RunReported(app_, "frmSpecialText:cmdDelete_Click", [&] {
    const int row = SelectedRow();
    if (row < 0) return;
    const int next = DeleteSpecialFormat(app_, copy_, row);
    {
      const QSignalBlocker quiet(lstUserCmds_);
      delete lstUserCmds_->takeItem(row);
    }
    if (next >= 0) {
      SelectRow(next);
    } else {
      // The boxes still hold the format just deleted; Done saves the boxes
      // first and would bring it back.
      cmdDelete_->setEnabled(false);
      txtTagName_->clear();
      txtStart_->clear();
      txtEnd_->clear();
      lblHTMLPreview_->setText(QString::fromUtf8(kSpecialPreviewPrompt));
    }
  });
}

void frmSpecialText::DoneClicked() {
  // Done saves what the boxes hold first; its messages do not stop Done.
  SaveClicked();
  RunReported(app_, "frmSpecialText:cmdOK_Click", [&] {
    SetFormPosition(app_, *this, kSection);
    hide();
    WriteSpecialFormatCopy(app_, copy_);
    accept();
  });
}

void frmSpecialText::CancelClicked() {
  SetFormPosition(app_, *this, kSection);
  QDialog::reject();
}

void frmSpecialText::reject() { CancelClicked(); }

}  // namespace tavrik
