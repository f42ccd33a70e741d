// frmBrindo, the program's main window: the question list, the command
// buttons and menus, the caption and the answer-file label. Commands are
// wired to the procedures below the windows; this class owns only the
// window, its layout and its events.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "content/startup.h"
#include "core/key_modifiers.h"
#include "core/main_view.h"
#include "publish/ftp_upload.h"
#include "ui/frm_new_faq_wizard.h"
#include "ui/main_window_layout.h"
#include "ui/search_window.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListView;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTimer;

namespace tavrik {

struct AppState;
class EntryListModel;
struct MenuEntry;

class frmBrindo : public QMainWindow, public MainView {
  Q_OBJECT

 public:
  explicit frmBrindo(AppState& app, QWidget* parent = nullptr);
  ~frmBrindo() override;

  // The load step, run once start-up has opened a project (or failed to):
  // menu visibility, edit buttons, caption and the remembered position.
  void FormLoad();
  // The load step, then the window shown; with the wizard over it when
  // start-up asks for it.
  void ShowAfterStartup(StartupOutcome outcome);
  // Each time the window becomes active: the "Always on top" state from the
  // project file.
  void FormActivate();
  void ResizeBrindo();

  // Commands, as the buttons, menus and keys start them.
  void OpenFaq();
  // "New FAQ/FAQ Formatting &Wizard ...": the wizard at its introduction.
  void NewFaqWizard();
  // "Choose templates": the wizard at its template step, for the open FAQ.
  void ChooseTemplates();
  void Exit();
  void AddQuestionMouseDown(KeyModifiers keys);
  void AddQuestion();
  void AddHeading();
  void AddCommand();
  void EditSelection();
  void MoveUp();
  void MoveDown();
  void DeleteSelected();
  void ReplaceInAnswers();
  void CreateMouseDown(KeyModifiers keys);
  void ViewMouseUp(KeyModifiers keys);
  void CreateWebSite();  // "&Create web site": Create with no key held
  void ViewSite();       // "&View": View with no key held
  void UploadMouseUp(KeyModifiers keys);
  void UploadFAQ();  // "&Upload FAQ to web": the whole-site upload, no question
  void SearchReplaceAll();
  void EditGalleryFile();
  void CustomHtmlTags();  // "Custom HTML tags": the custom tags dialog
  void Settings();        // "&Settings ...": the settings dialog
  // "Copy FAQ to new location": copies, opens the copy and shows its
  // settings.
  void CopyFaq();
  // "Consolidate FAQ to TextFile": writes WholeFAQ.TXT and opens it.
  void ConsolidateFaq();
  // Opens a side file (a full path, or a name of the FAQ folder) in the
  // preferred editor, or in the answer editor over this window.
  void EditSideFile(const std::string& name);
  // The page template of Templates/<key> ("Main", "Answer", "FullFAQ").
  void EditTemplate(const std::string& key);
  void EditCssFile();
  void EditSearchReplaceFile();
  // "Edit Config (TQA) file": the project file in a side-file editor; edits
  // made in the answer editor take effect when it closes.
  void EditConfigFile();
  void AdvancedSettings();    // "&Advanced settings ..."
  void SpecialTextFormats();  // "Special Text formats"
  void ShowFindWindow();
  void Help();
  void ColorPicker();  // "&HTML Color Picker"
  void WebSite();      // "Tavrik Web Site"
  void About();        // "&About Tavrik"
  // A mouse button came up over the list: Shift alone copies the selected
  // answer to the clipboard, Ctrl alone its question and address.
  void ListMouseUp(KeyModifiers keys);

  // A later start of the program handed over to this one: the window (or
  // the dialog open over it) comes to the front, and the project file, when
  // there is one, is opened once no dialog or long operation is running.
  void TakeHandOver(const std::string& projectFile);

  // How uploads reach the server (the program gives libcurl's transfer;
  // without one, the command-line FTP client).
  void SetTransferFactory(TransferFactory transfers) { transfers_ = std::move(transfers); }

