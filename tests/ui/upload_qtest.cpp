// Upload from the main window: the button acts when any mouse button comes
// up over it, by the keys held; the menu entry and Ctrl+W upload at once.
#include <QAction>
#include <QPushButton>
#include <QTest>

#include "core/settings.h"
#include "publish/scramble.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"
#include "support/scripted_transfer.h"

namespace tavrik {
namespace {

using testing::OpenWindow;
using testing::ScriptedTransfer;
using testing::WriteBytes;

// Uploads through the main window to a scripted server and checks what was asked and what was
// sent. Each test starts from a project with its site settings, a stored password and two
// generated pages, so a whole upload sends two files. OldHTML=0 marks those pages as current. The
// counts of sent files and host calls keep growing within a test, so later checks build on earlier
// ones.
constexpr const char* kProject =
    "[WebSite]\r\nFTPSite=ftp.example.org\r\nUserName=me\r\nUploadTo=faq\r\n"
    "[App]\r\nOldHTML=0\r\n";

struct UploadWindow : OpenWindow {
  UploadWindow() : OpenWindow(kProject) {
    StorePassword(*t.app, "window-pass");
    WriteBytes(folder + "HTML/index.html", "<html></html>");
    WriteBytes(folder + "HTML/FAQ00002.HTM", "<html>2</html>");
    // The window takes its transfers from the scripted server from here on, so this must come
    // before any upload.
    window->SetTransferFactory(server.Factory());
    // Drops whatever opening and setup recorded, so that the tests can count host calls from zero.
    t.host.Clear();
  }
  QPushButton* Upload() const { return Child<QPushButton>("cmdUpload"); }
  ScriptedTransfer server;
};

class UploadWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void theButtonAndTheMenuEntryAreThere() {
    UploadWindow w;
    QVERIFY(w.ok);
    QVERIFY(w.Upload()->isEnabled());
    QAction* menu = w.window->Action("mnuUploadFAQ");
    QVERIFY(menu->isEnabled());
    QCOMPARE(menu->shortcut(), QKeySequence("Ctrl+W"));
  }

  void anyMouseButtonComingUpUploadsByTheKeysHeld() {
    UploadWindow w;
    w.t.host.QueueAnswer(Answer::OK, "Upload FAQ?");
    // A Qt button emits clicked for the left button only, so a right click that uploads shows that
    // the release itself is handled.
    QTest::mouseClick(w.Upload(), Qt::RightButton);
    QCOMPARE(w.t.host.Questions(), std::vector<std::string>{"Upload your entire FAQ?"});
    QCOMPARE(w.server.sent.size(), std::size_t{2});
    QVERIFY(!w.t.app->UploadAllFiles);
    QVERIFY(w.window->centralWidget()->isEnabled());
    QVERIFY(!w.Upload()->isDown());

    w.t.host.QueueAnswer(Answer::OK, "Upload FAQ?");
    QTest::mouseClick(w.Upload(), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(w.t.host.Questions().back(), std::string("Upload your entire FAQ (ALL FILES)?"));
    // With Ctrl both pages go again, although neither has changed since the first upload: 2 + 2 =
    // 4.
    QCOMPARE(w.server.sent.size(), std::size_t{4});

    // Shift: the selected entry's page alone.
    w.Select(2);
    // No reply is queued, as a single page goes without a question. It adds one file, making 5,
    // and the remote path starts with the folder from UploadTo.
    QTest::mouseClick(w.Upload(), Qt::MiddleButton, Qt::ShiftModifier);
    QCOMPARE(w.server.sent.back(), std::string("/faq/FAQ00002.HTM"));
    QCOMPARE(w.server.sent.size(), std::size_t{5});

    // Other keys, or the mouse coming up elsewhere, ask for nothing.
    const std::size_t calls = w.t.host.calls.size();
    QTest::mouseClick(w.Upload(), Qt::LeftButton, Qt::AltModifier);
    QTest::mouseClick(w.Upload(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    // The position is relative to the button, so (-5, -5) lies outside its top left corner.
    QTest::mouseRelease(w.Upload(), Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(w.t.host.calls.size(), calls);
    QVERIFY(w.t.unexpected.empty());
  }

  void theKeyboardDoesNotPressTheButtonButCtrlWUploadsAtOnce() {
    UploadWindow w;
    w.Upload()->setFocus();
    // Space would normally click a focused push button; here it must neither ask anything nor open
    // a session.
    QTest::keyClick(w.Upload(), Qt::Key_Space);
    QVERIFY(w.t.host.calls.empty());
    QCOMPARE(w.server.sessions, 0);

    // Sent to the window and not to the button, so it arrives as the menu entry's shortcut. Both
    // pages go without the question that a click brings up.
    QTest::keyClick(w.window.get(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(w.t.host.Questions().empty());
    QCOMPARE(w.server.sent.size(), std::size_t{2});
    QVERIFY(w.window->centralWidget()->isEnabled());
    QVERIFY(w.t.unexpected.empty());
  }
};

}  // namespace
}  // namespace tavrik

// Supplies the program's entry point for this one test class.
TAVRIK_QTEST_MAIN(tavrik::UploadWindowTest)
#include "upload_qtest.moc"
