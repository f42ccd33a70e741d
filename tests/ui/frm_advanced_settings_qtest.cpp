/*
 * Opens the advanced settings dialog on a project written for each test, works its widgets as a
 * user would, and checks the project file, the settings held in memory and the calls made to the
 * host. Stored values are read when the dialog opens and go back to the file only on Save, which
 * also reloads the settings. External program sections in the project decide how tall the dialog
 * is and which extra buttons it shows. The last test reaches the same dialog through the main
 * window's menu.
 */
#include "ui/frm_advanced_settings.h"

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/app_state.h"
#include "core/paths.h"
#include "core/settings.h"
#include "editor/form_services.h"
#include "support/build_tree.h"
#include "support/dialog_test.h"
#include "support/editor_window.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"

using tavrik::AppState;
using tavrik::frmAdvancedSettings;
using tavrik::HostCall;
using tavrik::ProjectString;
using tavrik::TwipsToPixels;
using tavrik::testing::Get;
using tavrik::testing::WriteBytes;

namespace {

// Default counts from 1, so 2 means html, which is index 1 in the combo. The text ends inside the
// App section, so a key added straight after it belongs to that section.
constexpr const char* kExtensions =
    "[AnswerExt]\r\nCount=5\r\n1=htm\r\n2=html\r\n3=asp\r\n4=php\r\n5=php3\r\nDefault=2\r\n"
    "[App]\r\nHTMLEditor=/usr/bin/kate\r\nOldHTML=0\r\n";
// Starts with a section of its own, so it can be added to any project text that ends in a line
// break.
constexpr const char* kOneExternal =
    "[External1]\r\nFullPathToExe=PROG\r\nParm1=HTMLDirindex.html\r\nButtonText=Check links\r\n";

using Project = tavrik::testing::DialogProject;

// The result can be null, so the tests check it before they use the window.
std::unique_ptr<frmAdvancedSettings> Open(AppState& app) {
  return tavrik::testing::ShowActive<frmAdvancedSettings>(app);
}

QComboBox* List(QWidget& w) { return Get<QComboBox>(w, "cboAnswerExtension"); }
QLineEdit* Editor(QWidget& w) { return Get<QLineEdit>(w, "txtHTMLEditor"); }
QPushButton* Button(QWidget& w, const char* name) { return Get<QPushButton>(w, name); }
// Sends a real mouse click, which a hidden or disabled button would not act on.
void Click(QWidget& w, const char* name) { QTest::mouseClick(Button(w, name), Qt::LeftButton); }

// Another window takes the focus and gives it back, as a message box does.
bool LeaveAndComeBack(QWidget& w) {
  // Lives only for this call: by the time it is destroyed the dialog has been made active again,
  // unless a wait has failed.
  QWidget other;
  other.show();
  other.activateWindow();
  // The dialog must really lose the focus first, or coming back to it would not be a change it
  // could react to.
  if (!QTest::qWaitForWindowActive(&other)) return false;
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

}  // namespace

// Most tests open the dialog directly; just the last one goes through the main window.
class FrmAdvancedSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithTheStoredChoiceAndEditor() {
    Project p(kExtensions);
    auto w = Open(p.app());
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Advanced Settings"));
    QCOMPARE(List(*w)->count(), 5);
    QCOMPARE(List(*w)->itemText(4), QStringLiteral("php3"));
    QVERIFY(!List(*w)->isEditable());
    // Default=2 in the project, less one for the combo's count from 0.
    QCOMPARE(List(*w)->currentIndex(), 1);
    QCOMPARE(Editor(*w)->text(), QStringLiteral("/usr/bin/kate"));
    // The editor is in the shared settings as soon as the dialog is up, while the answer extension
    // is loaded only on Save, as a test below shows.
    QCOMPARE(p.app().Context.HtmlEditor, std::string("/usr/bin/kate"));
    // The button called cmdOK is the Help button; saving is on cmdSave.
    QCOMPARE(Button(*w, "cmdOK")->text(), QStringLiteral("&Help"));
    QCOMPARE(Button(*w, "cmdSave")->text(), QStringLiteral("&Save"));
    QCOMPARE(Button(*w, "cmdCancel")->text(), QStringLiteral("&Cancel"));
  }

