/*
 * Drives a modeless window as a small state machine. CurrentScreen_ holds the step; ShowScreen
 * turns a step number into caption, text and button states through ScreenOf, and Next, Back and
 * the action button read CurrentScreen_ to decide what comes next. The template step opens a list
 * inside the same window: ShowTemplateList swaps it with the explanation, and OK and Cancel swap
 * it back. Done, the last screen's action, Escape and closing the window all meet in
 * cmdCancelClick, which acts once and leaves the deletion to the event loop.
 */
#include "ui/frm_new_faq_wizard.h"

#include <optional>

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/project_settings.h"
#include "editor/form_services.h"
#include "generator/generation.h"
#include "project/new_project.h"
#include "project/template_sets.h"
#include "ui/frm_settings.h"
#include "ui/new_faq_wizard_screens.h"

namespace tavrik {

namespace {

constexpr const char* kFormLoadProc = "frmNewFAQWizard:Form_Load";
constexpr const char* kScreen0Proc = "frmNewFAQWizard:Screen0";
constexpr const char* kGetTemplateProc = "frmNewFAQWizard:GetTemplate";
constexpr const char* kListClickProc = "frmNewFAQWizard:lstTemplates_Click";
constexpr const char* kBackProc = "frmNewFAQWizard:cmdBack_Click";
constexpr const char* kNextProc = "frmNewFAQWizard:cmdNext_Click";
constexpr const char* kActionProc = "frmNewFAQWizard:cmdAction_Click";

// The window is designed 5325 x 4380 twips outside; its borders and caption
// take this much of it.
constexpr int kClientWidth = 5325 - 120;
// This gives 3915 twips. The bottom buttons end at 3315 + 375 = 3690, so 225 stay free below them.
constexpr int kClientHeight = 4380 - 465;

// The item data of a template list entry: the set's folder.
constexpr int kSetDirRole = Qt::UserRole;

// Folds each CR LF pair into one LF before the text goes into a text box; a CR standing alone
// stays.
QString Shown(const std::string& text) { return ToQt(text).replace("\r\n", "\n"); }

// Keeps the wizard's controls from taking input while a step's own window
// or a long run is up, whatever way it ends.
class ControlsDisabled {
 public:
  // The earlier state is not remembered, so two of these on one widget must not overlap: the inner
  // one's end would enable the controls while the outer work still runs. A button that was
  // disabled by itself, such as Back, stays disabled when its parent is enabled again.
  explicit ControlsDisabled(QWidget* controls) : controls_(controls) {
    controls_->setEnabled(false);
  }
  ~ControlsDisabled() { controls_->setEnabled(true); }
  ControlsDisabled(const ControlsDisabled&) = delete;
  ControlsDisabled& operator=(const ControlsDisabled&) = delete;

