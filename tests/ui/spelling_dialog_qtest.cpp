// The spelling dialog on real widgets: the word picked out in its line, the
// suggestions, each button's answer, and the keys.
#include "ui/spelling_dialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "support/qt_test_main.h"
#include "support/window_test.h"
#include "ui/qt_host.h"

namespace tavrik {
namespace {

// Checks the spelling dialog in two ways: most tests build it directly and read its Choice after a
// click, with no event loop running, while the last one goes through the host's AskSpelling as the
// program would. All of them share this one question about the word cta. It starts at byte 7,
// since é takes two bytes, but at character 6, so a mix-up of the two units shifts the highlight
// by one.
SpellingQuestion Question(std::vector<std::string> suggestions = {"cat", "act"}) {
  // "é" before the word: the dialog counts characters, the question bytes.
  return {"cta", "the \xC3\xA9 cta sat", 7, std::move(suggestions)};
}

// Finds a child by its object name, so renaming a widget in the dialog fails here with that name
// in the log. qFail is called directly because the QFAIL macro contains a bare return, which a
// function with a result cannot use.
template <class T>
T* Get(QWidget& w, const char* name) {
  T* child = w.findChild<T*>(name);
  if (!child) QTest::qFail(name, __FILE__, __LINE__);
  return child;
}

class SpellingDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void PicksOutTheWordInItsLine() {
    frmSpelling dialog(Question(), nullptr);
    QTextEdit* context = Get<QTextEdit>(dialog, "txtContext");
    QCOMPARE(context->toPlainText(), QString::fromUtf8("the \xC3\xA9 cta sat"));
    QTextCursor at(context->document());
    // A cursor reports the format of the character before it. Position 7 therefore reads character
    // 6, the c of cta; with the byte offset used as a character offset, that letter would not be
    // bold.
    at.setPosition(7);  // inside "cta"
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    at.setPosition(2);
    QVERIFY(at.charFormat().fontWeight() != int(QFont::Bold));
    // Reads character 9, the space after the word, which would be bold if the highlight started
    // one character late.
    at.setPosition(10);  // after the word
    QVERIFY(at.charFormat().fontWeight() != int(QFont::Bold));
  }

  void EachButtonGivesItsAnswer() {
    const struct {
      const char* button;
      SpellingAction action;
      const char* replacement;
    } rows[] = {
        {"cmdChange", SpellingAction::Change, "cat"},
        {"cmdChangeAll", SpellingAction::ChangeAll, "cat"},
        {"cmdIgnore", SpellingAction::Ignore, ""},
        {"cmdIgnoreAll", SpellingAction::IgnoreAll, ""},
        {"cmdAdd", SpellingAction::AddToDictionary, ""},
        {"cmdCancel", SpellingAction::Cancel, ""},
    };
    for (const auto& row : rows) {
      // A new dialog for each row, so that one button's answer cannot carry over to the next. The
      // first suggestion is already filled in, which is why both Change buttons return cat without
      // any typing, and the other answers must leave the replacement empty.
      frmSpelling dialog(Question(), nullptr);
      Get<QPushButton>(dialog, row.button)->click();
      QCOMPARE(int(dialog.Choice().action), int(row.action));
      QCOMPARE(dialog.Choice().replacement, std::string(row.replacement));
    }
  }

  void ChoosingASuggestionOrTypingSetsTheReplacement() {
    frmSpelling dialog(Question(), nullptr);
    QLineEdit* changeTo = Get<QLineEdit>(dialog, "txtChangeTo");
    QCOMPARE(changeTo->text(), QString("cat"));
    // Row 1 is the second suggestion. Selecting it overwrites the text field, and text typed later
    // wins over the row that is still selected.
    Get<QListWidget>(dialog, "lstSuggestions")->setCurrentRow(1);
    QCOMPARE(changeTo->text(), QString("act"));
    changeTo->setText("cut");
    Get<QPushButton>(dialog, "cmdChange")->click();
    QCOMPARE(dialog.Choice().replacement, std::string("cut"));
  }

  void WithoutSuggestionsChangeWaitsForAnotherWord() {
    // The braces pass an empty list in place of the two default suggestions. The field then falls
    // back to the misspelt word itself, and changing cta to cta would do nothing, so both Change
    // buttons wait until the text differs.
    frmSpelling dialog(Question({}), nullptr);
    QVERIFY(!Get<QListWidget>(dialog, "lstSuggestions")->isEnabled());
    QLineEdit* changeTo = Get<QLineEdit>(dialog, "txtChangeTo");
    QCOMPARE(changeTo->text(), QString("cta"));
    QVERIFY(!Get<QPushButton>(dialog, "cmdChange")->isEnabled());
    QVERIFY(!Get<QPushButton>(dialog, "cmdChangeAll")->isEnabled());
    changeTo->setText("cat");
    QVERIFY(Get<QPushButton>(dialog, "cmdChange")->isEnabled());
  }

  void KeysReachTheButtons() {
    QtHost host;
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      SpellingAction action;
    } rows[] = {
        {Qt::Key_Return, Qt::NoModifier, SpellingAction::Change},
        {Qt::Key_L, Qt::AltModifier, SpellingAction::ChangeAll},
        {Qt::Key_G, Qt::AltModifier, SpellingAction::IgnoreAll},
        {Qt::Key_A, Qt::AltModifier, SpellingAction::AddToDictionary},
        {Qt::Key_Escape, Qt::NoModifier, SpellingAction::Cancel},
    };
    for (const auto& row : rows) {
      bool shown = false;
      // Set up before AskSpelling, which does not return until the dialog closes. The key goes to
      // the dialog and not to a button, so Return, Escape and the Alt letters have to find their
      // button themselves.
      testing::WhenModal([&](QWidget* modal) {
        shown = qobject_cast<frmSpelling*>(modal) != nullptr;
        if (modal) QTest::keyClick(modal, row.key, row.modifiers);
      });
      SpellingAnswer answer = host.AskSpelling(Question());
      // Shows that the answer came from this dialog, as the flag starts out false for each row.
      QVERIFY(shown);
      QCOMPARE(int(answer.action), int(row.action));
    }
  }
};

}  // namespace
}  // namespace tavrik

TAVRIK_QTEST_MAIN(tavrik::SpellingDialogTest)
#include "spelling_dialog_qtest.moc"
