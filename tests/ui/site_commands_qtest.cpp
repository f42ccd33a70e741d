// Create and View from the main window, with and without Shift, and
// "Search && Replace All" over the answer files.
#include <QPushButton>
#include <QTest>

#include "core/settings.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"

namespace tavrik {
namespace {

using testing::OpenWindow;
using testing::ReadBytes;
using testing::WriteBytes;

// Runs the main window's site commands against a small project and checks the files they leave and
// the calls the host recorded. Each test builds its own window and project, queues the replies to
// the questions it expects, and only then sends the press or menu action, because the command asks
// its questions while that event is still being handled. The project starts with OldHTML=1, the
// mark of an outdated site, so a test can tell a full build, which sets it to 0, from commands
// that leave it alone.
constexpr const char* kProject =
    "[Templates]\r\nMain=MAIN.TPL\r\nAnswer=ANSWER.TPL\r\n[App]\r\nOldHTML=1\r\n";

// A project whose site can be generated: templates and every answer.
struct SiteWindow : OpenWindow {
  // The base opens the project first, and the templates and answers are written afterwards into
  // the folder it made. The tests rely on entry 1 being held and on 2 and 3 being free to publish.
  SiteWindow() : OpenWindow(kProject) {
    WriteBytes(folder + "FAQ/MAIN.TPL", "<html><START><p>entry</p><END></html>\r\n");
    WriteBytes(folder + "FAQ/ANSWER.TPL", "<html>answer</html>\r\n");
    for (const char* name : {"FAQ00001", "FAQ00002", "FAQ00003"}) {
      WriteBytes(folder + "FAQ/" + name + ".TXT", std::string("Answer of ") + name + "\r\n");
    }
  }
  QPushButton* Create() const { return Child<QPushButton>("cmdMakeTemplateFAQ"); }
  QPushButton* View() const { return Child<QPushButton>("cmdViewFAQ"); }
  std::string Html(const char* name) const { return folder + "HTML/" + name; }
  // Documents the host was asked to open, in call order and since the window was made, so a second
  // check in the same test still sees the earlier ones.
  std::vector<std::string> Opened() const { return t.host.Texts(HostCall::Kind::OpenDocument); }
};

class SiteCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Only a press is sent, with no release, so the build has to start on the mouse down. Two
  // questions come up in a row: OK starts the build and Yes at the end opens index.html.
  void createBuildsTheWholeSiteOnTheMouseDown() {
    SiteWindow w;
    w.window->ShowFindWindow();
    w.t.host.QueueAnswer(Answer::OK, "Create HTML?");
    w.t.host.QueueAnswer(Answer::Yes, "Done generating HTML");
    QTest::mousePress(w.Create(), Qt::LeftButton);
    QVERIFY(w.t.unexpected.empty());
    QVERIFY(w.t.root.Exists("proj/HTML/index.html"));
    QVERIFY(w.t.root.Exists("proj/HTML/FAQ00002.HTM"));
    QVERIFY(w.t.root.Exists("proj/HTML/FAQ00003.HTM"));
    QVERIFY(!w.t.root.Exists("proj/HTML/FAQ00001.HTM"));  // held
    // A full build clears the outdated mark, from 1 to 0.
    QCOMPARE(ProjectString(*w.t.app, "App", "OldHTML"), std::string("0"));
    QCOMPARE(w.Opened(), std::vector<std::string>{w.Html("index.html")});
    QVERIFY(w.window->isVisible());
    QVERIFY(w.window->centralWidget()->isEnabled());
    // No release ever arrives to lift the button, so the command itself must leave it up.
    QVERIFY(!w.Create()->isDown());
    // The find window was put away for the run and is back.
    QVERIFY(w.window->FindWindow()->isVisible());
    QVERIFY(w.window->FindWindow()->isEnabled());
  }

