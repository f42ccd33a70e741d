// Every entry of every menu of the main window, chosen in turn on a new
// project opened in power-user mode: each one is enabled and does its job —
// a dialog or window opens, a file opens in the editor, or the command
// reaches the desktop through the host.
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "content/startup.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "project/new_project.h"
#include "support/build_tree.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"
#include "ui/main_window.h"

namespace tavrik {
namespace {

using testing::NoOtherInstance;
using testing::WhenModal;
using testing::WindowTestApp;
using Kind = HostCall::Kind;

// What choosing an entry must lead to.
struct Effect {
  enum class Type { Modal, Window, Host, Changes, Closes } type;
  // The window's object name or caption start; the call's text start; the
  // file that changes.
  std::string what;
  Kind call = Kind::Message;
};

Effect Modal(std::string window) { return {Effect::Type::Modal, std::move(window)}; }
Effect Window(std::string window) { return {Effect::Type::Window, std::move(window)}; }
Effect Call(Kind call, std::string text = {}) {
  return {Effect::Type::Host, std::move(text), call};
}
Effect Changes(std::string file) { return {Effect::Type::Changes, std::move(file)}; }

struct Step {
  const char* action;
  Effect effect;
  std::function<void(WindowTestApp&)> prepare = {};  // answers the command will ask for
};

// A modal window's name for the table: its object name, and its caption.
bool Names(const QWidget* w, const std::string& what) {
  return w->objectName().toStdString() == what || w->windowTitle().toStdString().starts_with(what);
}

class MenuWalkTest : public QObject {
  Q_OBJECT

 private slots:
  void everyMenuEntryIsEnabledAndDoesItsJob() {
    WindowTestApp t;
    // The help pages of the build tree; the settings stay in the test's own
    // folders.
    t.app->paths = testing::BuildTreeAppPaths();
    const std::string folder = t.root.MakeFolder("walk");
    QVERIFY(MakeNewProject(*t.app, folder));
    // Power-user mode shows "Edit Config (TQA) file"; the style sheet and
    // the rules file have somewhere to open.
    WriteProjectSetting(*t.app, "App", "PowerUser", "1");
    WriteProjectSetting(*t.app, "FAQ", "CSSFile", "FAQ/site.css");
    testing::WriteBytes(folder + "FAQ/site.css", "body { margin: 0 }\r\n");
    WriteAppSetting(*t.app, "SearchAndReplace", "SearchAndReplaceFile", "rules.txt");
    testing::WriteBytes(t.app->paths.SettingsDir() + "rules.txt", "colour=color\r\n");
    frmBrindo window(*t.app);
    testing::WriteBytes(folder + "FAQ/Tavrik.TXT", testing::Questions(3, 1));
    for (const char* answer : {"FAQ00001", "FAQ00002", "FAQ00003"}) {
      testing::WriteBytes(folder + "FAQ/" + answer + ".TXT", "An answer.\r\n");
    }
    QVERIFY(OpenProject(*t.app, folder + "TAVRIK.TQA").empty());
    window.FormLoad();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The second question: it can move either way.
    t.app->ListIndex = 3;
    t.app->view->SelectionChanged();

    const std::vector<Step> steps = Steps(folder, t.app->Context.ProjectFilePath);
    std::vector<std::string> walked;
    for (const Step& step : steps) {
      QAction* action = window.Action(step.action);
      QVERIFY2(action, step.action);
      QVERIFY2(action->isVisible() && action->isEnabled(), step.action);
      if (step.prepare) step.prepare(t);
      Choose(window, t, step);
      if (QTest::currentTestFailed()) return;
      QVERIFY2(t.host.PendingAnswers() == 0, step.action);
      walked.push_back(step.action);
    }
    // Every entry of every menu was walked.
    std::vector<std::string> entries;
    for (QAction* top : window.menuBar()->actions()) {
      for (QAction* a : top->menu()->actions()) {
        if (!a->isSeparator()) entries.push_back(a->objectName().toStdString());
      }
    }
    std::sort(entries.begin(), entries.end());
    std::sort(walked.begin(), walked.end());
    QCOMPARE(walked, entries);
    QVERIFY2(t.unexpected.empty(), t.unexpected.empty() ? "" : t.unexpected.front().c_str());
  }

