#include "ui/main_window.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "content/entry_operations.h"
#include "content/question_list.h"
#include "content/startup.h"
#include "content/status_report.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/project_settings.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "core/version.h"
#include "editing/file_commands.h"
#include "editing/side_files.h"
#include "editing/template_edits.h"
#include "editor/answer_editor.h"
#include "editor/form_services.h"
#include "editor/frm_user_tags.h"
#include "editor/replace_dialog.h"
#include "generator/clipboard_copies.h"
#include "generator/search_replace_all.h"
#include "generator/site_commands.h"
#include "project/consolidate_faq.h"
#include "project/copy_faq.h"
#include "project/template_sets.h"
#include "publish/upload.h"
#include "ui/entry_list_model.h"
#include "ui/frm_advanced_settings.h"
#include "ui/frm_html_color_picker.h"
#include "ui/frm_settings.h"
#include "ui/frm_special_text.h"
#include "ui/new_command_dialog.h"
#include "ui/new_faq_wizard_screens.h"
#include "ui/search_window.h"

namespace tavrik {

// One entry of a menu: a separator when `name` is nullptr. The command is
// a member of the window, or one that takes the entry's `argument` (the
// side file or template it opens).
struct MenuEntry {
  const char* name = nullptr;
  const char* caption = nullptr;
  const char* key = "";
  void (frmBrindo::*command)() = nullptr;
  void (frmBrindo::*commandOn)(const std::string&) = nullptr;
  const char* argument = "";
};

namespace {

constexpr const char* kSection = "frmBrindo";

int Px(int twips) { return TwipsToPixels(twips); }

void Place(QWidget* widget, const TwipsRect& r) {
  widget->setGeometry(Px(r.Left), Px(r.Top), Px(r.Width), Px(r.Height));
}

KeyModifiers KeysOf(Qt::KeyboardModifiers m) {
  KeyModifiers keys;
  keys.shift = m.testFlag(Qt::ShiftModifier);
  keys.ctrl = m.testFlag(Qt::ControlModifier);
  keys.alt = m.testFlag(Qt::AltModifier);
  return keys;
}

// The modifier keys held at the input event being handled now.
KeyModifiers KeysNow() { return KeysOf(QGuiApplication::keyboardModifiers()); }

constexpr MenuEntry kSeparator{};

constexpr MenuEntry kFileMenu[] = {
    {"mnuOpenFAQ", "&Open FAQ ...", "Ctrl+O", &frmBrindo::OpenFaq},
    {"mnuNewFAQWizard", "New FAQ/FAQ Formatting &Wizard ...", "Ctrl+N", &frmBrindo::NewFaqWizard},
    {"CopyFAQ", "Copy FAQ to new location", "", &frmBrindo::CopyFaq},
    {"ConsolidateFAQ", "Consolidate FAQ to TextFile", "", &frmBrindo::ConsolidateFaq},
    kSeparator,
    {"mnuExit", "E&xit", "Ctrl+X", &frmBrindo::Exit},
};

constexpr MenuEntry kProjectMenu[] = {
    {"mnuMakeFAQ", "&Create web site", "Ctrl+M", &frmBrindo::CreateWebSite},
    {"mnuViewFAQ", "&View", "Ctrl+V", &frmBrindo::ViewSite},
    {"mnuUploadFAQ", "&Upload FAQ to web", "Ctrl+W", &frmBrindo::UploadFAQ},
    kSeparator,
    {"mnuSettings", "&Settings ...", "Ctrl+S", &frmBrindo::Settings},
    {"mnuAdvancedSettings", "&Advanced settings ...", "Ctrl+A", &frmBrindo::AdvancedSettings},
    kSeparator,
    {"mnuSpecialTextFormats", "Special Text formats", "", &frmBrindo::SpecialTextFormats},
    {"mnuHTMLTags", "Custom HTML tags", "", &frmBrindo::CustomHtmlTags},
    kSeparator,
    {"mnuMetaKeys", "Keywords", "", nullptr, &frmBrindo::EditSideFile, "METAKEYS"},
    {"mnuMetaDescription", "Description", "", nullptr, &frmBrindo::EditSideFile, "METADESC"},
    {"mnuTextBefore", "Text before", "", nullptr, &frmBrindo::EditSideFile, "PREPOST"},
    {"mnuTextAfter", "Text after", "", nullptr, &frmBrindo::EditSideFile, "POSTPOST"},
    {"mnuEditGalleryFile", "Edit Gallery file", "", &frmBrindo::EditGalleryFile},
    {"mnuSearchReplaceAll", "Search && Replace All", "", &frmBrindo::SearchReplaceAll},
    {"mnuEditSearchReplaceFile", "Edit Search/Replace file", "", &frmBrindo::EditSearchReplaceFile},
    {"mnuEditConfigFile", "Edit Config (TQA) file", "", &frmBrindo::EditConfigFile},
};

constexpr MenuEntry kItemMenu[] = {
    {"mnuEditSelectedItem", "&Edit selected item", "Ctrl+E", &frmBrindo::EditSelection},
    kSeparator,
    {"mnuAddQuestion", "Add &Question", "Ctrl+Q", &frmBrindo::AddQuestion},
    {"mnuAddSection", "Add &Heading", "Ctrl+H", &frmBrindo::AddHeading},
    {"mnuAddCMD", "Add &CMD", "Ctrl+C", &frmBrindo::AddCommand},
    kSeparator,
    {"mnuMoveUp", "Move &Up", "Ctrl+U", &frmBrindo::MoveUp},
    {"mnuMoveDown", "Move &Down", "Ctrl+D", &frmBrindo::MoveDown},
    {"mnuDelete", "Delete", "", &frmBrindo::DeleteSelected},
    {"mnuFind", "&Find", "Ctrl+F", &frmBrindo::ShowFindWindow},
};

constexpr MenuEntry kTemplatesMenu[] = {
    {"mnuEditMainPageTemplate", "Edit Main Page template ...", "", nullptr,
     &frmBrindo::EditTemplate, "Main"},
    {"mnuEditAnswerPageTemplate", "Edit Answer Page template ...", "", nullptr,
     &frmBrindo::EditTemplate, "Answer"},
    {"mnuEditFullFAQTemplate", "Edit Full FAQ template ...", "", nullptr, &frmBrindo::EditTemplate,
     "FullFAQ"},
    {"mnuEditCSSFile", "Edit CSS File", "", &frmBrindo::EditCssFile},
    kSeparator,
    {"mnuChooseTemplates", "Choose templates", "", &frmBrindo::ChooseTemplates},
};

constexpr MenuEntry kHelpMenu[] = {
    {"mnuTavrikHelpTopics", "&Tavrik Help topics ...", "F1", &frmBrindo::Help},
    {"mnuHTMLColorPicker", "&HTML Color Picker", "", &frmBrindo::ColorPicker},
    {"mnuTavrikSite", "Tavrik Web Site", "", &frmBrindo::WebSite},
    {"mnuAboutTavrik", "&About Tavrik", "", &frmBrindo::About},
};

struct MenuRow {
  const char* name;
  const char* caption;
  std::span<const MenuEntry> entries;
};

// The menu bar, left to right.
constexpr MenuRow kMenus[] = {
    {"mnuFile", "&File", kFileMenu}, {"mnuProject", "F&AQ", kProjectMenu},
    {"mnuItem", "&Item", kItemMenu}, {"mnuTemplates", "&Templates", kTemplatesMenu},
    {"mnuHelp", "&Help", kHelpMenu},
};

}  // namespace

frmBrindo::frmBrindo(AppState& app, QWidget* parent)
    : QMainWindow(parent), app_(app), places_(BrindoDesignPlaces()) {
  setObjectName("frmBrindo");
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setWindowIcon(QIcon::fromTheme("help-faq"));
  BuildControls();
  BuildMenus();

  // Designed size and place; the remembered ones replace them on load.
  centralWidget()->setFixedWidth(Px(kBrindoClientWidth));
  setFixedWidth(Px(kBrindoClientWidth));
  setMinimumHeight(MenuBarHeight() + Px(kBrindoMinHeight - kBrindoNonClientHeight));
  resize(Px(kBrindoClientWidth), MenuBarHeight() + Px(kBrindoDesignWindow.Height));
  move(Px(kBrindoDesignWindow.Left), Px(kBrindoDesignWindow.Top));

  // Every window's first look at the program's state goes through here.
  app_.view = this;
  SetRandomTabs(app_, *lstQuestions_);
  SetCaption(MainCaption(app_));
  ResizeBrindo();
}

frmBrindo::~frmBrindo() {
  if (app_.view == this) app_.view = &app_.headlessView;
}

void frmBrindo::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName("frmBrindoClient");
  client->setFont(DesignFont(8.25));
  setCentralWidget(client);
  BuildList(client);
  BuildButtons(client);

