#include "ui/main_window.h"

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
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "content/entry_operations.h"
#include "content/question_list.h"
#include "content/startup.h"
#include "content/status_report.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/shell_services.h"
#include "editor/answer_editor.h"
#include "editor/form_services.h"
#include "editor/replace_dialog.h"
#include "generator/search_replace_all.h"
#include "generator/site_commands.h"
#include "ui/entry_list_model.h"
#include "ui/new_command_dialog.h"
#include "ui/search_window.h"

namespace tavrik {

namespace {

constexpr const char* kSection = "frmBrindo";

// The window is designed in twips for a window whose height includes a
// caption, a menu bar and borders; here those are not part of the client
// area the controls are placed in.
constexpr int kNonClientTwips = 690;
constexpr int kClientWidthTwips = 5745;  // 5865 outer, less the borders
constexpr int kMinHeightTwips = 3800;

int Px(int twips) { return TwipsToPixels(twips); }

KeyModifiers KeysOf(Qt::KeyboardModifiers m) {
  KeyModifiers keys;
  keys.shift = m.testFlag(Qt::ShiftModifier);
  keys.ctrl = m.testFlag(Qt::ControlModifier);
  keys.alt = m.testFlag(Qt::AltModifier);
  return keys;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                        int width, int height, const char* tooltip) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setGeometry(Px(left), Px(top), Px(width), Px(height));
  if (tooltip) b->setToolTip(QString::fromUtf8(tooltip));
  b->setAutoDefault(false);
  return b;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* caption, int left, int top,
                     int width, int height) {
  auto* f = new QGroupBox(QString::fromUtf8(caption), parent);
  f->setObjectName(name);
  f->setGeometry(Px(left), Px(top), Px(width), Px(height));
  return f;
}

}  // namespace

