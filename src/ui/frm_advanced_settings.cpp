#include "ui/frm_advanced_settings.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/shell_services.h"
#include "editor/form_services.h"

namespace tavrik {

namespace {

constexpr const char* kSection = "frmAdvancedSettings";

constexpr int kDesignWidth = 4470;
constexpr int kLeft = 120;
constexpr int kFullWidth = kDesignWidth - 2 * kLeft;
// The extension list stands right of its label, wide enough for "php3".
constexpr int kListLeft = 3240;
// The buttons stand in columns; the external ones in the same columns in a
// row of their own below the others, which the short dialog cuts off.
constexpr int kButtonWidth = 1335;
constexpr int kButtonStep = 1440;
constexpr int kButtonHeight = 375;
constexpr int kButtonTop = 1320;
constexpr int kExternalTop = 2055;

}  // namespace

void ShowAdvancedSettingsDialog(AppState& app, QWidget* owner) {
  frmAdvancedSettings dialog(app, owner);
  dialog.exec();
}

frmAdvancedSettings::frmAdvancedSettings(AppState& app, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_(app),
      mainWindow_(MainWindowOf(owner)) {
  setObjectName(kSection);
  CreateControls();
  FormLoad();
}

QPushButton* frmAdvancedSettings::AddButton(const char* name, const QString& caption, int column,
                                            int top) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setGeometry(DesignRect(kLeft + column * kButtonStep, top, kButtonWidth, kButtonHeight));
  // Enter in the text box presses no button.
  button->setAutoDefault(false);
  return button;
}

void frmAdvancedSettings::CreateControls() {
  setWindowTitle(QStringLiteral("Advanced Settings"));
  setFont(DesignFont());
  setFixedSize(TwipsToPixels(kDesignWidth), TwipsToPixels(kAdvancedHeightPlain));

  auto* lblAnswerExtension = new QLabel("Extension for answer html files", this);
  lblAnswerExtension->setObjectName("lblAnswerExtension");
  lblAnswerExtension->setGeometry(DesignRect(kLeft, 150, kListLeft - kLeft - 60, 255));
  cboAnswerExtension_ = new QComboBox(this);
  cboAnswerExtension_->setObjectName("cboAnswerExtension");
  cboAnswerExtension_->setEditable(false);
  cboAnswerExtension_->setGeometry(
      DesignRect(kListLeft, 90, kDesignWidth - kLeft - kListLeft, 330));
  lblAnswerExtension->setBuddy(cboAnswerExtension_);

  auto* lblHTMLEditor = new QLabel("Full path to preferred editor", this);
  lblHTMLEditor->setObjectName("lblHTMLEditor");
  lblHTMLEditor->setGeometry(DesignRect(kLeft, 540, kFullWidth, 255));
  txtHTMLEditor_ = new QLineEdit(this);
  txtHTMLEditor_->setObjectName("txtHTMLEditor");
  txtHTMLEditor_->setGeometry(DesignRect(kLeft, 800, kFullWidth, 330));
  lblHTMLEditor->setBuddy(txtHTMLEditor_);

  struct ButtonRow {
    const char* name;
    const char* caption;
    void (frmAdvancedSettings::*command)();
  };
  static constexpr ButtonRow kButtons[] = {
      {"cmdOK", "&Help", nullptr},
      {"cmdSave", "&Save", &frmAdvancedSettings::Save},
      {"cmdCancel", "&Cancel", &frmAdvancedSettings::Cancel},
  };
  int column = 0;
  for (const ButtonRow& b : kButtons) {
    QPushButton* button = AddButton(b.name, b.caption, column++, kButtonTop);
    if (b.command) {
      connect(button, &QPushButton::clicked, this, b.command);
    } else {
      connect(button, &QPushButton::clicked, this, [this] { ShowHelp(app_, ""); });
    }
  }

  for (int n = 1; n <= kExternalPrograms; ++n) {
    const QByteArray name = "cmdExternalProgram" + QByteArray::number(n);
    QPushButton* button =
        AddButton(name.constData(), QStringLiteral("External %1").arg(n), n - 1, kExternalTop);
    connect(button, &QPushButton::clicked, this, [this, n] { RunExternalProgram(app_, n); });
    cmdExternalProgram_[static_cast<std::size_t>(n - 1)] = button;
  }
}

void frmAdvancedSettings::FormLoad() {
  RunReported(app_, "frmAdvancedSettings:Form_Load", [&] {
    GetFormPosition(app_, *this, kSection, WindowSizing::Fixed, mainWindow_);
    for (const std::string& extension : AnswerExtensions(app_)) {
      cboAnswerExtension_->addItem(ToQt(extension));
    }
    cboAnswerExtension_->setCurrentIndex(-1);
    // The dialog comes up at the height activation gives it, not shorter
    // first.
    ShowExternals(ReadExternalButtons(app_));
    // Also done on activation; here first, since changing the flag of a
    // shown window hides it, which would end its modal run.
    ApplyTopmost(app_, *this);
  });
}

void frmAdvancedSettings::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void frmAdvancedSettings::FormActivate() {
  RunReported(app_, "frmAdvancedSettings:Form_Activate", [&] {
    ApplyTopmost(app_, *this);
    // Coming back from a message box, the help or an external program
    // must not throw away a choice or a path the user has not saved yet.
    if (activated_) {
      ShowExternals(ReadExternalButtons(app_));
      return;
    }
    activated_ = true;
    const AdvancedSettingsView view = ReadAdvancedSettings(app_);
    ShowExternals(view.Externals);
    cboAnswerExtension_->setCurrentIndex(view.Selected);
    txtHTMLEditor_->setText(ToQt(view.HtmlEditor));
  });
}

void frmAdvancedSettings::ShowExternals(const ExternalButtons& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    cmdExternalProgram_[i]->setText(ToQt(buttons[i].Caption));
    cmdExternalProgram_[i]->setVisible(buttons[i].Shown);
  }
  setFixedHeight(TwipsToPixels(AdvancedHeightTwips(buttons)));
}

void frmAdvancedSettings::Save() {
  if (!SaveAdvancedSettings(app_, cboAnswerExtension_->currentIndex(),
                            FromQt(txtHTMLEditor_->text()))) {
    return;
  }
  SetFormPosition(app_, *this, kSection);
  accept();
}

void frmAdvancedSettings::Cancel() {
  SetFormPosition(app_, *this, kSection);
  QDialog::reject();
}

void frmAdvancedSettings::reject() { Cancel(); }

}  // namespace tavrik
