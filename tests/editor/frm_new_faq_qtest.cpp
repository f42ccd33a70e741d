/*
 * Drives the answer editor with clicks and keystrokes, then compares the window, the app's state
 * and the bytes of the list and answer files. The editor takes its mode and list position from the
 * app, so a test sets these before it opens the window. Most tests hold the window themselves
 * through Open(); two call ShowAnswerEditor(), which blocks until the dialog closes, and so play
 * the user from a timer started beforehand. The project is declared ahead of the window, so the
 * window is destroyed while the app it uses still exists.
 */
#include "editor/frm_new_faq.h"

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "content/question_list.h"
#include "core/app_state.h"
#include "core/edit_mode.h"
#include "core/files.h"
#include "core/settings.h"
#include "editor/answer_editor.h"
#include "support/editor_window.h"
#include "support/qt_test_main.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

using tavrik::AppState;
using tavrik::EditorFill;
using tavrik::frmNewFAQ;
using tavrik::testing::ReadBytes;
using tavrik::testing::WriteBytes;

namespace {

// An entry is two lines, and the second tells its kind: a file name for a question, "@Level 1" for
// a heading. Index 0 is thus the question and index 1 the heading.
constexpr const char* kTwoEntries =
    "Where do I start?\r\nFAQ00001\r\nGetting started\r\n@Level 1\r\n";

using Project = tavrik::testing::EditorProject;
using tavrik::testing::Answer;
using tavrik::testing::Button;
using tavrik::testing::Click;
using tavrik::testing::Filled;
using tavrik::testing::Get;
using tavrik::testing::Question;

// Without a fill the boxes get no text from the opener, which suits new questions and also gives
// an edit with an empty question.
std::unique_ptr<frmNewFAQ> Open(AppState& app, const EditorFill& fill = {}) {
  return tavrik::testing::OpenEditor(app, fill);
}

}  // namespace

class FrmNewFaqTest : public QObject {
  Q_OBJECT