  lblFAQName_ = new QLabel(client);
  lblFAQName_->setObjectName("lblFAQName");
  Placed(lblFAQName_, &BrindoControls::lblFAQName);

  chkOnTop_ = new QCheckBox("Always on top", client);
  chkOnTop_->setObjectName("chkOnTop");
  // Fonts that stand in for Arial run wider; the caption must still show,
  // as far as the Move frame beside the box leaves room for it.
  TwipsRect& onTop = places_.chkOnTop;
  onTop.Width = std::clamp(PixelsToTwips(chkOnTop_->sizeHint().width()), onTop.Width,
                           places_.frmMove.Left - onTop.Left);
  onTop.Height = std::max(onTop.Height, PixelsToTwips(chkOnTop_->sizeHint().height()));
  Placed(chkOnTop_, &BrindoControls::chkOnTop);

  ConnectControls();
}

void frmBrindo::BuildButtons(QWidget* client) {
  struct FrameRow {
    QGroupBox* frmBrindo::*member;
    const char* name;
    const char* caption;
    TwipsRect BrindoControls::*place;
  };
  static constexpr FrameRow kFrames[] = {
      {&frmBrindo::frmAdd_, "frmAdd", " Insert:  ", &BrindoControls::frmAdd},
      {&frmBrindo::frmMove_, "frmMove", " Move:  ", &BrindoControls::frmMove},
      {&frmBrindo::frmHTML_, "frmHTML", " HTML:  ", &BrindoControls::frmHTML},
  };
  for (const FrameRow& f : kFrames) {
    auto* frame = new QGroupBox(QString::fromUtf8(f.caption), client);
    frame->setObjectName(f.name);
    this->*f.member = frame;
    Placed(frame, f.place);
  }

  // Each button with the frame it sits in (none: the window itself).
  struct ButtonRow {
    QPushButton* frmBrindo::*member;
    QGroupBox* frmBrindo::*frame;
    const char* name;
    const char* caption;
    TwipsRect BrindoControls::*place;
    const char* tip;
  };
  static constexpr ButtonRow kButtons[] = {
      {&frmBrindo::cmdAddQ_, &frmBrindo::frmAdd_, "cmdAddQ", "Question", &BrindoControls::cmdAddQ,
       "Add a new question (+ Shift to get a list of questions + answer file names)"},
      {&frmBrindo::cmdAddSpecial_, &frmBrindo::frmAdd_, "cmdAddSpecial", "Heading",
       &BrindoControls::cmdAddSpecial, "Insert Heading or other special text"},
      {&frmBrindo::cmdUp_, &frmBrindo::frmMove_, "cmdUp", "\u25B2", &BrindoControls::cmdUp,
       "Move the current question UP in the list"},
      {&frmBrindo::cmdDown_, &frmBrindo::frmMove_, "cmdDown", "\u25BC", &BrindoControls::cmdDown,
       "Move the current question DOWN in the list"},
      {&frmBrindo::cmdDelete_, &frmBrindo::frmMove_, "cmdDelete", "Del", &BrindoControls::cmdDelete,
       "Delete the selected question (and its answer file)"},
      {&frmBrindo::cmdMakeTemplateFAQ_, &frmBrindo::frmHTML_, "cmdMakeTemplateFAQ", "Create",
       &BrindoControls::cmdMakeTemplateFAQ,
       "Generate HTML (+Shift to make HTML from just current question)"},
      {&frmBrindo::cmdViewFAQ_, &frmBrindo::frmHTML_, "cmdViewFAQ", "View",
       &BrindoControls::cmdViewFAQ,
       "View the FAQ in your default browser (+Shift to view current question)"},
      {&frmBrindo::cmdUpload_, &frmBrindo::frmHTML_, "cmdUpload", "Upload",
       &BrindoControls::cmdUpload,
       "Upload FAQ site to web server (+Shift to upload just current FAQ entry)"},
      {&frmBrindo::cmdSearch_, nullptr, "cmdSearch", "F&ind", &BrindoControls::cmdSearch,
       "Search for text in your FAQ"},
      {&frmBrindo::cmdHelp_, nullptr, "cmdHelp", "Help", &BrindoControls::cmdHelp, nullptr},
      {&frmBrindo::cmdCancel_, nullptr, "cmdCancel", "E&xit", &BrindoControls::cmdCancel, nullptr},
  };
  for (const ButtonRow& s : kButtons) {
    QWidget* parent = s.frame ? static_cast<QWidget*>(this->*s.frame) : client;
    auto* b = new QPushButton(QString::fromUtf8(s.caption), parent);
    b->setObjectName(s.name);
    if (s.tip) b->setToolTip(QString::fromUtf8(s.tip));
    b->setAutoDefault(false);
    this->*s.member = b;
    Placed(b, s.place);
  }
  cmdUp_->setFont(DesignFont(10));
  cmdDown_->setFont(DesignFont(10));
}

