/*
 * Asks for a search text and its replacement, and hands the answer back through AppState rather
 * than through the dialog's result. Showing the dialog fills the boxes from the values kept there,
 * Replace stores the boxes back, and Cancel or Escape empties both texts. ShowReplaceDialog
 * ignores what exec returns, so callers must look at FindText.
 */
#include "editor/replace_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/app_state.h"
#include "editor/form_services.h"

namespace tavrik {

frmReplace::frmReplace(AppState& app, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), app_(app) {
  setObjectName("frmReplace");
  setWindowTitle("Replace");
  setFont(DesignFont());
  setFixedSize(TwipsToPixels(5790), TwipsToPixels(1560));

  lblFindWhat_ = new QLabel("Fi&nd what:", this);
  lblFindWhat_->setObjectName("lblFindWhat");
  lblFindWhat_->setGeometry(DesignRect(120, 165, 1215, 255));
  txtFindWhat_ = new QLineEdit(this);
  txtFindWhat_->setObjectName("txtFindWhat");
  txtFindWhat_->setGeometry(DesignRect(1380, 120, 3000, 330));
  lblFindWhat_->setBuddy(txtFindWhat_);

  lblReplaceWith_ = new QLabel("Re&place with:", this);
  lblReplaceWith_->setObjectName("lblReplaceWith");
  lblReplaceWith_->setGeometry(DesignRect(120, 585, 1215, 255));
  txtReplaceWith_ = new QLineEdit(this);
  txtReplaceWith_->setObjectName("txtReplaceWith");
  txtReplaceWith_->setGeometry(DesignRect(1380, 540, 3000, 330));
  lblReplaceWith_->setBuddy(txtReplaceWith_);

  chkMatchCase_ = new QCheckBox("Match case", this);
  chkMatchCase_->setObjectName("chkMatchCase");
  chkMatchCase_->setGeometry(DesignRect(120, 1080, 1800, 300));

  cmdReplace_ = new QPushButton("&Replace", this);
  cmdReplace_->setObjectName("cmdReplace");
  cmdReplace_->setGeometry(DesignRect(4560, 105, 1095, 375));
  cmdReplace_->setDefault(true);
  cmdCancel_ = new QPushButton("&Cancel", this);
  cmdCancel_->setObjectName("cmdCancel");
  cmdCancel_->setGeometry(DesignRect(4560, 525, 1095, 375));
  // A push button in a dialog is auto-default and would take over as default on getting the focus.
  // Switched off here, so Replace stays the default button.
  cmdCancel_->setAutoDefault(false);

  // The filter casts whatever it watches to QLineEdit, so install it on line edits only.
  txtFindWhat_->installEventFilter(this);
  txtReplaceWith_->installEventFilter(this);
  connect(cmdReplace_, &QPushButton::clicked, this, &frmReplace::Replace);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmReplace::Cancel);
}

void frmReplace::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ApplyTopmost(app_, *this);
  txtFindWhat_->setText(ToQt(app_.FindText));
  txtReplaceWith_->setText(ToQt(app_.ReplaceText));
  chkMatchCase_->setChecked(app_.MatchCase);
  // With a search text already filled in, the replacement is the likelier thing to type next;
  // after a cancel the search text is empty and the focus starts there.
  QLineEdit* focus = txtFindWhat_->text().isEmpty() ? txtFindWhat_ : txtReplaceWith_;
  focus->setFocus();
  focus->selectAll();
}

bool frmReplace::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // Selected after the click that brought the focus has been handled, or
    // the click would place the caret and drop the selection again.
    auto* edit = static_cast<QLineEdit*>(watched);
    // Passing the box as context drops the call if the box is destroyed before the timer fires.
    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
  }
  return QDialog::eventFilter(watched, event);
}

void frmReplace::Replace() {
  // An empty search text ends like a cancel, but after a message and through accept. Spaces are
  // not trimmed, so a single space is a valid search. MatchCase is stored only in the other
  // branch.
  if (txtFindWhat_->text().isEmpty()) {
    app_.host.ShowMessage("Nothing to replace", kProgramTitle);
    app_.FindText.clear();
    app_.ReplaceText.clear();
  } else {
    app_.FindText = FromQt(txtFindWhat_->text());
    app_.ReplaceText = FromQt(txtReplaceWith_->text());
    app_.MatchCase = chkMatchCase_->isChecked();
  }
  accept();
}

void frmReplace::Cancel() {
  app_.FindText.clear();
  app_.ReplaceText.clear();
  // Must name QDialog: this class's own reject calls Cancel, so a plain reject() would recurse
  // without end.
  QDialog::reject();
}

// Escape is the Cancel button.
void frmReplace::reject() { Cancel(); }

void ShowReplaceDialog(AppState& app, QWidget* owner) {
  frmReplace dialog(app, owner);
  dialog.exec();
}

}  // namespace tavrik