 private:
  // Not owned; it must outlive this object, because the destructor still uses it.
  QWidget* controls_;
};

}  // namespace

frmNewFAQWizard::frmNewFAQWizard(AppState& app, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_(app),
      owner_(owner) {
  setObjectName("frmNewFAQWizard");
  setWindowTitle(kWizardMainCaption);
  // Together with the deleteLater in cmdCancelClick this means the wizard frees itself, so it must
  // be created with new and not touched by its creator once it is done.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setFont(DesignFont());
  // The size has to be fixed before BuildControls, which lays client_ over rect().
  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
  BuildControls();
  FormLoad();
}

void frmNewFAQWizard::BuildControls() {
  client_ = new QWidget(this);
  client_->setObjectName("frmNewFAQWizardClient");
  client_->setGeometry(rect());

  auto* frame = new QGroupBox(client_);
  frame->setObjectName("fraWizard");
  frame->setGeometry(DesignRect(120, 60, 4965, 3135));

  txtExplanation_ = new QPlainTextEdit(frame);
  txtExplanation_->setObjectName("txtExplanation");
  txtExplanation_->setGeometry(DesignRect(120, 240, 4725, 2775));
  txtExplanation_->setReadOnly(true);
  txtExplanation_->setFrameShape(QFrame::NoFrame);
  txtExplanation_->setBackgroundVisible(false);
  // Base is the fill of a text box. Giving it the button colour makes the read-only explanation
  // look like part of the frame and not like a field.
  QPalette face = txtExplanation_->palette();
  face.setColor(QPalette::Base, face.color(QPalette::Button));
  txtExplanation_->setPalette(face);

  imgPreview_ = new QLabel(frame);
  imgPreview_->setObjectName("imgPreview");
  imgPreview_->setGeometry(DesignRect(2445, 240, 2400, 1800));
  imgPreview_->setFrameShape(QFrame::Box);
  imgPreview_->setLineWidth(1);
  // The picture is stretched to the label, 2400 x 1800 twips, so one of 4 to 3 keeps its
  // proportions.
  imgPreview_->setScaledContents(true);

  txtPreview_ = new QPlainTextEdit(frame);
  txtPreview_->setObjectName("txtPreview");
  txtPreview_->setGeometry(DesignRect(120, 2160, 4725, 855));
  txtPreview_->setReadOnly(true);
  txtPreview_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  // Over the frame, in the room the picture leaves.
  lstTemplates_ = new QListWidget(client_);
  lstTemplates_->setObjectName("lstTemplates");
  // Measured in client_, the picture starts at 120 + 2445 = 2565 and the list ends at 240 + 2205 =
  // 2445, which leaves a gap of 120 twips.
  lstTemplates_->setGeometry(DesignRect(240, 300, 2205, 1425));

  struct ButtonRow {
    QPushButton* frmNewFAQWizard::*member;
    const char* name;
    const char* caption;
    QRect place;
  };
  const ButtonRow buttons[] = {
      {&frmNewFAQWizard::cmdTemplateCancel_, "cmdTemplateCancel", "Cancel",
       DesignRect(240, 1800, 1035, 375)},
      {&frmNewFAQWizard::cmdTemplateOK_, "cmdTemplateOK", "OK", DesignRect(1410, 1800, 1035, 375)},
      {&frmNewFAQWizard::cmdCancel_, "cmdCancel", "Done", DesignRect(120, 3315, 1095, 375)},
      {&frmNewFAQWizard::cmdACTION_, "cmdACTION", "", DesignRect(1335, 3315, 1575, 375)},
      {&frmNewFAQWizard::cmdBack_, "cmdBack", "\u25C0", DesignRect(3705, 3315, 615, 375)},
      {&frmNewFAQWizard::cmdNext_, "cmdNext", "\u25B6", DesignRect(4470, 3315, 615, 375)},
  };
  for (const ButtonRow& row : buttons) {
    auto* b = new QPushButton(QString::fromUtf8(row.caption), client_);
    b->setObjectName(row.name);
    b->setGeometry(row.place);
    b->setAutoDefault(false);
    // Stores the button in the field its row names. ShowTemplateList and the connections below use
    // these fields, so the loop has to run first.
    this->*row.member = b;
  }
  // Enables the four main buttons whatever the screen; ShowScreen, called later from FormLoad,
  // sets Back, Next and the action for the first screen.
  ShowTemplateList(false);
  imgPreview_->hide();

  connect(cmdNext_, &QPushButton::clicked, this, &frmNewFAQWizard::cmdNextClick);
  connect(cmdBack_, &QPushButton::clicked, this, &frmNewFAQWizard::cmdBackClick);
  connect(cmdACTION_, &QPushButton::clicked, this, &frmNewFAQWizard::cmdActionClick);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmNewFAQWizard::cmdCancelClick);
  connect(cmdTemplateOK_, &QPushButton::clicked, this, &frmNewFAQWizard::cmdTemplateOKClick);
  connect(cmdTemplateCancel_, &QPushButton::clicked, this,
          &frmNewFAQWizard::cmdTemplateCancelClick);
  // The mouse and the arrow keys alike choose an entry.
  connect(lstTemplates_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when the list loses its current entry; without this test that would bring up
    // the message that no template was chosen.
    if (row >= 0) lstTemplatesClick();
  });
  connect(lstTemplates_, &QListWidget::itemDoubleClicked, this, [this] {
    if (lstTemplates_->currentRow() >= 0) cmdTemplateOKClick();
  });
}