void frmBrindo::BuildList(QWidget* client) {
  model_ = new EntryListModel(app_, this);
  lstQuestions_ = new QListView(client);
  lstQuestions_->setObjectName("lstQuestions");
  Placed(lstQuestions_, &BrindoControls::lstQuestions);
  lstQuestions_->setModel(model_);
  // Ten thousand entries lay out at once when every row has the same size.
  lstQuestions_->setUniformItemSizes(true);
  lstQuestions_->setSelectionMode(QAbstractItemView::SingleSelection);
  lstQuestions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstQuestions_->setTextElideMode(Qt::ElideNone);
  lstQuestions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lstQuestions_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Enter and Ctrl+R act when their key comes up (see eventFilter).
  lstQuestions_->installEventFilter(this);
  // Shift and Ctrl clicks copy to the clipboard (see eventFilter).
  lstQuestions_->viewport()->installEventFilter(this);

  connect(lstQuestions_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (updatingList_) return;
            app_.ListIndex = current.isValid() ? current.row() : -1;
            ListClick();
          });
  connect(lstQuestions_, &QListView::doubleClicked, this, [this] {
    if (!CommandsAllowed()) return;
    // The first click of the two has selected the entry.
    SetLblFAQName();
    EditSelection();
  });
  connect(lstQuestions_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (CommandsAllowed()) mnuItem_->exec(lstQuestions_->viewport()->mapToGlobal(at));
  });
  // Delete in the list deletes the selected entry, with the confirmations
  // of the Del button.
  auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), lstQuestions_);
  deleteKey->setContext(Qt::WidgetShortcut);
  connect(deleteKey, &QShortcut::activated, this, [this] {
    if (app_.Context.UiReady && CommandsAllowed()) DeleteSelected();
  });
}

