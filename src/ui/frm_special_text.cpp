/*
 * Edits named pairs of texts, one for before and one for after, in boxes beside a list, with a
 * preview below. LoadTable fills copy_, the row methods read or change it by index, and WriteTable
 * passes it on to be stored. What is typed in the boxes reaches copy_ only through SaveBoxes.
 */
#include "ui/frm_special_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/text.h"
#include "editing/special_text_edits.h"
#include "editor/box_text.h"
#include "editor/form_services.h"

namespace tavrik {

namespace {

// The preview runs below the boxes and the list.
constexpr int kPreviewTop = 2430;

// Stored texts can break lines with CR LF, while the label needs a bare line feed: "a", CR LF, "b"
// then shows as two lines.
QString PreviewOf(const SpecialFormat& format) {
  return ToQt(ReplaceEach(SpecialFormatPreview(format), kCrLf, "\n", true));
}

}  // namespace

void ShowSpecialTextDialog(AppState& app, QWidget* owner) {
  frmSpecialText dialog(app, owner);
  dialog.exec();
}

frmSpecialText::frmSpecialText(AppState& app, QWidget* owner)
    : TableDialog(app, owner, "frmSpecialText", "lstUsercmds_Click") {
  // ShowRow and ClearBoxes write through the control pointers, which are null until CreateControls
  // has run, so loading comes second.
  CreateControls();
  FormLoad();
  lblHTMLPreview_->setText(QString::fromUtf8(kSpecialPreviewPrompt));
}

// The before and after texts may run over several lines.
QPlainTextEdit* frmSpecialText::AddTextArea(const char* name, int top) {
  auto* box = new QPlainTextEdit(this);
  box->setObjectName(name);
  // In twips, the Before box ends at 960 + 540 = 1500, above the next label at 1560, and the After
  // box at 2340, above the preview at 2430. A taller box needs those tops moved too.
  box->setGeometry(DesignRect(kBoxLeft, top, kBoxWidth, 540));
  box->setTabChangesFocus(true);
  return box;
}

void frmSpecialText::CreateControls() {
  setWindowTitle(QStringLiteral("Special Text Tags"));
  setFixedSize(TwipsToPixels(4755), TwipsToPixels(3570));

  AddLabel("lblName", "Name", 120);
  txtTagName_ = new QLineEdit(this);
  txtTagName_->setObjectName("txtTagName");
  txtTagName_->setGeometry(DesignRect(kBoxLeft, 360, kBoxWidth, 300));
  AddLabel("lblStart", "Before", 720);
  txtStart_ = AddTextArea("txtStart", 960);
  AddLabel("lblEnd", "After", 1560);
  txtEnd_ = AddTextArea("txtEnd", 1800);
  CreateList("lstUserCmds", DesignRect(kListLeft, 120, 2235, 2220));

  // The texts are HTML; the preview shows them as they are written.
  lblHTMLPreview_ = new QLabel(this);
  lblHTMLPreview_->setObjectName("lblHTMLPreview");
  lblHTMLPreview_->setGeometry(DesignRect(kBoxLeft, kPreviewTop, 4515, 510));
  lblHTMLPreview_->setTextFormat(Qt::PlainText);
  lblHTMLPreview_->setWordWrap(true);
  lblHTMLPreview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  CreateButtons();
}

SpecialFormat frmSpecialText::Boxes() const {
  return {FromQt(txtTagName_->text()), BoxText(txtStart_), BoxText(txtEnd_)};
}

void frmSpecialText::LoadTable() { copy_ = LoadSpecialFormatCopy(app_); }

int frmSpecialText::RowCount() const { return static_cast<int>(copy_.size()); }

std::string frmSpecialText::RowName(int row) const {
  // The row must lie from 0 to RowCount() - 1; a -1 would turn into a huge index.
  return copy_[static_cast<std::size_t>(row)].Name;
}

void frmSpecialText::ShowRow(int row) {
  const SpecialFormat& format = copy_[static_cast<std::size_t>(row)];
  txtTagName_->setText(ToQt(format.Name));
  SetBoxText(txtStart_, format.Before);
  SetBoxText(txtEnd_, format.After);
  // The preview is made from the stored row, not from the boxes, so it does not follow the typing.
  lblHTMLPreview_->setText(PreviewOf(format));
}

// A saved row is chosen afterwards, which shows it in the boxes and the
// preview.
int frmSpecialText::SaveBoxes() {
  return SaveSpecialFormat(app_, copy_, Boxes(), SelectedRow()).Row;
}

int frmSpecialText::DeleteRow(int row) { return DeleteSpecialFormat(app_, copy_, row); }

void frmSpecialText::ClearBoxes() {
  txtTagName_->clear();
  txtStart_->clear();
  txtEnd_->clear();
  lblHTMLPreview_->setText(QString::fromUtf8(kSpecialPreviewPrompt));
}

void frmSpecialText::WriteTable() { WriteSpecialFormatCopy(app_, copy_); }

}  // namespace tavrik