 private:
  static std::vector<Step> Steps(const std::string& folder, const std::string& projectFile) {
    auto createButDoNotView = [](WindowTestApp& t) {
      t.host.QueueAnswer(Answer::OK, "Create HTML?");
      t.host.QueueAnswer(Answer::No);
    };
    auto no = [](WindowTestApp& t) { t.host.QueueAnswer(Answer::No); };
    auto cancelFile = [](WindowTestApp& t) { t.host.QueueFile(std::nullopt); };
    auto cancelQuestion = [](WindowTestApp& t) { t.host.QueueAnswer(Answer::Cancel); };
    return {
        {"mnuOpenFAQ", Call(Kind::FileDialog), cancelFile},
        {"mnuNewFAQWizard", Window("frmNewFAQWizard")},
        {"CopyFAQ", Call(Kind::Question, "Copy structure AND content?"), cancelQuestion},
        {"ConsolidateFAQ", Modal("Editing " + folder + "FAQ/WholeFAQ.TXT")},
        {"mnuMakeFAQ", Call(Kind::ShowProgress), createButDoNotView},
        {"mnuViewFAQ", Call(Kind::OpenDocument, folder + "HTML/")},
        {"mnuUploadFAQ", Call(Kind::Message, "Missing FTPSite, UserName, Password or UploadTo")},
        {"mnuSettings", Modal("frmSettings")},
        {"mnuAdvancedSettings", Modal("frmAdvancedSettings")},
        {"mnuSpecialTextFormats", Modal("frmSpecialText")},
        {"mnuHTMLTags", Modal("frmUserTags")},
        {"mnuMetaKeys", Modal("Editing METAKEYS")},
        {"mnuMetaDescription", Modal("Editing METADESC")},
        {"mnuTextBefore", Modal("Editing PREPOST")},
        {"mnuTextAfter", Modal("Editing POSTPOST")},
        {"mnuEditGalleryFile", Call(Kind::TextEditor, folder + "FAQ/Gallery.TXT")},
        {"mnuSearchReplaceAll", Call(Kind::Busy)},
        {"mnuEditSearchReplaceFile", Call(Kind::TextEditor, "")},
        {"mnuEditConfigFile", Modal("Editing " + projectFile)},
        {"mnuEditSelectedItem", Modal("Edit FAQ")},
        {"mnuAddQuestion", Modal("Add new question")},
        {"mnuAddSection", Modal("frmNewCommand")},
        {"mnuAddCMD", Modal("frmNewCommand")},
        {"mnuMoveUp", Changes(folder + "FAQ/Tavrik.TXT")},
        {"mnuMoveDown", Changes(folder + "FAQ/Tavrik.TXT")},
        {"mnuDelete", Call(Kind::Question), no},
        {"mnuFind", Window("frmSearch")},
        {"mnuEditMainPageTemplate", Modal("Editing " + folder)},
        {"mnuEditAnswerPageTemplate", Modal("Editing " + folder)},
        {"mnuEditFullFAQTemplate", Modal("Editing " + folder)},
        {"mnuEditCSSFile", Call(Kind::TextEditor, folder + "FAQ/site.css")},
        {"mnuChooseTemplates", Window("frmNewFAQWizard")},
        {"mnuTavrikHelpTopics",
         Call(Kind::OpenDocument,
              AbsolutePath(testing::BuildTreeProgramDir() + "../share/tavrik/HELP/index.html"))},
        {"mnuHTMLColorPicker", Modal("frmHTMLColorPicker")},
        {"mnuTavrikSite", Call(Kind::OpenDocument, "http")},
        {"mnuAboutTavrik", Call(Kind::Message, "Current FAQ: " + folder)},
        {"mnuExit", {Effect::Type::Closes, ""}},
    };
  }

  // Chooses the entry and checks its effect; windows it opened are closed
  // again so that the walk goes on from the main window.
  static void Choose(frmBrindo& window, WindowTestApp& t, const Step& step) {
    const std::size_t callsBefore = t.host.calls.size();
    const Effect& e = step.effect;
    std::string modalSeen;
    const std::string before = e.type == Effect::Type::Changes ? ReadFileBytes(e.what) : "";
    if (e.type == Effect::Type::Modal) {
      WhenModal([&](QWidget* modal) {
        if (!modal) return;
        modalSeen = Names(modal, e.what) ? e.what
                                         : modal->objectName().toStdString() + " \"" +
                                               modal->windowTitle().toStdString() + "\"";
        modal->close();
      });
    }
    window.Action(step.action)->trigger();
    QApplication::processEvents();
    switch (e.type) {
      case Effect::Type::Modal:
        QVERIFY2(modalSeen == e.what, (std::string(step.action) + " opened \"" + modalSeen +
                                       "\" and" + CallsSince(t, callsBefore))
                                          .c_str());
        break;
      case Effect::Type::Window:
        CloseWindow(window, step.action, e.what);
        break;
      case Effect::Type::Host:
        QVERIFY2(Called(t, callsBefore, e), (step.action + CallsSince(t, callsBefore)).c_str());
        break;
      case Effect::Type::Changes:
        QVERIFY2(ReadFileBytes(e.what) != before, step.action);
        break;
      case Effect::Type::Closes:
        QVERIFY2(!window.isVisible(), step.action);
        break;
    }
  }

  static bool Called(const WindowTestApp& t, std::size_t from, const Effect& e) {
    for (std::size_t i = from; i < t.host.calls.size(); ++i) {
      const HostCall& c = t.host.calls[i];
      if (c.kind == e.call && c.text.starts_with(e.what)) return true;
    }
    return false;
  }

  // What the host was asked for, for the failure message.
  static std::string CallsSince(const WindowTestApp& t, std::size_t from) {
    std::string calls = " made the calls:";
    for (std::size_t i = from; i < t.host.calls.size(); ++i) {
      calls += " [" + std::to_string(static_cast<int>(t.host.calls[i].kind)) + " " +
               t.host.calls[i].text.substr(0, 60) + "]";
    }
    return calls;
  }

  static void CloseWindow(frmBrindo& window, const char* action, const std::string& name) {
    QWidget* shown = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName().toStdString() == name) shown = w;
      }
      return shown != nullptr;
    }));
    QVERIFY2(shown, action);
    shown->close();
    // The wizard hid the main window; closing it brings that back.
    QVERIFY(QTest::qWaitFor([&] { return window.isVisible() && window.isEnabled(); }));
    QApplication::processEvents();
  }
};

}  // namespace
}  // namespace tavrik

TAVRIK_QTEST_MAIN(tavrik::MenuWalkTest)
#include "menu_walk_qtest.moc"