void frmBrindo::Placed(QWidget* widget, TwipsRect BrindoControls::*place) {
  placed_.push_back({widget, place});
  Place(widget, places_.*place);
}

void frmBrindo::PlaceControls() {
  for (const auto& [widget, place] : placed_) Place(widget, places_.*place);
}

void frmBrindo::ConnectControls() {
  // Question and Create act when the mouse button goes down, with the keys
  // held at that moment; View when it comes up. The button is not left
  // pushed in while a dialog the command opened is up.
  connect(cmdAddQ_, &QPushButton::pressed, this, [this] {
    cmdAddQ_->setDown(false);
    AddQuestionMouseDown(KeysNow());
  });
  connect(cmdMakeTemplateFAQ_, &QPushButton::pressed, this, [this] {
    cmdMakeTemplateFAQ_->setDown(false);
    CreateMouseDown(KeysNow());
  });
  connect(cmdViewFAQ_, &QPushButton::released, this, [this] { ViewMouseUp(KeysNow()); });
  // Upload acts when any mouse button comes up over it (eventFilter); it
  // has no click, so the keyboard does not start it.
  cmdUpload_->installEventFilter(this);
  connect(cmdAddSpecial_, &QPushButton::clicked, this, &frmBrindo::AddHeading);
  connect(cmdUp_, &QPushButton::clicked, this, &frmBrindo::MoveUp);
  connect(cmdDown_, &QPushButton::clicked, this, &frmBrindo::MoveDown);
  connect(cmdDelete_, &QPushButton::clicked, this, &frmBrindo::DeleteSelected);
  connect(cmdSearch_, &QPushButton::clicked, this, &frmBrindo::ShowFindWindow);
  connect(cmdHelp_, &QPushButton::clicked, this, &frmBrindo::Help);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmBrindo::Exit);
  connect(chkOnTop_, &QCheckBox::clicked, this,
          [this](bool checked) { SetAlwaysOnTop(app_, checked); });

  // The right button on the window's own background (not on a control).
  QWidget* client = centralWidget();
  client->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(client, &QWidget::customContextMenuRequested, this, [this, client](const QPoint& at) {
    if (CommandsAllowed() && !client->childAt(at)) mnuFile_->exec(client->mapToGlobal(at));
  });
}

void frmBrindo::AddAction(QMenu* menu, const MenuEntry& entry) {
  QAction* action = menu->addAction(QString::fromUtf8(entry.caption));
  action->setObjectName(entry.name);
  if (*entry.key) action->setShortcut(QKeySequence(QString::fromUtf8(entry.key)));
  connect(action, &QAction::triggered, this, [this, &entry] {
    if (!CommandsAllowed()) return;
    if (entry.command) {
      (this->*entry.command)();
    } else {
      (this->*entry.commandOn)(entry.argument);
    }
  });
}

void frmBrindo::BuildMenus() {
  for (const MenuRow& menuRow : kMenus) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(menuRow.caption));
    menu->setObjectName(menuRow.name);
    menu->menuAction()->setObjectName(menuRow.name);
    for (const MenuEntry& entry : menuRow.entries) {
      if (entry.name) {
        AddAction(menu, entry);
      } else {
        menu->addSeparator();
      }
    }
  }
  mnuFile_ = Menu("mnuFile");
  mnuProject_ = Menu("mnuProject");
  mnuItem_ = Menu("mnuItem");
  mnuTemplates_ = Menu("mnuTemplates");
  mnuHelp_ = Menu("mnuHelp");
  copyFaq_ = Action("CopyFAQ");
  consolidateFaq_ = Action("ConsolidateFAQ");
  editConfigFile_ = Action("mnuEditConfigFile");
  editConfigFile_->setVisible(false);
}