frmBrindo::frmBrindo(AppState& app, QWidget* parent) : QMainWindow(parent), app_(app) {
  setObjectName("frmBrindo");
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setWindowIcon(QIcon::fromTheme("help-faq"));
  BuildControls();
  BuildMenus();

  // Designed size and place; the remembered ones replace them on load.
  centralWidget()->setFixedWidth(Px(kClientWidthTwips));
  setFixedWidth(Px(kClientWidthTwips));
  setMinimumHeight(MenuBarHeight() + Px(kMinHeightTwips - kNonClientTwips));
  resize(Px(kClientWidthTwips), MenuBarHeight() + Px(5730));
  move(Px(1470), Px(2370));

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

  model_ = new EntryListModel(app_, this);
  lstQuestions_ = new QListView(client);
  lstQuestions_->setObjectName("lstQuestions");
  lstQuestions_->setGeometry(Px(240), Px(60), Px(5235), Px(3630));
  lstQuestions_->setModel(model_);
  // Ten thousand entries lay out at once when every row has the same size.
  lstQuestions_->setUniformItemSizes(true);
  lstQuestions_->setSelectionMode(QAbstractItemView::SingleSelection);
  lstQuestions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstQuestions_->setTextElideMode(Qt::ElideNone);
  lstQuestions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lstQuestions_->installEventFilter(this);
  lstQuestions_->viewport()->installEventFilter(this);
  connect(lstQuestions_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (updatingList_) return;
            app_.ListIndex = current.isValid() ? current.row() : -1;
            ListClick();
          });

  frmAdd_ = MakeFrame(client, "frmAdd", " Insert:  ", 240, 3780, 1215, 1380);
  cmdAddQ_ = MakeButton(frmAdd_, "cmdAddQ", "Question", 120, 300, 945, 375,
                        "Add a new question (+ Shift to get a list of questions + answer file "
                        "names)");
  cmdAddSpecial_ = MakeButton(frmAdd_, "cmdAddSpecial", "Heading", 120, 780, 945, 375,
                              "Insert Heading or other special text");

  frmMove_ = MakeFrame(client, "frmMove", " Move:  ", 1740, 3780, 915, 1800);
  cmdUp_ = MakeButton(frmMove_, "cmdUp", "\u25B2", 180, 300, 550, 375,
                      "Move the current question UP in the list");
  cmdDown_ = MakeButton(frmMove_, "cmdDown", "\u25BC", 180, 780, 550, 375,
                        "Move the current question DOWN in the list");
  cmdUp_->setFont(DesignFont(10));
  cmdDown_->setFont(DesignFont(10));
  cmdDelete_ = MakeButton(frmMove_, "cmdDelete", "Del", 180, 1260, 550, 375,
                          "Delete the selected question (and its answer file)");

  frmHTML_ = MakeFrame(client, "frmHTML", " HTML:  ", 2940, 3780, 1215, 1800);
  cmdMakeTemplateFAQ_ =
      MakeButton(frmHTML_, "cmdMakeTemplateFAQ", "Create", 120, 300, 945, 375,
                 "Generate HTML (+Shift to make HTML from just current question)");
  cmdViewFAQ_ =
      MakeButton(frmHTML_, "cmdViewFAQ", "View", 120, 780, 945, 375,
                 "View the FAQ in your default browser (+Shift to view current question)");
  cmdUpload_ =
      MakeButton(frmHTML_, "cmdUpload", "Upload", 120, 1260, 945, 375,
                 "Upload FAQ site to web server (+Shift to upload just current FAQ entry)");

  lblFAQName_ = new QLabel(client);
  lblFAQName_->setObjectName("lblFAQName");
  lblFAQName_->setGeometry(Px(4320), Px(3840), Px(1095), Px(255));

  cmdSearch_ =
      MakeButton(client, "cmdSearch", "F&ind", 4530, 4200, 945, 375, "Search for text in your FAQ");
  cmdHelp_ = MakeButton(client, "cmdHelp", "Help", 4530, 4700, 945, 375, nullptr);
  cmdCancel_ = MakeButton(client, "cmdCancel", "E&xit", 4530, 5200, 945, 375, nullptr);

  chkOnTop_ = new QCheckBox("Always on top", client);
  chkOnTop_->setObjectName("chkOnTop");
  chkOnTop_->setGeometry(Px(240), Px(5340), Px(1395), Px(195));
  // Fonts that stand in for Arial run wider; the caption must still show.
  chkOnTop_->resize(std::max(chkOnTop_->width(), chkOnTop_->sizeHint().width()),
                    std::max(chkOnTop_->height(), chkOnTop_->sizeHint().height()));

  // Question and Create act when the mouse button goes down, with the keys
  // held at that moment; View when it comes up.
  cmdAddQ_->installEventFilter(this);
  cmdMakeTemplateFAQ_->installEventFilter(this);
  cmdViewFAQ_->installEventFilter(this);
  connect(cmdViewFAQ_, &QPushButton::released, this, [this] {
    const KeyModifiers keys = viewKeys_;
    viewKeys_ = {};
    ViewMouseUp(keys);
  });
  connect(cmdAddSpecial_, &QPushButton::clicked, this, &frmBrindo::AddHeading);
  connect(cmdUp_, &QPushButton::clicked, this, &frmBrindo::MoveUp);
  connect(cmdDown_, &QPushButton::clicked, this, &frmBrindo::MoveDown);
  connect(cmdDelete_, &QPushButton::clicked, this, &frmBrindo::DeleteSelected);
  connect(cmdSearch_, &QPushButton::clicked, this, &frmBrindo::ShowFindWindow);
  connect(cmdHelp_, &QPushButton::clicked, this, &frmBrindo::Help);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmBrindo::Exit);
  connect(chkOnTop_, &QCheckBox::clicked, this,
          [this](bool checked) { SetAlwaysOnTop(app_, checked); });
  // Uploading comes with the publishing commands.
  cmdUpload_->setEnabled(false);
  client->installEventFilter(this);
}

QAction* frmBrindo::AddAction(QMenu* menu, const char* name, const char* caption,
                              const QKeySequence& key, bool available,
                              void (frmBrindo::*command)()) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(name);
  if (!key.isEmpty()) action->setShortcut(key);
  // Commands that come with later parts of the program are shown, but
  // cannot be chosen yet.
  action->setProperty("available", available && command != nullptr);
  action->setEnabled(available && command != nullptr);
  if (command) {
    connect(action, &QAction::triggered, this, [this, command] {
      if (CommandsAllowed()) (this->*command)();
    });
  }
  return action;
}