  void theMenuCreatesAsWithoutKeysAndCancelStopsIt() {
    SiteWindow w;
    w.t.host.QueueAnswer(Answer::Cancel, "Create HTML?");
    // The menu entry carries no modifier keys and so asks the same first question as a plain
    // press. Cancel there must leave both the HTML folder and the outdated mark untouched.
    w.window->Action("mnuMakeFAQ")->trigger();
    QVERIFY(!w.t.root.Exists("proj/HTML/index.html"));
    QCOMPARE(ProjectString(*w.t.app, "App", "OldHTML"), std::string("1"));
  }

  void shiftCreateMakesOnlyTheSelectedAnswerPage() {
    SiteWindow w;
    w.Select(3);
    // Only the closing question is queued, as a build of one page does not ask before it starts.
    // No means that nothing is opened afterwards.
    w.t.host.QueueAnswer(Answer::No, "Done generating HTML");
    QTest::mousePress(w.Create(), Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(w.t.root.Exists("proj/HTML/index.html"));
    QVERIFY(w.t.root.Exists("proj/HTML/FAQ00003.HTM"));
    QVERIFY(!w.t.root.Exists("proj/HTML/FAQ00002.HTM"));
    // Entry 2 still has no page, so the site as a whole stays marked as outdated, although
    // index.html was written along with the page of entry 3.
    QCOMPARE(ProjectString(*w.t.app, "App", "OldHTML"), std::string("1"));
    QVERIFY(w.Opened().empty());

    w.Select(1);  // held
    QTest::mousePress(w.Create(), Qt::LeftButton, Qt::ShiftModifier);
    // The hold is reported as a message, and the comparison with a one-item list also shows that
    // the earlier, successful build gave no message.
    QCOMPARE(w.t.host.Messages(),
             std::vector<std::string>{
                 "This question is on Hold.  Please remove the Hold, then try again."});
    QVERIFY(w.t.unexpected.empty());
  }

  void viewWarnsWhileTheSiteIsOutOfDate() {
    SiteWindow w;
    // The page is put there by hand while OldHTML is still 1, so there is something to view but it
    // counts as outdated.
    WriteBytes(w.Html("index.html"), "<html></html>");
    w.t.host.QueueAnswer(Answer::Cancel, "Outdated HTML!");
    QTest::mouseClick(w.View(), Qt::LeftButton);
    QVERIFY(w.Opened().empty());
    // The full text is compared before the second question is asked, while the list holds just
    // this one.
    QCOMPARE(w.t.host.Questions(),
             std::vector<std::string>{
                 "FAQ contents or settings have changed, so your FAQ HTML may be out of date.\r\n"
                 "Click OK to view anyway or click CANCEL then click &Create to bring your FAQ "
                 "HTML up to date."});

    w.t.host.QueueAnswer(Answer::OK, "Outdated HTML!");
    w.window->Action("mnuViewFAQ")->trigger();
    QCOMPARE(w.Opened(), std::vector<std::string>{w.Html("index.html")});
    // A menu action must not leave the button looking pressed either.
    QVERIFY(!w.View()->isDown());
  }

  void shiftViewOpensTheSelectedAnswerPage() {
    SiteWindow w;
    WriteBytes(w.Html("FAQ00002.HTM"), "<html></html>");
    w.Select(2);
    // No reply is queued: a single page opens without the outdated question, even though OldHTML
    // is 1.
    QTest::mouseClick(w.View(), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(w.Opened(), std::vector<std::string>{w.Html("FAQ00002.HTM")});

    w.Select(3);
    QTest::mouseClick(w.View(), Qt::LeftButton, Qt::ShiftModifier);
    // Entry 3 has an answer but no generated page, so the full path of the missing file is
    // reported and nothing is opened.
    QCOMPARE(w.t.host.Messages(),
             std::vector<std::string>{"Can't locate file: " + w.Html("FAQ00003.HTM")});
    // Other keys ask for nothing.
    QTest::mouseClick(w.View(), Qt::LeftButton, Qt::ControlModifier);
    // Still the one page of entry 2: neither the missing page nor the Ctrl click added another.
    QCOMPARE(w.Opened().size(), std::size_t{1});
    QVERIFY(w.t.unexpected.empty());
  }

  void shiftOrAltOnQuestionWritesTheStatusReport() {
    SiteWindow w;
    WriteBytes(w.Html("index.html"), "<html></html>");
    // The same button normally adds a question, so the modifier has to be seen on the press,
    // before the question editor could open.
    QTest::mousePress(w.Child<QPushButton>("cmdAddQ"), Qt::LeftButton, Qt::ShiftModifier);
    const std::string report = w.folder + "FAQ/Q-REPORT.TXT";
    QCOMPARE(w.t.host.Texts(HostCall::Kind::TextEditor), std::vector<std::string>{report});
    QVERIFY(ReadBytes(report).find("FAQ00002.TXT") != std::string::npos);
    QTest::mousePress(w.Child<QPushButton>("cmdAddQ"), Qt::LeftButton, Qt::AltModifier);
    QCOMPARE(w.t.host.Texts(HostCall::Kind::TextEditor).size(), std::size_t{2});
    // Other combinations do nothing at all, the editor included.
    QTest::mousePress(w.Child<QPushButton>("cmdAddQ"), Qt::LeftButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
    // Counts calls of every kind, not just the text editor: one for Shift, one for Alt and none
    // for Shift with Ctrl.
    QCOMPARE(w.t.host.calls.size(), std::size_t{2});
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(w.t.unexpected.empty());
  }

  void searchAndReplaceAllAppliesTheRulesFileToEveryAnswer() {
    SiteWindow w;
    WriteBytes(w.t.programDir() + "RULES.TXT",
               "; our house style\r\ncolour=color\r\nE-Mail=email\r\n");
    // Written after the window has opened, so the command must read the setting when it runs. The
    // bare file name is found in the program's folder.
    WriteBytes(w.t.appSettingsPath(), "[SearchAndReplace]\r\nSearchAndReplaceFile=RULES.TXT\r\n");
    WriteBytes(w.folder + "FAQ/FAQ00001.TXT", "Pick a COLOUR.\r\n\r\n");
    WriteBytes(w.folder + "FAQ/FAQ00002.TXT", "Send an e-mail.\r\n");
    w.window->Action("mnuSearchReplaceAll")->trigger();
    // Matching ignores case and the replacement goes in as the rule spells it: COLOUR becomes
    // color, not COLOR. The blank line at the end must survive the rewrite.
    QCOMPARE(ReadBytes(w.folder + "FAQ/FAQ00001.TXT"), std::string("Pick a color.\r\n\r\n"));
    QCOMPARE(ReadBytes(w.folder + "FAQ/FAQ00002.TXT"), std::string("Send an email.\r\n"));
    // No rule matches here, so the bytes stay as they were.
    QCOMPARE(ReadBytes(w.folder + "FAQ/FAQ00003.TXT"), std::string("Answer of FAQ00003\r\n"));
    QVERIFY(w.t.host.Boxes().empty());
    QCOMPARE(ProjectString(*w.t.app, "App", "OldHTML"), std::string("1"));
    QVERIFY(w.window->centralWidget()->isEnabled());
    QVERIFY(!w.t.host.busy);
  }

  void searchAndReplaceAllWithoutARulesFileDoesNothing() {
    SiteWindow w;
    w.window->Action("mnuSearchReplaceAll")->trigger();
    QCOMPARE(ReadBytes(w.folder + "FAQ/FAQ00002.TXT"), std::string("Answer of FAQ00002\r\n"));
    // A missing rules setting is passed over in silence, without even a message.
    QVERIFY(w.t.host.calls.empty());
  }
};

}  // namespace
}  // namespace tavrik

// The class with Q_OBJECT lives in a .cpp file, so its moc output is included below, once the
// class is complete.
TAVRIK_QTEST_MAIN(tavrik::SiteCommandsTest)
#include "site_commands_qtest.moc"