QAction* frmBrindo::Action(const QString& objectName) const {
  return findChild<QAction*>(objectName);
}

QMenu* frmBrindo::Menu(const QString& objectName) const { return findChild<QMenu*>(objectName); }

bool frmBrindo::CommandsAllowed() const {
  // While a long operation runs the window is disabled, yet it lets window
  // events through; a shortcut must not start a second command then.
  return centralWidget()->isEnabled();
}

// ---------------------------------------------------------------------------
// Load, activation, layout, closing

void frmBrindo::FormLoad() {
  RunReported(app_, "frmMAIN:Form_Load", [&] {
    SetRandomTabs(app_, *lstQuestions_);
    ShowEditConfigMenu(app_.Context.PowerUser);
    // Opening the project has just filled the list and selected its first
    // entry; reading the file a second time would change nothing.
    const ProjectContext& c = app_.Context;
    if (c.FaqLoaded && FileExists(c.QuestionListPath) && FileExists(c.ProjectFilePath)) {
      EnableEditButtons(app_);
    } else {
      DisableEditButtons(app_);
    }
    SetMainCaption(app_);
    GetFormPosition(app_, *this, kSection, WindowSizing::Resizable, nullptr);
  });
  ResizeBrindo();
}

void frmBrindo::ShowAfterStartup(StartupOutcome outcome) {
  FormLoad();
  show();
  if (outcome == StartupOutcome::ShowNewFaqWizard) NewFaqWizard();
}

void frmBrindo::FormActivate() {
  if (activating_) return;
  activating_ = true;
  RunReported(app_, "frmMAIN:Form_Activate", [&] {
    ProjectContext& c = app_.Context;
    // Without a project there is no project file to restore the state from;
    // the box keeps what the user chose.
    if (c.FaqLoaded) {
      c.UiReady = false;
      const bool onTop = ProjectString(app_, "APP", "AlwaysOnTop") == "1";
      SetOnTopChecked(onTop);
      c.AlwaysOnTop = onTop;
    }
    c.UiReady = true;
    tavrik::ApplyTopmost(app_, *this);
  });
  activating_ = false;
}

int frmBrindo::MenuBarHeight() const {
  // Asked of the bar rather than read from its geometry: before the window
  // first shows, the bar has not been placed yet.
  QMenuBar* bar = menuBar();
  if (bar->isHidden()) return 0;
  const int forWidth = bar->heightForWidth(width());
  return forWidth > 0 ? forWidth : bar->sizeHint().height();
}

int frmBrindo::ListRowHeight() const {
  if (model_->rowCount() > 0) return std::max(1, lstQuestions_->sizeHintForRow(0));
  return QFontMetrics(lstQuestions_->font()).height() + 2;
}

void frmBrindo::ResizeBrindo() {
  if (resizing_ || isMinimized()) return;
  resizing_ = true;
  RunReported(app_, "frmMAIN:ResizeBrindo", [&] {
    if (isMaximized()) showNormal();
    if (width() != Px(kBrindoClientWidth)) resize(Px(kBrindoClientWidth), height());
    const int menuHeight = MenuBarHeight();
    const int height = PixelsToTwips(this->height() - menuHeight) + kBrindoNonClientHeight;
    // Whole rows only, like the list box this was designed with: the
    // window's height follows the list's, so a height that does not depend
    // on the exact pixel makes the layout settle instead of creeping.
    const ListRows rows{PixelsToTwips(ListRowHeight()),
                        PixelsToTwips(2 * lstQuestions_->frameWidth())};
    const BrindoLayout layout = tavrik::ResizeBrindo(height, places_, rows);
    places_ = layout.Controls;
    PlaceControls();
    const int newHeight = menuHeight + Px(layout.Height - kBrindoNonClientHeight);
    if (newHeight != this->height()) resize(width(), newHeight);
  });
  resizing_ = false;
}

void frmBrindo::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isMinimized()) return;
  RunReported(app_, "frmMAIN:Form_Resize", [&] { ResizeBrindo(); });
}

void frmBrindo::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    if (isMinimized()) {
      if (findWindow_ && findWindow_->isVisible()) {
        findWindow_->hide();
        findHiddenByMinimize_ = true;
      }
    } else {
      if (isMaximized()) QTimer::singleShot(0, this, [this] { ResizeBrindo(); });
      if (findWindow_ && findHiddenByMinimize_) findWindow_->show();
      findHiddenByMinimize_ = false;
    }
  } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    FormActivate();
  }
}