void frmBrindo::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto menu = [&](const char* name, const char* caption) {
    QMenu* m = bar->addMenu(QString::fromUtf8(caption));
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
  };
  using K = QKeySequence;

  mnuFile_ = menu("mnuFile", "&File");
  AddAction(mnuFile_, "mnuOpenFAQ", "&Open FAQ ...", K("Ctrl+O"), true, &frmBrindo::OpenFaq);
  AddAction(mnuFile_, "mnuNewFAQWizard", "New FAQ/FAQ Formatting &Wizard ...", K("Ctrl+N"), false,
            nullptr);
  AddAction(mnuFile_, "CopyFAQ", "Copy FAQ to new location", K(), false, nullptr);
  consolidateFaq_ =
      AddAction(mnuFile_, "ConsolidateFAQ", "Consolidate FAQ to TextFile", K(), false, nullptr);
  mnuFile_->addSeparator();
  AddAction(mnuFile_, "mnuExit", "E&xit", K("Ctrl+X"), true, &frmBrindo::Exit);

  mnuProject_ = menu("mnuProject", "F&AQ");
  AddAction(mnuProject_, "mnuMakeFAQ", "&Create web site", K("Ctrl+M"), true,
            &frmBrindo::CreateWebSite);
  AddAction(mnuProject_, "mnuViewFAQ", "&View", K("Ctrl+V"), true, &frmBrindo::ViewSite);
  AddAction(mnuProject_, "mnuUploadFAQ", "&Upload FAQ to web", K("Ctrl+W"), false, nullptr);
  mnuProject_->addSeparator();
  AddAction(mnuProject_, "mnuSettings", "&Settings ...", K("Ctrl+S"), false, nullptr);
  AddAction(mnuProject_, "mnuAdvancedSettings", "&Advanced settings ...", K("Ctrl+A"), false,
            nullptr);
  mnuProject_->addSeparator();
  AddAction(mnuProject_, "mnuSpecialTextFormats", "Special Text formats", K(), false, nullptr);
  AddAction(mnuProject_, "mnuHTMLTags", "Custom HTML tags", K(), false, nullptr);
  mnuProject_->addSeparator();
  AddAction(mnuProject_, "mnuMetaKeys", "Keywords", K(), false, nullptr);
  AddAction(mnuProject_, "mnuMetaDescription", "Description", K(), false, nullptr);
  AddAction(mnuProject_, "mnuTextBefore", "Text before", K(), false, nullptr);
  AddAction(mnuProject_, "mnuTextAfter", "Text after", K(), false, nullptr);
  AddAction(mnuProject_, "mnuEditGalleryFile", "Edit Gallery file", K(), false, nullptr);
  AddAction(mnuProject_, "mnuSearchReplaceAll", "Search && Replace All", K(), true,
            &frmBrindo::SearchReplaceAll);
  AddAction(mnuProject_, "mnuEditSearchReplaceFile", "Edit Search/Replace file", K(), false,
            nullptr);
  editConfigFile_ =
      AddAction(mnuProject_, "mnuEditConfigFile", "Edit Config (TQA) file", K(), false, nullptr);
  editConfigFile_->setVisible(false);

  mnuItem_ = menu("mnuItem", "&Item");
  AddAction(mnuItem_, "mnuEditSelectedItem", "&Edit selected item", K("Ctrl+E"), true,
            &frmBrindo::EditSelection);
  mnuItem_->addSeparator();
  AddAction(mnuItem_, "mnuAddQuestion", "Add &Question", K("Ctrl+Q"), true,
            &frmBrindo::AddQuestion);
  AddAction(mnuItem_, "mnuAddSection", "Add &Heading", K("Ctrl+H"), true, &frmBrindo::AddHeading);
  AddAction(mnuItem_, "mnuAddCMD", "Add &CMD", K("Ctrl+C"), true, &frmBrindo::AddCommand);
  mnuItem_->addSeparator();
  AddAction(mnuItem_, "mnuMoveUp", "Move &Up", K("Ctrl+U"), true, &frmBrindo::MoveUp);
  AddAction(mnuItem_, "mnuMoveDown", "Move &Down", K("Ctrl+D"), true, &frmBrindo::MoveDown);
  AddAction(mnuItem_, "mnuDelete", "Delete", K(), true, &frmBrindo::DeleteSelected);
  AddAction(mnuItem_, "mnuFind", "&Find", K("Ctrl+F"), true, &frmBrindo::ShowFindWindow);

  mnuTemplates_ = menu("mnuTemplates", "&Templates");
  AddAction(mnuTemplates_, "mnuEditMainPageTemplate", "Edit Main Page template ...", K(), false,
            nullptr);
  AddAction(mnuTemplates_, "mnuEditAnswerPageTemplate", "Edit Answer Page template ...", K(), false,
            nullptr);
  AddAction(mnuTemplates_, "mnuEditFullFAQTemplate", "Edit Full FAQ template ...", K(), false,
            nullptr);
  AddAction(mnuTemplates_, "mnuEditCSSFile", "Edit CSS File", K(), false, nullptr);
  mnuTemplates_->addSeparator();
  AddAction(mnuTemplates_, "mnuChooseTemplates", "Choose templates", K(), false, nullptr);

  mnuHelp_ = menu("mnuHelp", "&Help");
  AddAction(mnuHelp_, "mnuTavrikHelpTopics", "&Tavrik Help topics ...", K(Qt::Key_F1), true,
            &frmBrindo::Help);
  AddAction(mnuHelp_, "mnuHTMLColorPicker", "&HTML Color Picker", K(), false, nullptr);
  AddAction(mnuHelp_, "mnuTavrikSite", "Tavrik Web Site", K(), false, nullptr);
  AddAction(mnuHelp_, "mnuAboutTavrik", "&About Tavrik", K(), false, nullptr);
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
    if (width() != Px(kClientWidthTwips)) resize(Px(kClientWidthTwips), height());
    const int menuHeight = MenuBarHeight();
    const int clientHeight = height() - menuHeight;
    int h = PixelsToTwips(clientHeight) + kNonClientTwips;
    if (h < kMinHeightTwips) h = kMinHeightTwips;

    // Whole rows only, like the list box this was designed with: the
    // window's height follows the list's, so a height that does not depend
    // on the exact pixel makes the layout settle instead of creeping.
    const int frame = 2 * lstQuestions_->frameWidth();
    const int rowHeight = ListRowHeight();
    const int target = Px(h - 2700);
    const int rows = std::max(1, (target - frame) / rowHeight);
    const int listHeight = rows * rowHeight + frame;
    lstQuestions_->resize(lstQuestions_->width(), listHeight);

    const int b = lstQuestions_->y() + listHeight;
    for (QGroupBox* f : {frmAdd_, frmMove_, frmHTML_}) f->move(f->x(), b + Px(100));
    lblFAQName_->move(cmdSearch_->x(), b + Px(200));
    cmdSearch_->move(cmdSearch_->x(), b + Px(500));
    cmdHelp_->move(cmdHelp_->x(), cmdSearch_->y() + cmdSearch_->height() + Px(150));
    cmdCancel_->move(cmdCancel_->x(), cmdHelp_->y() + cmdHelp_->height() + Px(150));
    chkOnTop_->move(chkOnTop_->x(), frmAdd_->y() + frmAdd_->height() + Px(200));

    const int newHeight = menuHeight + chkOnTop_->y() + Px(1065 - kNonClientTwips);
    if (newHeight != height()) resize(width(), newHeight);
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

