#include "ui/frm_html_color_picker.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/html_color.h"
#include "editor/form_services.h"

namespace tavrik {

namespace {

// One row: Pick Color, the label, the text box and Cancel.
constexpr int kRowTop = 120;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;

}  // namespace

void ShowColorPicker(AppState& app, QWidget* owner) {
  frmHTMLColorPicker picker(app, owner);
  picker.exec();
}

frmHTMLColorPicker::frmHTMLColorPicker(AppState& app, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), app_(app) {
  setObjectName("frmHTMLColorPicker");
  CreateControls();
  // Set before the window shows: changing the flag of a shown window hides
  // it, which would end the modal run.
  ApplyTopmost(app_, *this);
}

QPushButton* frmHTMLColorPicker::AddButton(const char* name, const char* caption, int left) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setGeometry(DesignRect(left, kRowTop, kButtonWidth, kButtonHeight));
  button->setAutoDefault(false);
  return button;
}

void frmHTMLColorPicker::CreateControls() {
  setWindowTitle(QStringLiteral("HTML Color Picker"));
  setFont(DesignFont());
  setFixedSize(TwipsToPixels(5895), TwipsToPixels(660));

  cmdGetColor_ = AddButton("cmdGetColor", "Pick Color", 120);
  lblColorValue_ = new QLabel(QStringLiteral("HTML color:"), this);
  lblColorValue_->setObjectName("lblColorValue");
  lblColorValue_->setGeometry(DesignRect(1455, kRowTop, 975, kButtonHeight));
  txtHTMLColor_ = new QLineEdit(this);
  txtHTMLColor_->setObjectName("txtHTMLColor");
  txtHTMLColor_->setGeometry(DesignRect(2475, kRowTop + 30, 1935, 315));
  // The box shows a result to copy, not a place to type one.
  txtHTMLColor_->setReadOnly(true);
  lblColorValue_->setBuddy(txtHTMLColor_);
  cmdCancel_ = AddButton("cmdCancel", "Cancel", 4560);

  connect(cmdGetColor_, &QPushButton::clicked, this, &frmHTMLColorPicker::GetColorClicked);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmHTMLColorPicker::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ApplyTopmost(app_, *this);
}

void frmHTMLColorPicker::keyPressEvent(QKeyEvent* event) {
  // No button answers Escape here; only Cancel and closing the window end it.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmHTMLColorPicker::GetColorClicked() {
  RunReported(app_, "frmHTMLColorPicker:cmdGetColor_Click", [&] {
    const std::int64_t chosen = ShowColorDialog(app_.host, kPureRed);
    if (chosen < 0) {
      txtHTMLColor_->clear();
      return;
    }
    const std::string html = ColorToHTML(static_cast<std::uint32_t>(chosen));
    txtHTMLColor_->setText(ToQt(html));
    app_.host.SetClipboardText(html);
    app_.host.Beep();
  });
}

}  // namespace tavrik