void frmBrindo::closeEvent(QCloseEvent* event) {
  RunReported(app_, "frmMAIN:Form_Unload", [&] {
    SetFormPosition(app_, *this, kSection);
    StoreLastProject(app_);
  });
  // The other windows go with the main window.
  if (findWindow_) {
    findWindow_->hide();
    findWindow_->deleteLater();
  }
  event->accept();
  emit closed();
}

// ---------------------------------------------------------------------------
// Commands

void frmBrindo::OpenFaq() { OpenFaqCommand(app_); }

void frmBrindo::NewFaqWizard() {
  OpenWizard(kIntroScreen);
  // The wizard does not block: the settings are read again as it shows.
  // Without a FAQ there are none, and reading them would make the output
  // folder in whatever folder is current.
  if (app_.Context.FaqLoaded) ReadINI(app_);
}

void frmBrindo::ChooseTemplates() {
  // The Templates menu is offered only with a FAQ open; the sets have
  // nowhere to go without one.
  if (!app_.Context.FaqLoaded) {
    app_.host.ShowMessage(kNoProjectForSet, kProgramTitle);
    return;
  }
  OpenWizard(kTemplateScreen);
}

void frmBrindo::OpenWizard(int mode) {
  if (wizard_) {
    wizard_->raise();
    wizard_->activateWindow();
    return;
  }
  app_.WizardMode = mode;
  // Centred on this window while it still shows.
  wizard_ = new frmNewFAQWizard(app_, this);
  app_.view->SetMainWindowState(false, false);
  wizard_->show();
  wizard_->raise();
  wizard_->activateWindow();
}

void frmBrindo::Exit() {
  RunReported(app_, "frmMAIN:cmdCancel_Click", [&] {
    hide();
    StoreLastProject(app_);
    close();
  });
}

void frmBrindo::AddQuestionMouseDown(KeyModifiers keys) {
  if (keys.None()) {
    AddQuestion();
  } else if (keys.ShiftOnly() || keys.AltOnly()) {
    WriteStatusReport(app_);
  }
}

void frmBrindo::AddQuestion() {
  RunReported(app_, kAddQuestionProc, [&] {
    if (!BeginAddQuestion(app_)) return;
    ShowAnswerEditor(app_, this, EditorFill{});
  });
}

void frmBrindo::AddHeading() {
  if (BeginAddSpecial(app_, EditMode::AddSpecial)) OpenCommandDialog();
}

void frmBrindo::AddCommand() {
  if (BeginAddSpecial(app_, EditMode::AddCommand)) OpenCommandDialog();
}

void frmBrindo::OpenCommandDialog() {
  frmNewCommand dialog(app_, this);
  dialog.exec();
  activateWindow();
}

void frmBrindo::EditSelection() {
  AnswerEdit edit;
  switch (BeginEditSelection(app_, edit)) {
    case EditTarget::Nothing:
      break;
    case EditTarget::CommandDialog:
      OpenCommandDialog();
      break;
    case EditTarget::AnswerEditor: {
      EditorFill fill;
      fill.answer = edit.answer;
      fill.answerFile = edit.answerFile;
      fill.question = edit.question;
      fill.hold = edit.hold;
      fill.caption = "Edit FAQ";
      RunReported(app_, kEditSelectionProc, [&] { ShowAnswerEditor(app_, this, fill); });
      activateWindow();
      break;
    }
  }
}

void frmBrindo::MoveUp() { tavrik::MoveUp(app_); }

void frmBrindo::MoveDown() { tavrik::MoveDown(app_); }

void frmBrindo::DeleteSelected() { DeleteEntry(app_); }

void frmBrindo::ReplaceInAnswers() {
  ShowReplaceDialog(app_, this);
  tavrik::ReplaceInAnswers(app_);
}

void frmBrindo::CreateMouseDown(KeyModifiers keys) { CreateCommand(app_, keys); }

void frmBrindo::CreateWebSite() { CreateCommand(app_, KeyModifiers{}); }

void frmBrindo::ViewMouseUp(KeyModifiers keys) { ViewCommand(app_, keys); }

void frmBrindo::ViewSite() { ViewCommand(app_, KeyModifiers{}); }

void frmBrindo::UploadMouseUp(KeyModifiers keys) { UploadButtonMouseUp(app_, keys, transfers_); }

void frmBrindo::UploadFAQ() { UploadAll(app_, transfers_); }

void frmBrindo::SearchReplaceAll() { SearchAndReplaceAll(app_); }

void frmBrindo::EditGalleryFile() { OpenGalleryFile(app_); }

void frmBrindo::CustomHtmlTags() {
  // Modal over the main window, which takes no input until it closes.
  ShowUserTagsDialog(app_, this);
  activateWindow();
}

void frmBrindo::Settings() {
  if (ShowSettingsDialog(app_, this)) SetMainCaption(app_);
  activateWindow();
}