  // The find window while it is open, else nullptr.
  frmSearch* FindWindow() const { return findWindow_; }
  // The new-FAQ wizard while it is open, else nullptr.
  frmNewFAQWizard* Wizard() const { return wizard_; }
  QAction* Action(const QString& objectName) const;
  QMenu* Menu(const QString& objectName) const;

  // MainView
  void ShowEditConfigMenu(bool visible) override;
  void SetOnTopChecked(bool checked) override;
  void ApplyTopmost(bool topmost) override;
  void ListChanged() override;
  void SelectionChanged() override;
  void SetEditButtonsEnabled(bool enabled) override;
  void SetProjectMenusEnabled(bool enabled) override;
  void SetCaption(const std::string& caption) override;
  void SetMainWindowState(bool visible, bool enabled) override;
  bool FindWindowVisible() const override;
  bool FindWindowEnabled() const override;
  void SetFindWindowState(bool visible, bool enabled) override;

 signals:
  // The window has closed; the program ends.
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildList(QWidget* client);
  void BuildButtons(QWidget* client);  // the frames and the buttons
  void ConnectControls();
  void BuildMenus();
  void AddAction(QMenu* menu, const MenuEntry& entry);
  // Places the control at its rectangle of places_, now and on each layout.
  void Placed(QWidget* widget, TwipsRect BrindoControls::*place);
  void PlaceControls();
  // A key that went down and came up in the list; true when it acted.
  bool ListKeyUp(int key, Qt::KeyboardModifiers modifiers);
  // Mouse events of the list's viewport; true when the list is not to see
  // the event.
  bool ListMouseEvent(QMouseEvent* mouse);
  void ShowSelection();
  void ListClick();
  void SetLblFAQName();
  // EditSideFile; true when the answer editor took the file (no external
  // editor is set).
  bool OpenSideFile(const std::string& name);
  void OpenCommandDialog();
  int ListRowHeight() const;
  int MenuBarHeight() const;
  bool CommandsAllowed() const;
  void OpenHandedOverProject();
  // Hides and disables this window and shows the wizard at the screen that
  // `mode` names, without waiting for it.
  void OpenWizard(int mode);

  AppState& app_;
  BrindoControls places_;
  std::vector<std::pair<QWidget*, TwipsRect BrindoControls::*>> placed_;
  EntryListModel* model_ = nullptr;
  QListView* lstQuestions_ = nullptr;
  QGroupBox* frmAdd_ = nullptr;
  QGroupBox* frmMove_ = nullptr;
  QGroupBox* frmHTML_ = nullptr;
  QPushButton* cmdAddQ_ = nullptr;
  QPushButton* cmdAddSpecial_ = nullptr;
  QPushButton* cmdUp_ = nullptr;
  QPushButton* cmdDown_ = nullptr;
  QPushButton* cmdDelete_ = nullptr;
  QPushButton* cmdMakeTemplateFAQ_ = nullptr;
  QPushButton* cmdViewFAQ_ = nullptr;
  QPushButton* cmdUpload_ = nullptr;
  QLabel* lblFAQName_ = nullptr;
  QPushButton* cmdSearch_ = nullptr;
  QPushButton* cmdHelp_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QCheckBox* chkOnTop_ = nullptr;
  QMenu* mnuFile_ = nullptr;
  QMenu* mnuProject_ = nullptr;
  QMenu* mnuItem_ = nullptr;
  QMenu* mnuTemplates_ = nullptr;
  QMenu* mnuHelp_ = nullptr;
  QAction* copyFaq_ = nullptr;
  QAction* consolidateFaq_ = nullptr;
  QAction* editConfigFile_ = nullptr;
  QPointer<frmSearch> findWindow_;
  QPointer<frmNewFAQWizard> wizard_;
  TransferFactory transfers_;
  std::string handedOverProject_;  // waiting to be opened
  QTimer* handOverRetry_ = nullptr;

  int listKeyDown_ = 0;  // the key that last went down in the list, if still down
  bool updatingList_ = false;
  bool resizing_ = false;
  bool activating_ = false;
  bool findHiddenByMinimize_ = false;
  bool closing_ = false;
};

}  // namespace tavrik
