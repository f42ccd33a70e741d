/*
 * Shows a one-line notice sized to its text and centred on its owner, which ignores every request
 * to close until Finish is called.
 */
#include "ui/uploading_window.h"

#include <QCloseEvent>
#include <QLabel>

#include "editor/form_services.h"

namespace tavrik {

namespace {

constexpr int kHeightTwips = 435;
constexpr int kExtraWidthTwips = 400;

}  // namespace

frmUploadingFAQ::frmUploadingFAQ(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("frmUploadingFAQ");
  setWindowTitle("Uploading FAQ");
  setFont(DesignFont());
  lblUploadingMsg_ = new QLabel(this);
  lblUploadingMsg_->setObjectName("lblUploadingMsg");
  SetMessage("Uploading FAQ to your site");
}

// The label is sized first because the window's width is taken from it; half the extra width goes
// on each side.
void frmUploadingFAQ::SetMessage(const QString& text) {
  lblUploadingMsg_->setText(text);
  lblUploadingMsg_->adjustSize();
  const int height = TwipsToPixels(kHeightTwips);
  setFixedSize(lblUploadingMsg_->width() + TwipsToPixels(kExtraWidthTwips), height);
  lblUploadingMsg_->move(TwipsToPixels(kExtraWidthTwips / 2),
                         (height - lblUploadingMsg_->height()) / 2);
}

void frmUploadingFAQ::ShowCentred() {
  if (QWidget* owner = parentWidget()) {
    move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
}

void frmUploadingFAQ::Finish() {
  // Must precede close(), which calls closeEvent at once and would be refused.
  closable_ = true;
  close();
}

void frmUploadingFAQ::closeEvent(QCloseEvent* event) {
  if (closable_) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace tavrik