void frmBrindo::CopyFaq() {
  const std::optional<std::string> copy = CopyFAQ(app_);
  if (!copy) return;
  const std::string problem = OpenProject(app_, *copy);
  if (!problem.empty()) {
    app_.host.ShowMessage(problem, kProgramTitle);
    return;
  }
  Settings();
}

void frmBrindo::ConsolidateFaq() {
  const std::optional<ConsolidateOutcome> outcome = ConsolidateFAQ(app_);
  if (outcome && outcome->open) EditSideFile(outcome->path);
}

void frmBrindo::EditSideFile(const std::string& name) { OpenSideFile(name); }

bool frmBrindo::OpenSideFile(const std::string& name) {
  const std::optional<SideFileEdit> edit = BeginEditSideFile(app_, name);
  if (!edit) return false;
  EditorFill fill;
  fill.answer = edit->text;
  fill.answerFile = edit->name;
  fill.caption = edit->caption;
  ShowAnswerEditor(app_, this, fill);
  activateWindow();
  return true;
}

void frmBrindo::EditTemplate(const std::string& key) {
  if (const std::optional<std::string> path = BeginEditTemplate(app_, key)) EditSideFile(*path);
}

void frmBrindo::EditCssFile() { tavrik::EditCssFile(app_); }

void frmBrindo::EditSearchReplaceFile() { tavrik::EditSearchReplaceFile(app_); }

void frmBrindo::EditConfigFile() {
  // An external editor's changes take effect when the project is opened
  // again.
  if (OpenSideFile(app_.Context.ProjectFilePath)) ReadINI(app_);
}

void frmBrindo::AdvancedSettings() {
  ShowAdvancedSettingsDialog(app_, this);
  activateWindow();
}

void frmBrindo::SpecialTextFormats() {
  ShowSpecialTextDialog(app_, this);
  activateWindow();
}

void frmBrindo::ShowFindWindow() {
  if (!findWindow_) findWindow_ = new frmSearch(app_, this);
  findWindow_->show();
  findWindow_->raise();
  findWindow_->activateWindow();
}

void frmBrindo::Help() { ShowHelp(app_, ""); }

void frmBrindo::ColorPicker() {
  ShowColorPicker(app_, this);
  activateWindow();
}

void frmBrindo::WebSite() { ShellOpen(app_, ProgramWebSite(), "Open"); }

void frmBrindo::About() {
  app_.host.ShowMessage(AboutText(app_.Context.ProjectDir), "About Tavrik");
}

void frmBrindo::ListMouseUp(KeyModifiers keys) {
  if (keys.ShiftOnly()) {
    SelectionToClipboard(app_);
  } else if (keys.CtrlOnly()) {
    URLToClipboard(app_);
  }
}

void frmBrindo::TakeHandOver(const std::string& projectFile) {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  if (wizard_) {
    wizard_->raise();
    wizard_->activateWindow();
  }
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
  }
  if (projectFile.empty()) return;
  handedOverProject_ = projectFile;
  OpenHandedOverProject();
}

void frmBrindo::OpenHandedOverProject() {
  if (handedOverProject_.empty()) return;
  // A dialog or a long operation works on the open project; the other one
  // waits until it has ended, as File, Open would.
  if (!CommandsAllowed() || QApplication::activeModalWidget()) {
    if (!handOverRetry_) {
      handOverRetry_ = new QTimer(this);
      handOverRetry_->setSingleShot(true);
      handOverRetry_->setInterval(250);
      connect(handOverRetry_, &QTimer::timeout, this, &frmBrindo::OpenHandedOverProject);
    }
    handOverRetry_->start();
    return;
  }
  OpenProjectOfLaterStart(app_, std::exchange(handedOverProject_, {}));
}

// ---------------------------------------------------------------------------
// The list

void frmBrindo::ShowSelection() {
  const int row = app_.SelectedEntry() ? app_.ListIndex : -1;
  QItemSelectionModel* selection = lstQuestions_->selectionModel();
  if (row < 0) {
    selection->clear();
    return;
  }
  const QModelIndex index = model_->index(row);
  selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  lstQuestions_->scrollTo(index);
}

void frmBrindo::ListClick() {
  CountQuestions(app_);
  if (!app_.Context.UiReady) return;
  SetLblFAQName();
  SetMainCaption(app_);
}

void frmBrindo::SetLblFAQName() {
  RunReported(app_, kSetLblFAQNameProc, [&] {
    if (auto label = AnswerLabelForSelection(app_)) lblFAQName_->setText(ToQt(*label));
  });
}

// ---------------------------------------------------------------------------
// MainView

void frmBrindo::ShowEditConfigMenu(bool visible) { editConfigFile_->setVisible(visible); }

void frmBrindo::SetOnTopChecked(bool checked) {
  const QSignalBlocker block(chkOnTop_);
  chkOnTop_->setChecked(checked);
}

