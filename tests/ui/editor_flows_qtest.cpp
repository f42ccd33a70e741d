// The main window handing questions to the answer editor: adding a question
// and editing a held one.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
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

// Sets the number that the first test turns into the new answer's file name, FAQ00004. The
// questions already in the list use FAQ00001 to FAQ00003.
constexpr const char* kProject = "[IO]\r\nHighFAQNum=4\r\n";

// Each test builds its own OpenWindow, so the files, selection and edit mode that one test leaves
// behind do not reach the next.
class EditorFlowsTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows are 0 for the heading and 1 to 3 for the questions, so row 2 is Question 2 and the
  // new pair must land between Questions 1 and 2.
  void aNewQuestionGoesBeforeTheSelectedEntryWithItsAnswer() {
    OpenWindow w(kProject);
    w.Select(2);
    QString caption;
    // The handler is set up before the press, because the press does not come back until the
    // editor is closed. If the handler gets a null widget it leaves caption empty, and the check
    // of the title then fails.
    WhenModal([&](QWidget* editor) {
      if (!editor) return;
      caption = editor->windowTitle();
      QTest::keyClicks(editor->findChild<QPlainTextEdit*>("txtQuestion"), "How do I pay?");
      QTest::keyClicks(editor->findChild<QPlainTextEdit*>("txtAnswer"), "By card.");
      QTest::mouseClick(editor->findChild<QPushButton*>("cmdDone"), Qt::LeftButton);
    });
    // Only the press is sent, with no release, so the editor has to open on the press itself.
    QTest::mousePress(w.Child<QPushButton>("cmdAddQ"), Qt::LeftButton);
    QCOMPARE(caption, QString("Add new question"));
    QCOMPARE(w.t.app->EditMode, tavrik::EditMode::EditFaq);
    // An entry takes two lines, its text and then its answer file or an @ line. The star marks a
    // held question and must stay on Question 1 when a pair is inserted after it.
    QCOMPARE(ReadBytes(w.folder + "FAQ/Tavrik.TXT"),
             std::string("Getting started\r\n@Level 1 Heading\r\n*Question 1\r\nFAQ00001\r\n"
                         "How do I pay?\r\nFAQ00004\r\nQuestion 2\r\nFAQ00002\r\n"
                         "Question 3\r\nFAQ00003\r\n"));
    // The answer was typed without a line break, and the file still ends in one.
    QCOMPARE(ReadBytes(w.folder + "FAQ/FAQ00004.TXT"), std::string("By card.\r\n"));
    QCOMPARE(w.List()->currentIndex().row(), 2);
    // The tab belongs to the list's display of a question; the list file above holds the same text
    // without it.
    QCOMPARE(w.List()->currentIndex().data().toString(), QString("\tHow do I pay?"));
    // Q counts the held question too but not the heading: three questions plus the new one give 4,
    // and H counts the one star.
    QCOMPARE(w.window->windowTitle(),
             QString::fromStdString("Tavrik - " + w.folder + " - [Q:4 H:1]"));
  }

  void withoutAnInsertionPointTheEditorStaysShut() {
    OpenWindow w(kProject);
    // The index is set directly, so the view has to be told through SelectionChanged before the
    // menu entry is used.
    w.t.app->ListIndex = -1;
    w.t.app->view->SelectionChanged();
    w.window->Action("mnuAddQuestion")->trigger();
    QCOMPARE(w.t.host.Messages(),
             std::vector<std::string>{"Click any existing question in the list to choose an "
                                      "insertion point for your new FAQ."});
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void aHeldQuestionOpensWithTheHoldBoxAndWithoutTheStar() {
    OpenWindow w(kProject);
    WriteBytes(w.folder + "FAQ/FAQ00001.TXT", "First answer\r\nline two\r\n");
    w.Select(1);
    QString caption, question, answer, file;
    bool hold = false;
    bool fileBoxEnabled = true;
    WhenModal([&](QWidget* editor) {
      if (!editor) return;
      caption = editor->windowTitle();
      question = editor->findChild<QPlainTextEdit*>("txtQuestion")->toPlainText();
      auto* answerBox = editor->findChild<QPlainTextEdit*>("txtAnswer");
      answer = answerBox->toPlainText();
      auto* fileBox = editor->findChild<QLineEdit*>("txtAnswerFile");
      file = fileBox->text();
      fileBoxEnabled = fileBox->isEnabled();
      hold = editor->findChild<QCheckBox*>("chkHold")->isChecked();
      // Release the hold and add a line.
      QTest::mouseClick(editor->findChild<QCheckBox*>("chkHold"), Qt::LeftButton);
      // The editor shows the text without the file's last line break, so typing at the end
      // lengthens "line two" and does not start a third line.
      answerBox->moveCursor(QTextCursor::End);
      QTest::keyClicks(answerBox, " more");
      QTest::mouseClick(editor->findChild<QPushButton*>("cmdDone"), Qt::LeftButton);
    });
    QTest::keyClick(w.List(), Qt::Key_Return);
    QCOMPARE(caption, QString("Edit FAQ"));
    QCOMPARE(question, QString("Question 1"));
    QVERIFY(hold);
    QCOMPARE(answer, QString("First answer\nline two"));
    QCOMPARE(file, QString("FAQ00001"));
    QVERIFY(!fileBoxEnabled);
    QCOMPARE(ReadBytes(w.folder + "FAQ/FAQ00001.TXT"),
             std::string("First answer\r\nline two more\r\n"));
    // Clicking the checked hold box released the question, so its star is gone from the file and H
    // falls from 1 to 0 in the title.
    QCOMPARE(ReadBytes(w.folder + "FAQ/Tavrik.TXT"),
             std::string("Getting started\r\n@Level 1 Heading\r\nQuestion 1\r\nFAQ00001\r\n"
                         "Question 2\r\nFAQ00002\r\nQuestion 3\r\nFAQ00003\r\n"));
    QCOMPARE(w.window->windowTitle(),
             QString::fromStdString("Tavrik - " + w.folder + " - [Q:3 H:0]"));
  }

  // Unlike the test above, this one writes no answer file before it tries to open the question.
  void aQuestionWithoutItsAnswerFileIsNotOpened() {
    OpenWindow w(kProject);
    w.Select(3);
    // visualRect gives viewport coordinates, so the double click goes to the viewport and not to
    // the list widget around it.
    QTest::mouseDClick(w.List()->viewport(), Qt::LeftButton, {},
                       w.List()->visualRect(w.List()->model()->index(3, 0)).center());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(w.t.app->EditMode, tavrik::EditMode::None);
  }
};

}  // namespace
}  // namespace tavrik

// The class is named with its namespace because the macro stands outside it. The moc include has
// to follow, since a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// unit.
TAVRIK_QTEST_MAIN(tavrik::EditorFlowsTest)
#include "editor_flows_qtest.moc"