 private slots:
  void newQuestionOnAnEmptyListGoesToPositionZero() {
    Project p("");
    p.app().EditMode = tavrik::EditMode::NewFaq;
    auto w = Open(p.app());
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("frmNewFAQ"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Add new question"));
    QCOMPARE(QApplication::focusWidget(), Question(*w));

    QTest::keyClicks(Question(*w), "How?");
    QTest::keyClicks(Answer(*w), "Like this.");
    Click(*w, "cmdDone");

    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(p.List(), std::string("How?\r\nFAQ00002\r\n"));
    // The answer was typed without a line end; the file gets one.
    QCOMPARE(ReadBytes(p.folder + "FAQ/FAQ00002.TXT"), std::string("Like this.\r\n"));
    QCOMPARE(p.app().ListIndex, 0);
    // Done stores the window's place.
    QVERIFY(!tavrik::ProjectString(p.app(), "frmNewFAQ", "Width").empty());
    QVERIFY(p.Messages().empty());
  }

  void newQuestionBeforeTheSelectionThenSaveUpdatesIt() {
    Project p(kTwoEntries);
    // Index 1 is the heading, so the new question has to land between the two entries and push the
    // heading to index 2.
    p.app().ListIndex = 1;
    p.app().EditMode = tavrik::EditMode::NewFaq;
    auto w = Open(p.app());
    QVERIFY(w);

    QTest::keyClicks(Question(*w), "Middle");
    Click(*w, "cmdSave");
    QVERIFY(w->isVisible());
    QCOMPARE(p.app().List.size(), std::size_t(3));
    QCOMPARE(p.app().List[1].Text, std::string("Middle"));
    // The index now names the new question itself, which lets the next Save find it.
    QCOMPARE(p.app().ListIndex, 1);
    QCOMPARE(Get<QLineEdit>(*w, "txtAnswerFile")->text(), QStringLiteral("FAQ00002"));
    // Save goes off because nothing is left to save; Done stays on, as it is also the way to
    // close.
    QVERIFY(!Button(*w, "cmdSave")->isEnabled());
    QVERIFY(Button(*w, "cmdDone")->isEnabled());

    QTest::keyClicks(Question(*w), " too");
    QVERIFY(Button(*w, "cmdSave")->isEnabled());
    Click(*w, "cmdSave");
    // The second Save must change the entry and not insert another: a repeated insert would leave
    // "Middle" in the list and use up a further file number.
    QCOMPARE(p.List(), std::string("Where do I start?\r\nFAQ00001\r\nMiddle too\r\nFAQ00002\r\n"
                                   "Getting started\r\n@Level 1\r\n"));

    // Cancel closes without storing the window's place.
    Click(*w, "cmdCancel");
    QVERIFY(!w->isVisible());
    QVERIFY(tavrik::ProjectString(p.app(), "frmNewFAQ", "Width").empty());
  }

  void questionOnSeveralLinesIsSavedAsOneLine() {
    Project p("");
    p.app().EditMode = tavrik::EditMode::NewFaq;
    auto w = Open(p.app());
    QVERIFY(w);
    // Measured before any typing, as the box grows with its text.
    const int oneLine = Question(*w)->height();

    // The two blanks before the line break are deliberate: together with the break they must
    // shrink to the single blank of "Two lines", both in the list and in the box.
    QTest::keyClicks(Question(*w), "Two  ");
    QTest::keyClick(Question(*w), Qt::Key_Return);
    QTest::keyClicks(Question(*w), "lines");
    const int twoLines = Question(*w)->height();
    QVERIFY(twoLines > oneLine);

    Click(*w, "cmdSave");
    QCOMPARE(p.List(), std::string("Two lines\r\nFAQ00002\r\n"));
    QCOMPARE(Question(*w)->toPlainText(), QStringLiteral("Two lines"));
    // The box keeps its second line while the window is open.
    QCOMPARE(Question(*w)->height(), twoLines);
  }

  // Runs the test below once per row. The mode travels as an int, a type Qt can store in a test
  // table without registration, and is cast back after the fetch.
  void emptyQuestionIsRefused_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("new") << static_cast<int>(tavrik::EditMode::NewFaq);
    QTest::newRow("edit") << static_cast<int>(tavrik::EditMode::EditFaq);
  }
  void emptyQuestionIsRefused() {
    QFETCH(int, mode);
    Project p(kTwoEntries);
    // Known contents, so that an answer written in spite of the refusal would show in edit mode.
    WriteBytes(p.folder + "FAQ/FAQ00001.TXT", "old\r\n");
    p.app().ListIndex = 0;
    p.app().EditMode = static_cast<tavrik::EditMode>(mode);
    // No fill is passed, so the question box is empty in edit mode too, although entry 0 has a
    // text.
    auto w = Open(p.app());
    QVERIFY(w);

    QTest::keyClicks(Answer(*w), "An answer");
    Click(*w, "cmdSave");
    Click(*w, "cmdDone");

    const std::string refusal =
        "Every good answer deserves a question.\r\nPlease type one, then click Save again.";
    // One refusal for each button. Done gets the same words as Save and must not close the window.
    QCOMPARE(p.Messages(), (std::vector<std::string>{refusal, refusal}));
    QVERIFY(w->isVisible());
    QCOMPARE(QApplication::focusWidget(), Question(*w));
    // Nothing may be half saved: the list, the existing answer and the next free file name are all
    // checked, which covers both modes.
    QCOMPARE(p.List(), std::string(kTwoEntries));
    QCOMPARE(ReadBytes(p.folder + "FAQ/FAQ00001.TXT"), std::string("old\r\n"));
    QVERIFY(!tavrik::FileExists(p.folder + "FAQ/FAQ00002.TXT"));
  }