void frmBrindo::ApplyTopmost(bool topmost) { SetTopmost(*this, topmost); }

void frmBrindo::ListChanged() {
  updatingList_ = true;
  model_->Reset();
  ShowSelection();
  updatingList_ = false;
  ListClick();
}

void frmBrindo::SelectionChanged() {
  updatingList_ = true;
  ShowSelection();
  updatingList_ = false;
  ListClick();
}

void frmBrindo::SetEditButtonsEnabled(bool enabled) {
  for (QPushButton* b : {cmdSearch_, cmdAddSpecial_, cmdAddQ_, cmdUp_, cmdDown_, cmdDelete_,
                         cmdMakeTemplateFAQ_, cmdViewFAQ_, cmdUpload_}) {
    b->setEnabled(enabled);
  }
}

void frmBrindo::SetProjectMenusEnabled(bool enabled) {
  auto apply = [](QMenu* menu, bool on) {
    menu->menuAction()->setEnabled(on);
    // A disabled menu does not stop the shortcuts of its entries.
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator()) a->setEnabled(on);
    }
  };
  apply(mnuProject_, enabled);
  apply(mnuItem_, enabled);
  apply(mnuTemplates_, enabled);
  // The file menu's commands that work on the open project.
  for (QAction* a : {copyFaq_, consolidateFaq_}) {
    a->setEnabled(enabled);
  }
  if (enabled) apply(mnuHelp_, true);
}

void frmBrindo::SetCaption(const std::string& caption) { setWindowTitle(ToQt(caption)); }

void frmBrindo::SetMainWindowState(bool visible, bool enabled) {
  // The window's own widgets, not the window: dialogs it owns stay usable.
  centralWidget()->setEnabled(enabled);
  menuBar()->setEnabled(enabled);
  if (visible && !isVisible()) show();
  if (!visible && isVisible()) hide();
}

bool frmBrindo::FindWindowVisible() const { return findWindow_ && findWindow_->isVisible(); }

bool frmBrindo::FindWindowEnabled() const { return !findWindow_ || findWindow_->isEnabled(); }

void frmBrindo::SetFindWindowState(bool visible, bool enabled) {
  if (!findWindow_) return;
  findWindow_->setEnabled(enabled);
  findWindow_->setVisible(visible);
}

// ---------------------------------------------------------------------------
// Events of the controls

bool frmBrindo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmdUpload_) {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (cmdUpload_->rect().contains(mouse->position().toPoint()) && CommandsAllowed()) {
        // The button comes up first: it is not left pushed in meanwhile.
        cmdUpload_->setDown(false);
        UploadMouseUp(KeysOf(mouse->modifiers()));
      }
    }
    return false;
  }
  if (watched == lstQuestions_->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
        return ListMouseEvent(static_cast<QMouseEvent*>(event));
      default:
        return false;
    }
  }
  if (watched != lstQuestions_) return QMainWindow::eventFilter(watched, event);
  // The list acts when a key comes up, and only for a key that went down in
  // the list: the Enter that closes a message box comes up in the list once
  // the box has gone.
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!key->isAutoRepeat()) listKeyDown_ = key->key();
      return false;
    }
    case QEvent::FocusOut:
      listKeyDown_ = 0;
      return false;
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->isAutoRepeat()) return false;
      const bool wentDownHere = key->key() == listKeyDown_;
      listKeyDown_ = 0;
      return wentDownHere && ListKeyUp(key->key(), key->modifiers());
    }
    default:
      return false;
  }
}

bool frmBrindo::ListMouseEvent(QMouseEvent* mouse) {
  const QModelIndex row = lstQuestions_->indexAt(mouse->position().toPoint());
  // Only a button that comes up over an entry copies: the entry the click
  // selected.
  if (mouse->type() == QEvent::MouseButtonRelease) {
    if (row.isValid() && CommandsAllowed()) ListMouseUp(KeysOf(mouse->modifiers()));
    return false;
  }
  // A single-selection list takes Ctrl and a click on the selected entry
  // for deselecting it, which would leave nothing to copy: the entry is
  // selected here and the list does not see the press (nor a double click,
  // which would open the editor). The pop-up menu of the right button comes
  // all the same: the window asks for it whoever took the press.
  if (!mouse->modifiers().testFlag(Qt::ControlModifier) || !row.isValid()) return false;
  lstQuestions_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
  return true;
}

bool frmBrindo::ListKeyUp(int key, Qt::KeyboardModifiers modifiers) {
  if (!app_.Context.UiReady || !CommandsAllowed()) return false;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    EditSelection();
    return true;
  }
  if (key == Qt::Key_R && modifiers == Qt::ControlModifier) {
    ReplaceInAnswers();
    return true;
  }
  return false;
}

}  // namespace tavrik
