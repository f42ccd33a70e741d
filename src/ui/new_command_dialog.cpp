/*
 * Builds a fixed-size dialog from design rectangles in twips, fills it from the loaded setup and
 * passes the typed text and chosen name on to be saved. The constructor makes the widgets and ends
 * with FormLoad; after that the buttons, Escape and window activation drive it. setup_ carries
 * what was loaded through to Save, and both ways out store the window's position under the section
 * it was read from.
 */
#include "ui/new_command_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "editor/form_services.h"

namespace tavrik {

namespace {

constexpr const char* kSection = "frmNewCommand";

}  // namespace

// The flags keep the title bar but leave out its usual close button, so the dialog is left through
// its two buttons or Escape.
frmNewCommand::frmNewCommand(AppState& app, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_(app),
      owner_(owner) {
  setObjectName("frmNewCommand");
  setWindowTitle("Add/Edit Command");
  setFont(DesignFont());
  setFixedSize(TwipsToPixels(5625), TwipsToPixels(1740));

  lblCommand_ = new QLabel("Command", this);
  lblCommand_->setObjectName("lblCommand");
  lblCommand_->setGeometry(DesignRect(120, 120, 1455, 255));

  cboCommand_ = new QComboBox(this);
  cboCommand_->setObjectName("cboCommand");
  cboCommand_->setGeometry(DesignRect(1800, 120, 2295, 330));
  cboCommand_->setToolTip(
      "Choose a custom subhead format or pick MAKEFULLFAQ to trigger Full FAQ generation");

  lblDescription_ = new QLabel("Description", this);
  lblDescription_->setObjectName("lblDescription");
  lblDescription_->setGeometry(DesignRect(120, 480, 1695, 375));

  txtQuestion_ = new QLineEdit(this);
  txtQuestion_->setObjectName("txtQuestion");
  txtQuestion_->setGeometry(DesignRect(120, 720, 5415, 375));
  lblDescription_->setBuddy(txtQuestion_);

  cmdCancel_ = new QPushButton("&Cancel", this);
  cmdCancel_->setObjectName("cmdCancel");
  cmdCancel_->setGeometry(DesignRect(3180, 1200, 1095, 375));
  // With autoDefault off here and on Save, Enter in the text field presses neither button.
  cmdCancel_->setAutoDefault(false);

  cmdOK_ = new QPushButton("&Save", this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setGeometry(DesignRect(4440, 1200, 1095, 375));
  cmdOK_->setAutoDefault(false);

  connect(cmdOK_, &QPushButton::clicked, this, &frmNewCommand::Save);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmNewCommand::Cancel);

  FormLoad();
}

void frmNewCommand::FormLoad() {
  RunReported(app_, kCommandLoadProc, [&] {
    GetFormPosition(app_, *this, kSection, WindowSizing::Fixed, owner_);
    setup_ = LoadCommandDialog(app_);
    setWindowTitle(ToQt(setup_.caption));
    // Rows are added in the order of setup_.names, so a row's index is also the one Save looks up.
    // The selection can only be set once the rows exist.
    for (const std::string& name : setup_.names) cboCommand_->addItem(ToQt(name));
    cboCommand_->setCurrentIndex(setup_.selected);
    cboCommand_->setEnabled(setup_.listEnabled);
    txtQuestion_->setText(ToQt(setup_.text));
    if (setup_.editing) txtQuestion_->selectAll();
    txtQuestion_->setFocus();
  });
}

void frmNewCommand::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // This event also comes when the window loses activation, hence the second test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ApplyTopmost(app_, *this);
}

void frmNewCommand::Save() {
  const int chosen = cboCommand_->currentIndex();
  // With no row chosen the index is -1 and the name goes out empty.
  const std::string name = chosen >= 0 && chosen < static_cast<int>(setup_.names.size())
                               ? setup_.names[static_cast<std::size_t>(chosen)]
                               : std::string();
  // Any result but Saved leaves the dialog open, with the typed text intact and the position not
  // stored.
  if (SaveCommandEntry(app_, setup_, FromQt(txtQuestion_->text()), name) != CommandSave::Saved) {
    txtQuestion_->setFocus();
    return;
  }
  SetFormPosition(app_, *this, kSection);
  accept();
}

void frmNewCommand::Cancel() {
  SetFormPosition(app_, *this, kSection);
  // The base class is named on purpose: a plain reject() would lead back here through the override
  // without end.
  QDialog::reject();
}

// Escape is the Cancel button.
void frmNewCommand::reject() { Cancel(); }

}  // namespace tavrik
