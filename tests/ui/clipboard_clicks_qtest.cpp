// Shift and Ctrl clicks in the main window's list copy the clicked entry to
// the clipboard.
#include <QItemSelectionModel>
#include <QListView>

#include "core/settings.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"

namespace tavrik {
namespace {

using testing::OpenWindow;
using testing::WriteBytes;

// Clicks entries of the main window's list with different buttons and modifier keys, then compares
// the host's clipboard with the text expected. Each slot opens its own window from project text,
// so clipboard and selection start afresh there, but clicks within a slot build on one another.
// Besides the clipboard, the slots check the selection or the app's ListIndex, since a click that
// copies must still choose its entry.
class ClipboardClicksTest : public QObject {
  Q_OBJECT

 private slots:
  void shiftAndCtrlClicksCopyTheClickedEntry() {
    // Rows: the heading "Getting started", "*Question 1" (held),
    // "Question 2", "Question 3".
    OpenWindow w(
        "[FAQ]\r\n[WebSite]\r\nURLPrefix=http://example.org/\r\n"
        "[App]\r\nSpaceReplace=_\r\n"
        "[HTMLTags]\r\nCount=1\r\n1=Bold\r\n1Tag1=<b>\r\n1CR=0\r\n1Tag2=</b>\r\n1Strip=1\r\n");
    QVERIFY(w.ok);
    // Gives the Shift case on row 3 a known answer: "Three" is expected, without the bold tags or
    // the line end.
    WriteBytes(w.folder + "FAQ/FAQ00003.TXT", "<b>Three</b>\r\n");
    QListView* list = w.List();
    const struct Case {
      int row;
      Qt::KeyboardModifiers keys;
      const char* copied;  // nullptr: the clipboard is left alone
    } cases[] = {
        {2, Qt::ControlModifier, "Question 2\r\nhttp://example.org/FAQ00002.HTM"},
        // Ctrl on the selected entry keeps it selected and copies again.
        {2, Qt::ControlModifier, "Question 2\r\nhttp://example.org/FAQ00002.HTM"},
        {3, Qt::ShiftModifier, "Three"},
        {0, Qt::ControlModifier,
         "Getting started\r\nhttp://example.org/index.html#Getting_started"},
        {0, Qt::ShiftModifier, nullptr},
        {1, Qt::ControlModifier, nullptr},
        {3, Qt::NoModifier, nullptr},
        {2, Qt::ShiftModifier | Qt::ControlModifier, nullptr},
    };
    // The cases share one window and run in order: the second clicks row 2 while the first has
    // left it selected.
    for (const Case& c : cases) {
      // A known text tells a click that copied nothing from one that copied, and makes a repeated
      // copy visible.
      w.t.host.clipboard = "old";
      const QModelIndex index = list->model()->index(c.row, 0);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, c.keys, list->visualRect(index).center());
      QVERIFY(list->selectionModel()->isSelected(index));
      QCOMPARE(w.t.app->ListIndex, c.row);
      QCOMPARE(QString::fromStdString(w.t.host.clipboard), QString(c.copied ? c.copied : "old"));
    }
  }

  void ctrlAndTheRightButtonPopUpTheMenuAndCopy() {
    OpenWindow w("[FAQ]\r\n");
    QVERIFY(w.ok);
    QListView* list = w.List();
    w.Select(2);
    const QModelIndex index = list->model()->index(2, 0);
    // The click below goes to the window, so the entry's centre must be in window coordinates, not
    // the viewport's.
    const QPoint at = list->viewport()->mapTo(w.window.get(), list->visualRect(index).center());
    QString menu;
    // Set up before the click, so that it is in place when the menu appears; closing the menu lets
    // the test go on.
    testing::WhenPopup([&](QWidget* popup) {
      if (!popup) return;
      menu = popup->objectName();
      popup->close();
    });
    // Through the window, which asks for the pop-up menu as the platform's
    // press arrives.
    QTest::mouseClick(w.window->windowHandle(), Qt::RightButton, Qt::ControlModifier, at);
    QTRY_COMPARE(menu, QString("mnuItem"));
    // This project sets no URLPrefix, so the page's bare file name follows the question.
    QTRY_COMPARE(QString::fromStdString(w.t.host.clipboard), QString("Question 2\r\nFAQ00002.HTM"));
    QVERIFY(list->selectionModel()->isSelected(index));
  }

  void aClickBelowTheEntriesCopiesNothing() {
    OpenWindow w("[FAQ]\r\n");
    QVERIFY(w.ok);
    QListView* list = w.List();
    w.Select(2);
    const QRect last = list->visualRect(list->model()->index(3, 0));
    // The click 5 pixels below the last entry must still land inside the viewport.
    QVERIFY(last.bottom() + 5 < list->viewport()->height());
    for (Qt::KeyboardModifier keys : {Qt::ShiftModifier, Qt::ControlModifier}) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, QPoint(5, last.bottom() + 5));
    }
    QCOMPARE(w.t.host.clipboard, std::string());
    QCOMPARE(w.t.app->ListIndex, 2);
  }
};

}  // namespace
}  // namespace tavrik

TAVRIK_QTEST_MAIN(tavrik::ClipboardClicksTest)
#include "clipboard_clicks_qtest.moc"
