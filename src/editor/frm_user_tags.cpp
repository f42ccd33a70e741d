/*
 * Edits the rows of app.HtmlTags through text and check boxes beside a list. TableDialog supplies
 * the list and the selection, and the overrides here supply what is particular to tags: how a row
 * is named, shown, saved, deleted and cleared. Saving and deleting change the shared table in
 * memory first; WriteTable is the separate step that hands it to WriteHTMLTags.
 */
#include "editor/frm_user_tags.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/app_state.h"
#include "core/tag_tables.h"
#include "editing/user_tag_edits.h"
#include "editor/form_services.h"

namespace tavrik {

namespace {

constexpr int kListWidth = 2160;

}  // namespace

void ShowUserTagsDialog(AppState& app, QWidget* owner) {
  frmUserTags dialog(app, owner);
  dialog.exec();
}

frmUserTags::frmUserTags(AppState& app, QWidget* owner)
    : TableDialog(app, owner, "frmUserTags", "lstUserTags_Click") {
  // The overrides use the box pointers, which are null until CreateControls has run, so it must
  // come before anything that may call them. A base constructor could not reach this class's
  // overrides, so the loading starts here.
  CreateControls();
  FormLoad();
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

void frmUserTags::CreateControls() {
  setWindowTitle(QStringLiteral("Custom tags"));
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
  // AddLabel takes only a top, so the label is moved to the list's column afterwards.
  lblUserTags->setGeometry(DesignRect(kListLeft, 120, kListWidth, 255));
  // The list ends at 360 + 2475 = 2835, level with the last check box at 2580 + 255.
  CreateList("lstUserTags", DesignRect(kListLeft, 360, kListWidth, 2475));
  lblUserTags->setBuddy(list_);
  CreateButtons();
}

void frmUserTags::LoadTable() { LoadHTMLTags(app_); }

int frmUserTags::RowCount() const { return app_.HtmlTags.Count; }

std::string frmUserTags::RowName(int row) const {
  // Needs 0 <= row < RowCount(); the cast would turn a negative row into a huge index.
  return app_.HtmlTags.Rows[static_cast<std::size_t>(row)].Name;
}

void frmUserTags::ShowRow(int row) {
  const HtmlTag& tag = app_.HtmlTags.Rows[static_cast<std::size_t>(row)];
  txtTagName_->setText(ToQt(tag.Name));
  txtStart_->setText(ToQt(tag.BeginTag));
  txtEnd_->setText(ToQt(tag.EndTag));
  // The table keeps a line break text, not a flag, so any non-empty one ticks the box. The strip
  // fields tick theirs only when exactly "1".
  chkTwoLiner_->setChecked(!tag.LineBreak.empty());
  chkStripHTML_->setChecked(tag.Strip == "1");
  chkStripContent_->setChecked(tag.StripContent == "1");
}

int frmUserTags::SaveBoxes() {
  const HtmlTag tag = TagFromControls(FromQt(txtTagName_->text()), FromQt(txtStart_->text()),
                                      chkTwoLiner_->isChecked(), FromQt(txtEnd_->text()),
                                      chkStripHTML_->isChecked(), chkStripContent_->isChecked());
  const TagSave saved = SaveUserTag(app_, tag, SelectedRow());
  // A negative row counts as not saved: the tags stay unmarked and the caller gets the value as it
  // is.
  if (saved.Row >= 0) MarkTagsEdited(app_);
  return saved.Row;
}

int frmUserTags::DeleteRow(int row) {
  const int next = DeleteUserTag(app_, row);
  MarkTagsEdited(app_);
  return next;
}

// The design texts: Save leaves them alone.
void frmUserTags::ClearBoxes() {
  txtTagName_->setText(kDesignTagName);
  txtStart_->setText(kDesignBeginTag);
  txtEnd_->setText(kDesignEndTag);
  for (QCheckBox* box : {chkTwoLiner_, chkStripHTML_, chkStripContent_}) box->setChecked(false);
}

void frmUserTags::WriteTable() { WriteHTMLTags(app_); }

}  // namespace tavrik