  // One external section makes the dialog taller, from 1935 to 2670 twips, and shows the first of
  // three buttons. The width stays the same.
  void theHeightAndButtonsFollowTheExternalSections() {
    struct Case {
      std::string tqa;
      int height;
      // Counted from 0, while the buttons' names count from 1, hence the n - 1 below.
      bool shown[3];
    } cases[] = {
        {kExtensions, 1935, {false, false, false}},
        {std::string(kExtensions) + kOneExternal, 2670, {true, false, false}},
    };
    for (const Case& c : cases) {
      Project p(c.tqa);
      auto w = Open(p.app());
      QVERIFY(w);
      QCOMPARE(w->height(), TwipsToPixels(c.height));
      QCOMPARE(w->width(), TwipsToPixels(4470));
      // Equal limits mean the user cannot resize the dialog, so its height comes from the sections
      // alone.
      QCOMPARE(w->minimumSize(), w->maximumSize());
      for (int n = 1; n <= 3; ++n) {
        const std::string name = "cmdExternalProgram" + std::to_string(n);
        QPushButton* button = Button(*w, name.c_str());
        QCOMPARE(button->isVisible(), c.shown[n - 1]);
        // A shown button lies inside the dialog, below the others.
        if (c.shown[n - 1]) {
          // Catches a button that is visible but lies outside a dialog that did not grow.
          QVERIFY(button->geometry().bottom() < w->height());
          QVERIFY(button->y() > Button(*w, "cmdSave")->geometry().bottom());
        }
      }
    }
  }

  // HTMLDir in the stored parameter is replaced by the project's HTML folder. Two clicks must give
  // two starts, and the dialog stays open after them.
  void anExternalButtonStartsItsProgramThroughTheHost() {
    Project p(std::string(kExtensions) + kOneExternal);
    auto w = Open(p.app());
    QVERIFY(w);
    QCOMPARE(Button(*w, "cmdExternalProgram1")->text(), QStringLiteral("Check links"));
    Click(*w, "cmdExternalProgram1");
    Click(*w, "cmdExternalProgram1");
    // The five spaces at the end are part of the line the host receives, so they count in the
    // comparison.
    const std::string line = "PROG " + p.folder + "HTML/index.html     ";
    QCOMPARE(p.t.host.Texts(HostCall::Kind::StartProgram), (std::vector<std::string>{line, line}));
    QVERIFY(w->isVisible());
  }

  // Index 3 is stored as 4, which names php. The values are checked both in the file and in
  // memory, since Save has to write them first and then reload.
  void saveWritesBothKeysAndReloadsTheSettings() {
    Project p(kExtensions);
    auto w = Open(p.app());
    QVERIFY(w);
    QCOMPARE(p.app().Context.AnswerExt, std::string("HTM"));  // not loaded yet
    List(*w)->setCurrentIndex(3);
    // The path contains a space and is expected back without quotes or other changes.
    Editor(*w)->setText("/opt/My Editor/ed");
    Click(*w, "cmdSave");
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(ProjectString(p.app(), "AnswerExt", "Default"), std::string("4"));
    QCOMPARE(ProjectString(p.app(), "App", "HTMLEditor"), std::string("/opt/My Editor/ed"));
    // The project text starts with 0 here, so the 1 comes from saving.
    QCOMPARE(ProjectString(p.app(), "App", "OldHTML"), std::string("1"));
    QCOMPARE(p.app().Context.AnswerExt, std::string("php"));
    QCOMPARE(p.app().Context.HtmlEditor, std::string("/opt/My Editor/ed"));
    // The dialog's place is kept for the next time.
    QVERIFY(!ProjectString(p.app(), "frmAdvancedSettings", "Left").empty());
  }