void frmNewFAQWizard::FormLoad() {
  RunReported(app_, kFormLoadProc, [&] {
    // Both strings must be set before ShowScreen, which passes them to ScreenOf.
    Steps_ = kWizardSteps;
    MainCaption_ = kWizardMainCaption;
    // The starting folder, kept so that Next on the folder screen can tell whether another FAQ has
    // been opened since.
    InitialFAQ_ = app_.Context.ProjectDir;
    if (owner_) {
      QRect centred(QPoint(), size());
      centred.moveCenter(owner_->frameGeometry().center());
      move(centred.topLeft());
    }
    ShowScreen(ScreenForWizardMode(app_.WizardMode));
  });
}

// CurrentScreen_ takes the number in the screen that ScreenOf returns, not the argument, so the
// buttons follow what is really shown.
void frmNewFAQWizard::ShowScreen(int number) {
  auto show = [&] {
    const WizardScreen screen = ScreenOf(number, MainCaption_, Steps_);
    CurrentScreen_ = screen.number;
    setWindowTitle(ToQt(screen.caption));
    cmdBack_->setEnabled(screen.backEnabled);
    cmdNext_->setEnabled(screen.nextEnabled);
    cmdACTION_->setText(ToQt(screen.action));
    cmdACTION_->setEnabled(screen.actionShown);
    cmdACTION_->setVisible(screen.actionShown);
    ScreenText_ = screen.text;
    ScreenTagText_ = screen.tagText;
    txtExplanation_->setPlainText(Shown(Explanation(screen)));
  };
  // The introduction reports its own errors; the other screens leave them
  // to the button that showed them.
  if (number == kIntroScreen) {
    RunReported(app_, kScreen0Proc, show);
  } else {
    show();
  }
}

// ---------------------------------------------------------------------------
// The buttons

void frmNewFAQWizard::cmdNextClick() {
  RunReported(app_, kNextProc, [&] {
    // An unchanged project folder means that no new FAQ was opened. The note does not hold the
    // user back, since the later steps also work on the FAQ that is already open.
    if (CurrentScreen_ == kFolderScreen && app_.Context.ProjectDir == InitialFAQ_) {
      app_.host.ShowMessage(kNoNewFaqNote, kProgramTitle);
    }
    ShowScreen(NextScreen(CurrentScreen_));
  });
}

void frmNewFAQWizard::cmdBackClick() {
  RunReported(app_, kBackProc, [&] { ShowScreen(PreviousScreen(CurrentScreen_)); });
}

void frmNewFAQWizard::cmdActionClick() {
  RunReported(app_, kActionProc, [&] { ScreenAction(); });
}

// The steps do their work without changing CurrentScreen_, so the same screen stays up afterwards
// and the user goes on with Next.
void frmNewFAQWizard::ScreenAction() {
  switch (CurrentScreen_) {
    case kFolderScreen:
      ChooseFolder();
      break;
    case kTemplateScreen:
      GetTemplate();
      activateWindow();
      break;
    case kPersonalizeScreen:
      Personalize();
      break;
    case kPreviewScreen:
      Preview();
      break;
    case kDoneScreen:
      // Deletion is deferred, so this object is still alive when the next line reads app_.
      cmdCancelClick();
      if (app_.Context.FaqLoaded) ReadINI(app_);
      break;
    default:
      break;
  }
}

// A result other than Opened leaves the window order alone. InitialFAQ_ is not updated here,
// because Next compares against it.
void frmNewFAQWizard::ChooseFolder() {
  if (MakeNewFAQ(app_) == NewFaqResult::Opened) {
    raise();
    activateWindow();
  }
}

void frmNewFAQWizard::Personalize() {
  if (!app_.Context.FaqLoaded) {
    app_.host.ShowMessage(kWizardNoFaq, kProgramTitle);
    return;
  }
  {
    // The inner block ends before activateWindow, so the controls take input again by the time the
    // wizard gets the focus back.
    const ControlsDisabled disabled(client_);
    ShowSettingsDialog(app_, this);
  }
  activateWindow();
}

void frmNewFAQWizard::Preview() {
  if (!app_.Context.FaqLoaded) {
    app_.host.ShowMessage(kWizardNoFaq, kProgramTitle);
    return;
  }
  {
    // The run lets window events through; the wizard's buttons wait.
    const ControlsDisabled disabled(client_);
    // The run gives the main window back when it ends and opens the main
    // page at once.
    MakeTemplateFAQ(app_, ViewPrompt::ShowAtOnce, GenerationScope::WholeSite);
  }
  // This must follow the run, which brings the main window forward at its end.
  raise();
  activateWindow();
}