  // Desktops draw a close box whatever the window asks for: it is Cancel.
  void theWindowsCloseBoxCancels() {
    Project p(kTwoEntries);
    p.app().EditMode = tavrik::EditMode::NewFaq;
    p.app().ListIndex = 0;
    const std::string before = p.List();
    auto w = Open(p.app());
    QVERIFY(w);
    QTest::keyClicks(Question(*w), "Lost?");
    QTest::keyClicks(Answer(*w), "Yes.");
    // close() takes the same path as the title bar's button, through the close event, and returns
    // true only if the window agreed to close.
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));
    QCOMPARE(p.List(), before);
    QVERIFY(!tavrik::FileExists(p.folder + "FAQ/FAQ00002.TXT"));
    QVERIFY(tavrik::ProjectString(p.app(), "frmNewFAQ", "Width").empty());
    QVERIFY(p.Messages().empty());
  }

  void sideFileNeedsNoQuestion() {
    Project p(kTwoEntries);
    p.app().EditMode = tavrik::EditMode::EditAny;
    p.app().EditAnyPath = p.folder + "FAQ/METAKEYS.TXT";
    WriteBytes(p.app().EditAnyPath, "");
    // The question is left empty on purpose: the same Done click that is refused for a question
    // has to save and close here. The last argument becomes the window's title.
    auto w = Open(p.app(), Filled("", "METAKEYS", "", false, "Editing METAKEYS"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Editing METAKEYS"));
    QCOMPARE(QApplication::focusWidget(), Answer(*w));

    QTest::keyClicks(Answer(*w), "faq, help");
    Click(*w, "cmdDone");

    QVERIFY(!w->isVisible());
    QVERIFY(p.Messages().empty());
    QCOMPARE(ReadBytes(p.app().EditAnyPath), std::string("faq, help\r\n"));
    // A side file has no entry, so saving it must leave the list as it was.
    QCOMPARE(p.List(), std::string(kTwoEntries));
  }

  // The tools depend on whether the file is named in the [Templates] section, not on its extension
  // alone being typed alike: "MAIN.TPL" has to match "Main.tpl". METAKEYS.TXT is not named there.
  void htmlToolsOnlyForTemplates_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("tools");
    QTest::newRow("main template") << "MAIN.TPL" << true;
    QTest::newRow("answer template, other case") << "answer.TPL" << true;
    QTest::newRow("full FAQ template") << "FullFAQ.tpl" << true;
    QTest::newRow("keywords") << "METAKEYS.TXT" << false;
  }
  void htmlToolsOnlyForTemplates() {
    QFETCH(QString, file);
    QFETCH(bool, tools);
    Project p(kTwoEntries,
              "[Templates]\r\nMain=Main.tpl\r\nAnswer=Answer.tpl\r\nFullFAQ=FullFAQ.tpl\r\n");
    p.app().EditMode = tavrik::EditMode::EditAny;
    p.app().EditAnyPath = p.folder + "FAQ/" + file.toStdString();
    auto w = Open(p.app(), Filled("<html>"));
    QVERIFY(w);
    // Fix HTML and Test Link work on a selection.
    Answer(*w)->selectAll();

    // The controls are of several classes, so they are fetched as plain widgets. QVERIFY2 prints
    // the name of the one that fails, which the loop would otherwise hide.
    for (const char* name : {"cboHTMLTag", "chkHold", "cboXREF", "cmdAddTag", "cmdQuoteHtml",
                             "cmdApplyTag", "cmdApplyXref", "cmdTestLink"}) {
      QVERIFY2(Get<QWidget>(*w, name)->isEnabled() == tools, name);
    }
    // No question row: the answer box moves up into its place.
    QVERIFY(Question(*w)->isHidden());
    QVERIFY(Get<QLabel>(*w, "lblQuestion")->isHidden());
    // The position is mapped to the window because the box sits inside the tab widget, and its own
    // y would be relative to that parent.
    QCOMPARE(Answer(*w)->mapTo(w.get(), QPoint()).y(), 8);
    QVERIFY(Answer(*w)->isEnabled());
    // A side file is no answer: no Preview page, and no tab bar for the box
    // alone.
    QCOMPARE(Get<QTabWidget>(*w, "tabAnswer")->count(), 1);
  }

  void omitSaveButtonLeavesOneSaveButtonThatCloses() {
    // HighFAQNum is the number the new question's file gets, as it stands: 2 gives FAQ00002.
    Project p("", "[IO]\r\nHighFAQNum=2\r\n[App]\r\nOmitSaveButton=1\r\n");
    p.app().EditMode = tavrik::EditMode::NewFaq;
    auto w = Open(p.app());
    QVERIFY(w);
    QVERIFY(Button(*w, "cmdSave")->isHidden());
    // Done takes over the caption "Save" but keeps its own behaviour, so one click stores the
    // question and closes.
    QCOMPARE(Button(*w, "cmdDone")->text(), QStringLiteral("Save"));

    QTest::keyClicks(Question(*w), "Q");
    Click(*w, "cmdDone");
    QVERIFY(!w->isVisible());
    QCOMPARE(p.List(), std::string("Q\r\nFAQ00002\r\n"));
  }

  void openersFillIsNoEditButTheFirstKeystrokeIs() {
    Project p(kTwoEntries);
    p.app().ListIndex = 0;
    p.app().EditMode = tavrik::EditMode::EditFaq;
    auto w =
        Open(p.app(), Filled("Start here.", "FAQ00001", "Where do I start?", true, "Edit FAQ"));
    QVERIFY(w);
    // Filling the boxes changes their text just as typing does. Loading must be over by now, or
    // the keystroke below would be taken for part of the fill.
    QVERIFY(!w->Loading());
    QCOMPARE(w->windowTitle(), QStringLiteral("Edit FAQ"));
    QVERIFY(Get<QCheckBox>(*w, "chkHold")->isChecked());
    QCOMPARE(QApplication::focusWidget(), Answer(*w));
    // Both buttons are off until there is an edit; one key in the answer turns both on.
    QVERIFY(!Button(*w, "cmdSave")->isEnabled());
    QVERIFY(!Button(*w, "cmdDone")->isEnabled());
    // Escape is no way out of the editor.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(w->isVisible());

    QTest::keyClick(Answer(*w), Qt::Key_X);
    QVERIFY(Button(*w, "cmdSave")->isEnabled());
    QVERIFY(Button(*w, "cmdDone")->isEnabled());
  }

  void newQuestionStartsFromTheStarterTexts() {
    Project p("", "[App]\r\nNewFAQHold=1\r\nNewFAQFocus=Answer\r\n");
    // The two placeholders differ in letter case and in result: :DATE: gives the date with the
    // time, :time: the time alone. The exact texts below rely on the test app's clock standing
    // still. The line end after :DATE: does not reach the box.
    WriteBytes(p.folder + "FAQ/ANSWER.TXT", "Written :DATE:\r\n");
    WriteBytes(p.folder + "FAQ/QUESTION.TXT", "Asked at :time:");
    p.app().EditMode = tavrik::EditMode::NewFaq;
    auto w = Open(p.app());
    QVERIFY(w);
    QCOMPARE(Answer(*w)->toPlainText(), QStringLiteral("Written 12/22/2026 1:19:21 PM"));
    QCOMPARE(Question(*w)->toPlainText(), QStringLiteral("Asked at 1:19:21 PM"));
    QVERIFY(Get<QCheckBox>(*w, "chkHold")->isChecked());
    QCOMPARE(QApplication::focusWidget(), Answer(*w));
    // Starter texts are no edit either, so there is nothing to finish yet.
    QVERIFY(!Button(*w, "cmdDone")->isEnabled());
  }

  void listsAreFilledOnLoad() {
    Project p("Q one\r\nFAQ00001\r\nHead\r\n@Level 1\r\n",
              "[HTMLTags]\r\nCount=1\r\n1=Bold\r\n1Tag1=<b>\r\n1CR=0\r\n1Tag2=</b>\r\n"
              "[Editor]\r\nLastHTMLTag=1\r\n");
    p.app().EditMode = tavrik::EditMode::NewFaq;
    auto w = Open(p.app());
    QVERIFY(w);
    auto* xref = Get<QComboBox>(*w, "cboXREF");
    QCOMPARE(xref->count(), 2);
    // Questions are indented by five blanks to stand under their headings, so the item's text is
    // not the question's text as such.
    QCOMPARE(xref->itemText(0), QStringLiteral("     Q one"));
    QCOMPARE(xref->itemText(1), QStringLiteral("Head"));
    QCOMPARE(xref->currentIndex(), 0);
    auto* tags = Get<QComboBox>(*w, "cboHTMLTag");
    // One tag gives two items, because item 0 is the prompt. The remembered number 1 therefore
    // picks "Bold" without any shift.
    QCOMPARE(tags->count(), 2);
    QCOMPARE(tags->itemText(0), QStringLiteral("Select a tag"));
    QCOMPARE(tags->currentText(), QStringLiteral("Bold"));
    // Showing the remembered tag inserts nothing.
    QVERIFY(Answer(*w)->toPlainText().isEmpty());
  }

  void placeIsRestoredAndStoredByDone() {
    // The place is stored at 15 units to the pixel: Left 3000 / 15 = 200 and Top 1500 / 15 = 100.
    // On the way back 300 * 15 = 4500 and 150 * 15 = 2250.
    Project p("", "[frmNewFAQ]\r\nLeft=3000\r\nTop=1500\r\nWidth=9000\r\nHeight=7500\r\n");
    p.app().EditMode = tavrik::EditMode::NewFaq;
    auto w = Open(p.app());
    QVERIFY(w);
    QCOMPARE(w->frameGeometry().topLeft(), QPoint(200, 100));
    w->move(300, 150);
    QTest::keyClicks(Question(*w), "Q");
    Click(*w, "cmdDone");
    QCOMPARE(tavrik::ProjectString(p.app(), "frmNewFAQ", "Left"), std::string("4500"));
    QCOMPARE(tavrik::ProjectString(p.app(), "frmNewFAQ", "Top"), std::string("2250"));
    QVERIFY(!tavrik::ProjectString(p.app(), "frmNewFAQ", "Height").empty());
  }

  void staysOnTopWhenTheMainWindowDoes() {
    Project p("");
    p.app().Context.AlwaysOnTop = true;
    p.app().EditMode = tavrik::EditMode::NewFaq;
    bool onTop = false;
    bool cancelled = false;
    // Set up before the blocking call below; with a delay of 0 it fires as soon as the dialog's
    // own event loop runs.
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<frmNewFAQ*>(QApplication::activeModalWidget());
      if (!w || !QTest::qWaitForWindowActive(w)) {
        // QVERIFY would return from the lambda at once. The dialog has to be rejected first, or
        // ShowAnswerEditor() would never return and the test would hang.
        QTest::qFail("the editor did not come up", __FILE__, __LINE__);
        if (w) w->reject();
        return;
      }
      onTop = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w->isVisible();
      // Later, from the editor's own modal run: raising a shown dialog must
      // not have ended that run.
      QTimer::singleShot(10, w, [&, w] {
        cancelled = true;
        Click(*w, "cmdCancel");
      });
    });
    tavrik::ShowAnswerEditor(p.app(), nullptr, {});
    QVERIFY(onTop);
    // Changing the flags of a shown window hides it, and hiding a dialog ends its modal run. Had
    // that happened, the call would have returned before the inner timer and this would still be
    // false.
    QVERIFY(cancelled);
    QCOMPARE(p.List(), std::string());
  }

  void editedAnswerRoundTrips() {
    Project p(kTwoEntries);
    const std::string path = p.folder + "FAQ/FAQ00001.TXT";
    WriteBytes(path, "  Indented\r\n\r\nlast line  \r\n");
    p.app().ListIndex = 0;
    p.app().EditMode = tavrik::EditMode::EditFaq;
    // Reading takes off the final line end only; the leading blanks, the empty line and the blanks
    // at the end stay.
    const std::string shown = tavrik::ReadAnswer(path);
    QCOMPARE(shown, std::string("  Indented\r\n\r\nlast line  "));

    // The editor runs modally; the user's part is played once it is up.
    QString seen;
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<frmNewFAQ*>(QApplication::activeModalWidget());
      if (!w || !QTest::qWaitForWindowActive(w)) {
        QTest::qFail("the editor did not come up", __FILE__, __LINE__);
        if (w) w->reject();
        return;
      }
      seen = Answer(*w)->toPlainText();
      // The typed "!" must land at the very end, wherever the fill left the cursor.
      Answer(*w)->moveCursor(QTextCursor::End);
      QTest::keyClicks(Answer(*w), "!");
      Click(*w, "cmdDone");
    });
    tavrik::ShowAnswerEditor(p.app(), nullptr,
                             Filled(shown, "FAQ00001", "Where do I start?", false, "Edit FAQ"));

    // The box separates lines with a bare \n, while the file uses \r\n; the last check shows that
    // saving turns them back and adds a single line end.
    QCOMPARE(seen, QStringLiteral("  Indented\n\nlast line  "));
    QCOMPARE(tavrik::ReadAnswer(path), shown + "!");
    QCOMPARE(ReadBytes(path), std::string("  Indented\r\n\r\nlast line  !\r\n"));
  }
};

TAVRIK_QTEST_MAIN(FrmNewFaqTest)
#include "frm_new_faq_qtest.moc"