  // Each way out gets a fresh project and the same two changes, and the project file must come out
  // byte for byte the same.
  void cancelEscapeAndClosingWriteNoSetting() {
    enum class Way { Cancel, Escape, Close };
    for (const Way way : {Way::Cancel, Way::Escape, Way::Close}) {
      // The added key falls into the App section. It stops the dialog from storing its place on
      // closing, which would change the file and fail the comparison.
      Project p(std::string(kExtensions) + "RememberWindowPositions=NO\r\n");
      const std::string before = p.Tqa();
      auto w = Open(p.app());
      QVERIFY(w);
      List(*w)->setCurrentIndex(4);
      Editor(*w)->setText("/bin/other");
      if (way == Way::Cancel) Click(*w, "cmdCancel");
      if (way == Way::Escape) QTest::keyClick(w.get(), Qt::Key_Escape);
      if (way == Way::Close) w->close();
      QVERIFY(!w->isVisible());
      // All three ways count as rejected, so a caller can tell them from Save.
      QCOMPARE(w->result(), int(QDialog::Rejected));
      QCOMPARE(p.Tqa(), before);
    }
  }

  // Getting the focus back must reread the external sections without reloading the two fields. The
  // values chosen here differ from the stored html and kate, so a reload would show.
  void comingBackKeepsTheUsersChoiceAndRefreshesTheButtons() {
    Project p(kExtensions);
    auto w = Open(p.app());
    QVERIFY(w);
    List(*w)->setCurrentIndex(4);
    Editor(*w)->setText("/bin/mine");
    // Meanwhile an external program has given the project a button.
    WriteBytes(p.folder + "TAVRIK.TQA", p.Tqa() + kOneExternal);
    // The file was changed while the dialog was open; only this round trip gives it a reason to
    // look again.
    QVERIFY(LeaveAndComeBack(*w));
    QCOMPARE(List(*w)->currentIndex(), 4);
    QCOMPARE(Editor(*w)->text(), QStringLiteral("/bin/mine"));
    QVERIFY(Button(*w, "cmdExternalProgram1")->isVisible());
    QCOMPARE(w->height(), TwipsToPixels(2670));
  }

  // The paths are replaced before the dialog opens, so the help page is looked for in the build
  // tree. The page goes to the host as an absolute path, and the dialog stays open.
  void helpOpensTheHelpsStartPage() {
    Project p(kExtensions);
    p.app().paths = tavrik::testing::BuildTreeAppPaths();
    auto w = Open(p.app());
    QVERIFY(w);
    Click(*w, "cmdOK");
    const std::string index = tavrik::AbsolutePath(tavrik::testing::BuildTreeProgramDir() +
                                                   "../share/tavrik/HELP/index.html");
    QCOMPARE(p.t.host.Texts(HostCall::Kind::OpenDocument), std::vector<std::string>{index});
    QVERIFY(w->isVisible());
  }

  // The dialog must be modal with the main window as its parent. Index 2 is the third extension,
  // asp, and finding it in the main window's settings shows that both share one state.
  void theMainWindowsMenuEntryOpensTheDialogModally() {
    tavrik::testing::OpenWindow w("[FAQ]\r\n" + std::string(kExtensions));
    QVERIFY(w.ok);
    QAction* entry = w.window->Action("mnuAdvancedSettings");
    QVERIFY(entry->isEnabled());
    QString opened;
    bool modalOverMain = false;
    tavrik::testing::WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      opened = dialog->objectName();
      modalOverMain = dialog->isModal() && dialog->parentWidget() == w.window.get();
      dialog->findChild<QComboBox*>("cboAnswerExtension")->setCurrentIndex(2);
      dialog->findChild<QPushButton*>("cmdSave")->click();
    });
    // Returns only once the handler has saved and so closed the dialog, which makes the checks
    // below run on the final state.
    entry->trigger();
    QCOMPARE(opened, QStringLiteral("frmAdvancedSettings"));
    QVERIFY(modalOverMain);
    QCOMPARE(w.t.app->Context.AnswerExt, std::string("asp"));
    QVERIFY(w.t.unexpected.empty());
  }
};

// Runs the tests of this class as a program of its own.
TAVRIK_QTEST_MAIN(FrmAdvancedSettingsTest)
#include "frm_advanced_settings_qtest.moc"
