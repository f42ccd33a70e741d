// The answer editor's views of an answer: spell checking it with the
// editor's dictionary, the underlined misspellings and the Preview page.
#include <memory>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>

#include "core/app_state.h"
#include "core/edit_mode.h"
#include "editor/frm_new_faq.h"
#include "support/editor_window.h"
#include "support/qt_test_main.h"

using tavrik::frmNewFAQ;
using tavrik::HostCall;
using tavrik::SpellingAction;
using tavrik::SpellingAnswer;
using tavrik::testing::Answer;
using tavrik::testing::Filled;
using tavrik::testing::Get;
using Project = tavrik::testing::EditorProject;

namespace {

constexpr const char* kEntries = "Intro\r\nFAQ00001\r\n";

// The words of the tests' own dictionary; anything else is misspelled.
void InstallDictionary(Project& p, bool present) {
  // The folder is made and listed in both cases, so with `present` false the editor looks in a
  // folder that exists but holds no dictionary. The assignment at the end replaces the whole list
  // of folders, so the result does not depend on dictionaries listed before.
  const std::string dicts = p.t.root.MakeFolder("dicts");
  if (present) {
    p.t.root.Write("dicts/en_US.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
    // The first line of a .dic file is its word count, here 6 for the six words after it; keep the
    // two in step when adding a word.
    p.t.root.Write("dicts/en_US.dic", "6\na\ncat\nsat\non\nmat\nthe\n");
  }
  p.app().paths.DictionaryDirs = {dicts};
}

// The index and the mode must be set before the window opens, because the editor gets them through
// the app. The result can be null, so callers check it before use.
std::unique_ptr<frmNewFAQ> Editing(Project& p, const std::string& answer) {
  p.app().ListIndex = 0;
  p.app().EditMode = tavrik::EditMode::EditFaq;
  return tavrik::testing::OpenEditor(p.app(), Filled(answer, "FAQ00001", "Intro"));
}

// Reads the formats laid over the paragraph's layout, where a syntax highlighter puts its marks;
// the text's own character formats do not show them. Only the first paragraph is searched. A range
// holds its start but not its end: start 4 with length 4 covers columns 4 to 7.
bool Underlined(QPlainTextEdit* box, int column) {
  const QTextBlock block = box->document()->firstBlock();
  for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
    if (column >= r.start && column < r.start + r.length &&
        r.format.underlineStyle() == QTextCharFormat::WaveUnderline) {
      return true;
    }
  }
  return false;
}

}  // namespace

class EditorViewsTest : public QObject {
  Q_OBJECT

 private slots:
  void ctrlSWalksTheMisspelledWordsBetweenTheTags() {
    Project p(kEntries);
    InstallDictionary(p, true);
    auto w = Editing(p, "a catt <b title=\"dogg\">sat</b> on a matt");
    QVERIFY(w);
    // One answer per misspelled word, in text order, queued before the key press because the whole
    // spell check runs inside it.
    p.t.host.QueueSpelling(SpellingAnswer{SpellingAction::Change, "cat"});
    p.t.host.QueueSpelling(SpellingAnswer{SpellingAction::Change, "mat"});
    QTest::keyClick(Answer(*w), Qt::Key_S, Qt::ControlModifier);
    // The text comes back with a blank at its end that the opened answer did not have. The test
    // without a dictionary expects the same blank.
    QCOMPARE(Answer(*w)->toPlainText(),
             QStringLiteral("a cat <b title=\"dogg\">sat</b> on a mat "));
    // The host was asked about two words only: "dogg" stands inside a tag and was passed over.
    QCOMPARE(p.t.host.Texts(HostCall::Kind::Spelling), (std::vector<std::string>{"catt", "matt"}));
    QVERIFY(p.Messages().empty());
    QVERIFY(p.t.host.unexpected.empty());
  }

  void withoutADictionaryTheTextStaysAndTheUserIsTold() {
    Project p(kEntries, "[APP]\r\nSpellCheckLanguage=1031\r\n");
    InstallDictionary(p, false);
    auto w = Editing(p, "ein Satz");
    QVERIFY(w);
    QTest::keyClick(Answer(*w), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Answer(*w)->toPlainText(), QStringLiteral("ein Satz "));
    // The order counts: failing to set the language does not end the command, and the closing
    // message still follows.
    QCOMPARE(p.Messages(),
             (std::vector<std::string>{"Unable to set the spell check to use language id 1031",
                                       "Spell check made no changes"}));
  }

  void misspelledWordsAreUnderlinedWhenSpellCheckingIsOn() {
    for (const bool on : {true, false}) {
      Project p(kEntries, on ? "[App]\r\nEnableSpellCheck=1\r\n" : "[App]\r\n");
      InstallDictionary(p, true);
      auto w = Editing(p, "the catt <b title=\"dogg\">sat</b>");
      QVERIFY(w);
      // A fixed wait, not a polling check: two of the checks below, and all three in the second
      // round, expect no underline, and polling for that would pass before the highlighter had
      // run.
      QTest::qWait(50);
      // Columns count from 0: "the " takes 0 to 3, so "catt" is 4 to 7, and the first d of "dogg"
      // is 19.
      QCOMPARE(Underlined(Answer(*w), 5), on);  // catt
      QVERIFY(!Underlined(Answer(*w), 19));     // dogg, an attribute value
      QVERIFY(!Underlined(Answer(*w), 0));      // the
    }
  }

  void thePreviewShowsTheAnswerAsThePageWillHaveIt() {
    Project p(kEntries);
    auto w = Editing(p, "First line\r\nsecond line\r\n\r\n<b>Bold</b> paragraph");
    QVERIFY(w);
    auto* tabs = Get<QTabWidget>(*w, "tabAnswer");
    QCOMPARE(tabs->count(), 2);
    auto* preview = Get<QTextBrowser>(*w, "answerPreview");
    tabs->setCurrentWidget(preview);
    // The words are next to each other only if `<b>` was read as markup; shown as plain text,
    // `</b>` would stand between them. The check polls, as the page may be filled after the
    // switch.
    QTRY_VERIFY(preview->toPlainText().contains(QStringLiteral("Bold paragraph")));
    QVERIFY(preview->toHtml().contains(QStringLiteral("font-weight")));
    // Typing in the answer reaches the preview once it is shown again.
    tabs->setCurrentWidget(Answer(*w));
    // The text changes while the preview is hidden, so the check below passes only if showing the
    // page again renders it anew.
    Answer(*w)->appendPlainText(QStringLiteral("Added later"));
    tabs->setCurrentWidget(preview);
    QTRY_VERIFY(preview->toPlainText().contains(QStringLiteral("Added later")));
  }
};

TAVRIK_QTEST_MAIN(EditorViewsTest)
#include "editor_views_qtest.moc"
