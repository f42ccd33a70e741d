// The entry commands driven through the main window: headings and commands
// through frmNewCommand, moving, deleting and replacing in all answers.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/settings.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"

namespace tavrik {
namespace {

using testing::OpenWindow;
using testing::ReadBytes;
using testing::WhenModal;
using testing::WriteBytes;

// What a test saw of a modal dialog before it closed it.
struct Seen {
  // The values are copied out while the dialog is open, so the test can check them after the
  // dialog has gone.
  QString caption;
  QStringList names;
  // False when the command list is shown but cannot be changed, as when an existing command is
  // edited.
  bool listEnabled = false;
  QString text;
  // True only if there is text and all of it is selected, so typing would replace it. An empty box
  // counts as not selected.
  bool textSelected = false;
};

// Works for a dialog that has both cboCommand and txtQuestion; neither pointer is checked before
// use. It only reads, so callers can go on to fill in and close the same dialog.
Seen Look(QWidget* dialog) {
  Seen s;
  s.caption = dialog->windowTitle();
  auto* combo = dialog->findChild<QComboBox*>("cboCommand");
  for (int i = 0; i < combo->count(); ++i) s.names << combo->itemText(i);
  s.listEnabled = combo->isEnabled();
  auto* text = dialog->findChild<QLineEdit*>("txtQuestion");
  s.text = text->text();
  // Without the test for empty text, an empty box would pass, since its selected text is empty
  // too.
  s.textSelected = !s.text.isEmpty() && text->selectedText() == s.text;
  return s;
}

// Most tests follow one pattern: open a project, choose a row, set up a handler for the dialog,
// trigger the command, then compare the list file byte for byte. The handler must end the dialog,
// because the command returns only after that.
class EntryCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Row 2 is Question 2, so the heading goes between it and Question 1. Index 1 in the combo is
  // the second name, which is why the file gets "@Level 2 Heading".
  void headingIsAddedBeforeTheSelectedEntry() {
    OpenWindow w("[FAQ]\r\n");
    w.Select(2);
    Seen seen;
    WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      seen = Look(dialog);
      dialog->findChild<QComboBox*>("cboCommand")->setCurrentIndex(1);
      QTest::keyClicks(dialog->findChild<QLineEdit*>("txtQuestion"), "Shipping");
      QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QTest::mouseClick(w.Child<QPushButton>("cmdAddSpecial"), Qt::LeftButton);
    QCOMPARE(seen.caption, QString("Add Heading"));
    QCOMPARE(seen.names, QStringList({"Level 1 Heading", "Level 2 Heading"}));
    QVERIFY(seen.listEnabled);
    QCOMPARE(ReadBytes(w.folder + "FAQ/Tavrik.TXT"),
             std::string("Getting started\r\n@Level 1 Heading\r\n*Question 1\r\nFAQ00001\r\n"
                         "Shipping\r\n@Level 2 Heading\r\nQuestion 2\r\nFAQ00002\r\n"
                         "Question 3\r\nFAQ00003\r\n"));
    QCOMPARE(w.List()->model()->index(2, 0).data().toString(), QString("Shipping"));
    // The new heading takes the row of the entry it was put before, and the selection stays on
    // that row, now showing the heading.
    QCOMPARE(w.List()->currentIndex().row(), 2);
    // The project starts without this key, so the 1 comes from adding the heading.
    QCOMPARE(ProjectString(*w.t.app, "App", "OldHTML"), std::string("1"));
    // Closing the dialog stores its place under its own section; only its presence is checked, as
    // the value depends on the screen.
    QVERIFY(!ProjectString(*w.t.app, "frmNewCommand", "Left").empty());
  }