void frmBrindo::SearchReplaceAll() { SearchAndReplaceAll(app_); }

void frmBrindo::ShowFindWindow() {
  if (!findWindow_) findWindow_ = new frmSearch(app_, this);
  findWindow_->show();
  findWindow_->raise();
  findWindow_->activateWindow();
}

void frmBrindo::Help() { ShowHelp(app_, ""); }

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
                         cmdMakeTemplateFAQ_, cmdViewFAQ_}) {
    b->setEnabled(enabled);
  }
  cmdUpload_->setEnabled(false);
}

void frmBrindo::SetProjectMenusEnabled(bool enabled) {
  auto apply = [](QMenu* menu, bool on) {
    menu->menuAction()->setEnabled(on);
    // A disabled menu does not stop the shortcuts of its entries.
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator()) a->setEnabled(on && a->property("available").toBool());
    }
  };
  apply(mnuProject_, enabled);
  apply(mnuItem_, enabled);
  apply(mnuTemplates_, enabled);
  consolidateFaq_->setEnabled(enabled && consolidateFaq_->property("available").toBool());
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
  const QEvent::Type type = event->type();
  auto* widget = qobject_cast<QWidget*>(watched);
  const bool usable = widget && widget->isEnabled() && CommandsAllowed();

  if ((watched == cmdAddQ_ || watched == cmdMakeTemplateFAQ_) && type == QEvent::MouseButtonPress) {
    // The command runs on the press itself; the button is not left pushed
    // in while a dialog it opened is up.
    if (!usable) return false;
    const KeyModifiers keys = KeysOf(static_cast<QMouseEvent*>(event)->modifiers());
    if (watched == cmdAddQ_) {
      AddQuestionMouseDown(keys);
    } else {
      CreateMouseDown(keys);
    }
    return true;
  }
  if (watched == cmdViewFAQ_ && type == QEvent::MouseButtonRelease) {
    viewKeys_ = KeysOf(static_cast<QMouseEvent*>(event)->modifiers());
    return false;
  }
  if (watched == lstQuestions_ && type == QEvent::KeyRelease) {
    if (!app_.Context.UiReady || !CommandsAllowed()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      EditSelection();
      return true;
    }
    if (key->key() == Qt::Key_R && key->modifiers() == Qt::ControlModifier) {
      ReplaceInAnswers();
      return true;
    }
    return false;
  }
  if (lstQuestions_ && watched == lstQuestions_->viewport()) {
    if (type == QEvent::MouseButtonRelease && CommandsAllowed() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      mnuItem_->exec(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      return true;
    }
    if (type == QEvent::MouseButtonDblClick && CommandsAllowed()) {
      // The first click of the two has selected the entry.
      SetLblFAQName();
      EditSelection();
      return true;
    }
    return false;
  }
  if (watched == centralWidget() && type == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && CommandsAllowed()) {
    mnuFile_->exec(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tavrik
