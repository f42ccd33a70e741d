/*
 * Builds a small fixed-size progress dialog with a label and a Cancel button that starts hidden.
 * Pressing Cancel stops nothing by itself: it sets a flag, which the running work must look up
 * through CancelRequested. The work must also let Qt process events, or the press never arrives.
 */
#include "ui/creating_html_window.h"

#include <QLabel>
#include <QPushButton>

#include "editor/form_services.h"

namespace tavrik {

frmCreatingHTML::frmCreatingHTML(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  // The window flags passed above ask for a title bar but no close button.
  setObjectName("frmCreatingHTML");
  setWindowTitle("Tavrik - HTML progress");
  setFont(DesignFont());
  setFixedSize(TwipsToPixels(4680), TwipsToPixels(1200));

  lblProgress_ = new QLabel("Progress", this);
  lblProgress_->setObjectName("lblProgress");
  lblProgress_->setGeometry(DesignRect(120, 120, 4440, 495));
  lblProgress_->setWordWrap(true);

  cmdCancel_ = new QPushButton("Cancel", this);
  cmdCancel_->setObjectName("cmdCancel");
  cmdCancel_->setGeometry(DesignRect(1800, 720, 1095, 375));
  cmdCancel_->hide();
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
}

void frmCreatingHTML::SetLabel(const QString& text) { lblProgress_->setText(text); }

void frmCreatingHTML::ShowCancelButton(bool visible) {
  // A press from before the button was offered asks for nothing.
  if (visible) cancelRequested_ = false;
  cmdCancel_->setVisible(visible);
}

void frmCreatingHTML::ShowCentred() {
  // Without a visible owner there is nothing to centre on, and the position is left alone.
  if (QWidget* owner = parentWidget(); owner && owner->isVisible()) {
    const QRect o = owner->frameGeometry();
    move(o.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
}

}  // namespace tavrik