  // Row 0 is the heading. Only its text is changed here, so its @ line must come through
  // untouched.
  void headingIsEditedThroughADoubleClick() {
    OpenWindow w("[FAQ]\r\n");
    Seen seen;
    WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      seen = Look(dialog);
      auto* text = dialog->findChild<QLineEdit*>("txtQuestion");
      text->setText("First steps");
      dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    // The rectangle is taken before the clicks and is in viewport coordinates, as are the clicks
    // below.
    const QRect first = w.List()->visualRect(w.List()->model()->index(0, 0));
    // As the platform delivers a double click: a click, then the second press.
    QTest::mouseClick(w.List()->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(w.List()->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(seen.caption, QString("Edit Command"));
    QCOMPARE(seen.text, QString("Getting started"));
    QVERIFY(seen.textSelected);
    // The first 32 bytes are 13 for "First steps" with its line break, 18 for the @ line with its
    // own, and 1 for the star of Question 1. That proves the old text was replaced and the next
    // entry did not move.
    QCOMPARE(ReadBytes(w.folder + "FAQ/Tavrik.TXT").substr(0, 32),
             std::string("First steps\r\n@Level 1 Heading\r\n*"));
  }

  // Adding offers both commands, while editing offers just the entry's own command in a disabled
  // list, so its kind cannot be changed and only the text is open to editing.
  void aCommandCanBeAddedAndEditedOnlyInItsText() {
    OpenWindow w("[FAQ]\r\n");
    w.Select(1);
    Seen added;
    WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      added = Look(dialog);
      // The combo is left as it opened, so the command added is the first name, MAKEFULLFAQ, as
      // the edit dialog below confirms.
      dialog->findChild<QLineEdit*>("txtQuestion")->setText("Everything on one page");
      dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    w.window->Action("mnuAddCMD")->trigger();
    QCOMPARE(added.caption, QString("Add Command"));
    QCOMPARE(added.names, QStringList({"MAKEFULLFAQ", "INSERT"}));

    Seen edited;
    WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      edited = Look(dialog);
      dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    // No row is chosen in between: the added command must have become the selected entry for this
    // to open it.
    w.window->Action("mnuEditSelectedItem")->trigger();
    QCOMPARE(edited.caption, QString("Edit Command"));
    QCOMPARE(edited.names, QStringList({"MAKEFULLFAQ"}));
    QVERIFY(!edited.listEnabled);
    QCOMPARE(edited.text, QString("Everything on one page"));
  }

  // OK with an empty text box must give the message, leave the dialog up and write nothing. The
  // Escape then ends the dialog, without which AddHeading would not return.
  void aBlankEntryKeepsTheDialogOpen() {
    OpenWindow w("[FAQ]\r\n");
    // Read before the dialog opens, so the comparison at the end covers the whole list file.
    const std::string before = ReadBytes(w.folder + "FAQ/Tavrik.TXT");
    bool stillOpen = false;
    WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      dialog->findChild<QPushButton*>("cmdOK")->click();
      // Asked straight after the click, before the Escape closes the dialog for another reason.
      stillOpen = dialog->isVisible();
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.window->AddHeading();
    QVERIFY(stillOpen);
    QCOMPARE(w.t.host.Messages(),
             std::vector<std::string>{
                 "Tavrik can't add blank entries to the FAQ.\r\nPlease add some text to the "
                 "entry, then click Save again.\r\n\r\nIf you just want to dismiss this dialog "
                 "box, click Cancel."});
    QCOMPARE(ReadBytes(w.folder + "FAQ/Tavrik.TXT"), before);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // From heading, Q1, Q2, Q3 the up button gives heading, Q2, Q1, Q3; two downs then give heading,
  // Q1, Q3, Q2. The selection follows Question 2 through rows 2, 1, 2 and 3.
  void upAndDownMoveTheSelectedEntry() {
    OpenWindow w("[FAQ]\r\n");
    w.Select(2);
    QTest::mouseClick(w.Child<QPushButton>("cmdUp"), Qt::LeftButton);
    QCOMPARE(w.List()->currentIndex().row(), 1);
    // Read from the model, so it shows that the entry itself moved and not just the selection.
    QCOMPARE(w.List()->model()->index(1, 0).data().toString(), QString("\tQuestion 2"));
    QTest::mouseClick(w.Child<QPushButton>("cmdDown"), Qt::LeftButton);
    QTest::mouseClick(w.Child<QPushButton>("cmdDown"), Qt::LeftButton);
    QCOMPARE(w.List()->currentIndex().row(), 3);
    // Both lines of an entry move together: FAQ00002 stays under Question 2, and the star stays
    // with Question 1.
    QCOMPARE(ReadBytes(w.folder + "FAQ/Tavrik.TXT"),
             std::string("Getting started\r\n@Level 1 Heading\r\n*Question 1\r\nFAQ00001\r\n"
                         "Question 3\r\nFAQ00003\r\nQuestion 2\r\nFAQ00002\r\n"));
    // The last entry goes no further down.
    QTest::mouseClick(w.Child<QPushButton>("cmdDown"), Qt::LeftButton);
    QCOMPARE(w.List()->currentIndex().row(), 3);
  }

  // The answers are queued in the order the questions come up. Cancel at the first question must
  // end the command at once, with no question about the file.
  void deleteAsksTwiceAndTakesTheAnswersOfBoth() {
    OpenWindow w("[FAQ]\r\n");
    WriteBytes(w.folder + "FAQ/FAQ00002.TXT", "Two\r\n");
    w.Select(2);
    // First Cancel for the entry; then OK for the entry and Yes for its file.
    w.t.host.QueueAnswer(Answer::Cancel, "OK to DELETE?");
    QTest::mouseClick(w.Child<QPushButton>("cmdDelete"), Qt::LeftButton);
    // All four rows and the answer file are still there after the Cancel.
    QCOMPARE(w.List()->model()->rowCount(), 4);
    QVERIFY(w.t.root.Exists("proj/FAQ/FAQ00002.TXT"));
    // OK removes the entry from the list, and Yes to the second question removes its answer file
    // as well.
    w.t.host.QueueAnswer(Answer::OK, "OK to DELETE?");
    w.t.host.QueueAnswer(Answer::Yes, "Delete Answer file?");
    w.window->Action("mnuDelete")->trigger();
    QCOMPARE(w.List()->model()->rowCount(), 3);
    QVERIFY(!w.t.root.Exists("proj/FAQ/FAQ00002.TXT"));
    // The row number stays at 2, which is now Question 3, because the entries below moved up by
    // one.
    QCOMPARE(w.List()->currentIndex().row(), 2);
    // Two of the three questions are left, and the held one is still among them.
    QCOMPARE(w.window->windowTitle(),
             QString::fromStdString("Tavrik - " + w.folder + " - [Q:2 H:1]"));
    QVERIFY(w.t.unexpected.empty());
  }

  void theDeleteKeyInTheListDeletesWithTheSameQuestions() {
    OpenWindow w("[FAQ]\r\n");
    WriteBytes(w.folder + "FAQ/FAQ00002.TXT", "Two\r\n");
    w.Select(2);
    // Focus set in a window that is not active does not take effect until it is, so the window is
    // activated and waited for before the list gets the focus.
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.List()->setFocus();
    w.t.host.QueueAnswer(Answer::OK, "OK to DELETE?");
    w.t.host.QueueAnswer(Answer::Yes, "Delete Answer file?");
    QTest::keyClick(w.List(), Qt::Key_Delete);
    QCOMPARE(w.List()->model()->rowCount(), 3);
    QVERIFY(!w.t.root.Exists("proj/FAQ/FAQ00002.TXT"));
    // None left means the key asked both questions, just as the button and the menu do.
    QCOMPARE(w.t.host.PendingAnswers(), std::size_t{0});
    QVERIFY(w.t.unexpected.empty());
  }

  // The first run ignores case, so "Post", "post" and "POST" all become "mail" exactly as typed.
  // The second run looks for "Mail" with Match case on and must leave the lower case "mail" alone.
  void ctrlRReplacesInEveryAnswer() {
    OpenWindow w("[FAQ]\r\n");
    WriteBytes(w.folder + "FAQ/FAQ00001.TXT", "Post it by post.\r\n");
    WriteBytes(w.folder + "FAQ/FAQ00003.TXT", "POST office\r\n");
    QString focus;
    WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      QCOMPARE(dialog->windowTitle(), QString("Replace"));
      // The name is taken before the boxes are filled in. With no focused widget it is an empty
      // string, which fails the check below instead of crashing.
      focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "";
      dialog->findChild<QLineEdit*>("txtFindWhat")->setText("post");
      dialog->findChild<QLineEdit*>("txtReplaceWith")->setText("mail");
      dialog->findChild<QPushButton*>("cmdReplace")->click();
    });
    QTest::keyClick(w.List(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(focus, QString("txtFindWhat"));
    QCOMPARE(ReadBytes(w.folder + "FAQ/FAQ00001.TXT"), std::string("mail it by mail.\r\n"));
    QCOMPARE(ReadBytes(w.folder + "FAQ/FAQ00003.TXT"), std::string("mail office\r\n"));
    // One message covers the whole run, although two files were changed.
    QCOMPARE(w.t.host.Messages(), std::vector<std::string>{"Done"});

    // The dialog remembers the texts; with Match case only exact letters
    // count.
    WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "";
      QCOMPARE(dialog->findChild<QLineEdit*>("txtFindWhat")->text(), QString("post"));
      dialog->findChild<QLineEdit*>("txtFindWhat")->setText("Mail");
      dialog->findChild<QLineEdit*>("txtReplaceWith")->setText("Post");
      dialog->findChild<QCheckBox*>("chkMatchCase")->setChecked(true);
      dialog->findChild<QPushButton*>("cmdReplace")->click();
    });
    QTest::keyClick(w.List(), Qt::Key_R, Qt::ControlModifier);
    // With a remembered search text the focus starts in the second box, where the first run
    // started in the search box.
    QCOMPARE(focus, QString("txtReplaceWith"));
    QCOMPARE(ReadBytes(w.folder + "FAQ/FAQ00001.TXT"), std::string("mail it by mail.\r\n"));
  }

  // An empty search text must end in a message and not touch the answers. The spaces around the
  // text would show if the file were trimmed and written back.
  void replacingNothingChangesNothing() {
    OpenWindow w("[FAQ]\r\n");
    WriteBytes(w.folder + "FAQ/FAQ00001.TXT", "  keep my spaces  \r\n");
    WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      dialog->findChild<QPushButton*>("cmdReplace")->click();
    });
    QTest::keyClick(w.List(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(w.t.host.Messages(), std::vector<std::string>{"Nothing to replace"});
    QCOMPARE(w.t.app->FindText, std::string());
    QCOMPARE(ReadBytes(w.folder + "FAQ/FAQ00001.TXT"), std::string("  keep my spaces  \r\n"));

    // Set directly to stand for an earlier search, so that the Escape has something to clear.
    w.t.app->FindText = "keep";
    WhenModal([&](QWidget* dialog) {
      if (dialog) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::keyClick(w.List(), Qt::Key_R, Qt::ControlModifier);
    // Leaving with Escape empties the remembered text, so the next dialog would start afresh.
    QCOMPARE(w.t.app->FindText, std::string());
    // Still just the message from the first part: the Escape adds none.
    QCOMPARE(w.t.host.Messages().size(), std::size_t{1});
  }
};

}  // namespace
}  // namespace tavrik

// Runs the tests of this class as a program of its own.
TAVRIK_QTEST_MAIN(tavrik::EntryCommandsTest)
#include "entry_commands_qtest.moc"