void frmNewFAQWizard::cmdCancelClick() {
  // A second call can arrive before the deferred deletion, for instance from closeEvent; done_
  // keeps the main window from being given back twice.
  if (done_) return;
  done_ = true;
  hide();
  app_.view->SetMainWindowState(true, true);
  if (owner_) {
    owner_->raise();
    owner_->activateWindow();
  }
  // A direct delete would destroy the button whose clicked signal may still be running this code.
  deleteLater();
}

void frmNewFAQWizard::closeEvent(QCloseEvent* event) {
  cmdCancelClick();
  event->accept();
}

// QDialog::reject is not called, so the dialog's rejected and finished signals are not emitted.
void frmNewFAQWizard::reject() { cmdCancelClick(); }

// ---------------------------------------------------------------------------
// The template list

void frmNewFAQWizard::ShowTemplateList(bool shown) {
  txtExplanation_->setVisible(!shown);
  // While the list is up, none of these may change the screen beneath it or start another step.
  for (QPushButton* b : {cmdACTION_, cmdBack_, cmdNext_, cmdCancel_}) {
    b->setEnabled(!shown);
  }
  lstTemplates_->setVisible(shown);
  cmdTemplateCancel_->setVisible(shown);
  cmdTemplateOK_->setVisible(shown);
  txtPreview_->setVisible(shown);
  // Showing the list does not show the picture; lstTemplatesClick does that once an entry with a
  // picture is chosen.
  if (!shown) imgPreview_->hide();
}

void frmNewFAQWizard::NormalView() { ShowTemplateList(false); }

void frmNewFAQWizard::GetTemplate() {
  RunReported(app_, kGetTemplateProc, [&] {
    ShowTemplateList(true);
    {
      // Clearing and refilling can move the current row, which would run lstTemplatesClick for
      // entries that are going away.
      const QSignalBlocker quiet(lstTemplates_);
      lstTemplates_->clear();
      for (const TemplateSet& set : ListTemplateSets(app_.paths)) {
        auto* item = new QListWidgetItem(ToQt(set.Name), lstTemplates_);
        item->setData(kSetDirRole, ToQt(set.Dir));
      }
    }
    txtPreview_->clear();
    imgPreview_->clear();
    // An empty list closes itself by way of Cancel, which restores the explanation and adds its
    // own message.
    if (lstTemplates_->count() == 0) {
      app_.host.ShowMessage(NoTemplateSetsMessage(app_.paths), kProgramTitle);
      cmdTemplateCancelClick();
    }
  });
}

void frmNewFAQWizard::lstTemplatesClick() {
  RunReported(app_, kListClickProc, [&] {
    const QListWidgetItem* item = lstTemplates_->currentItem();
    if (!item) {
      app_.host.ShowMessage(kNoTemplateChosen, kProgramTitle);
      return;
    }
    const std::string dir = FromQt(item->data(kSetDirRole).toString());
    txtPreview_->setPlainText(Shown(TemplatePreviewText(dir)));
    if (const std::optional<std::string> picture = TemplatePreviewPicture(dir)) {
      app_.host.SetBusy(true);
      imgPreview_->setPixmap(QPixmap(ToQt(*picture)));
      imgPreview_->show();
      app_.host.SetBusy(false);
    } else {
      // The label keeps its visibility: after a set with a picture an empty box remains, otherwise
      // nothing appears.
      imgPreview_->clear();
    }
  });
}

void frmNewFAQWizard::cmdTemplateCancelClick() {
  // The explanation and the main buttons are back before the message waits for an answer.
  // TemplateDir_ is left alone, so an earlier choice stands.
  NormalView();
  app_.host.ShowMessage(kNoTemplateChosen, kProgramTitle);
}

void frmNewFAQWizard::cmdTemplateOKClick() {
  NormalView();
  // Hiding the list does not clear its current entry, so it can still be read after NormalView.
  const QListWidgetItem* item = lstTemplates_->currentItem();
  if (!item) {
    app_.host.ShowMessage(kNoTemplateChosen, kProgramTitle);
    return;
  }
  TemplateDir_ = FromQt(item->data(kSetDirRole).toString());
  ApplyTemplateSet(app_, TemplateDir_);
}

}  // namespace tavrik
