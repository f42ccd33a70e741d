// The answer box's colouring: each HTML part in its colour, misspelled words
// of the text underlined, and colours that follow a comment over lines.
#include "editor/answer_highlighter.h"

#include <memory>

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "editing/spell_checker.h"
#include "support/qt_test_main.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

// The format the highlighter gave the character at `column` of line `line`.
QTextCharFormat FormatAt(QTextDocument& doc, int line, int column) {
  // A syntax highlighter keeps its formats in the block's layout and leaves the document's own
  // character formats alone, so a text cursor's charFormat() would not show them.
  const QTextBlock block = doc.findBlockByNumber(line);
  for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
    if (column >= r.start && column < r.start + r.length) return r.format;
  }
  // A default format has no brush, which is what the checks for plain text look for.
  return {};
}

QColor ColourAt(QTextDocument& doc, int line, int column) {
  return FormatAt(doc, line, column).foreground().color();
}
// Asks the highlighter for the expected colour, so a change of palette does not break the tests.
QColor ColourOf(HtmlPart part) { return AnswerHighlighter::FormatOf(part).foreground().color(); }
bool Underlined(QTextDocument& doc, int line, int column) {
  return FormatAt(doc, line, column).underlineStyle() == QTextCharFormat::WaveUnderline;
}

constexpr const char* kSample =
    "<p class=\"note\">Helo &amp; world</p>\n"
    "<!-- a\n"
    "comment --> caf\xC3\xA9 wrold\n"
    "<INCLUDE \"extra.txt\">\n"
    "<NOBREAK>";

class AnswerHighlighterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    dir_.Write("en_US.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
    // The first line is the word count. "class" and "note" are left out on purpose of the checks
    // below: were tags and attribute values spell checked, they would be underlined.
    dir_.Write("en_US.dic", "4\nhello\nworld\ncaf\xC3\xA9\ncomment\n");
    checker_ = std::make_unique<SpellChecker>(
        DictionaryFiles{dir_ / "en_US.aff", dir_ / "en_US.dic"}, dir_ / "words.txt");
  }

  void ColoursEachPart() {
    QTextDocument doc(QString::fromUtf8(kSample));
    AnswerHighlighter highlighter(&doc, nullptr);
    QCoreApplication::processEvents();  // the first colouring waits for the event loop
    QCOMPARE(ColourAt(doc, 0, 0), ColourOf(HtmlPart::Tag));             // <p
    QCOMPARE(ColourAt(doc, 0, 3), ColourOf(HtmlPart::AttributeName));   // class
    QCOMPARE(ColourAt(doc, 0, 9), ColourOf(HtmlPart::AttributeValue));  // "note"
    QCOMPARE(ColourAt(doc, 0, 15), ColourOf(HtmlPart::Tag));            // >
    QCOMPARE(ColourAt(doc, 0, 21), ColourOf(HtmlPart::Entity));         // &amp;
    // style() is Qt::NoBrush, which is zero, where no colour was set.
    QVERIFY(!FormatAt(doc, 0, 16).foreground().style());                // Helo: plain
    QCOMPARE(ColourAt(doc, 1, 0), ColourOf(HtmlPart::Comment));
    QCOMPARE(ColourAt(doc, 2, 0), ColourOf(HtmlPart::Comment));
    QVERIFY(!FormatAt(doc, 2, 13).foreground().style());  // café
    QCOMPARE(ColourAt(doc, 3, 5), ColourOf(HtmlPart::Include));
    QCOMPARE(ColourAt(doc, 4, 3), ColourOf(HtmlPart::NoBreak));
    QVERIFY(ColourOf(HtmlPart::Tag) != ColourOf(HtmlPart::AttributeName));
    QVERIFY(ColourOf(HtmlPart::AttributeValue) != ColourOf(HtmlPart::Entity));
    // Helo is misspelled, but without a checker nothing is underlined.
    QVERIFY(!Underlined(doc, 0, 16));
  }

  void UnderlinesMisspelledWordsOfTheTextOnly() {
    QTextDocument doc(QString::fromUtf8(kSample));
    AnswerHighlighter highlighter(&doc, checker_.get());
    QCoreApplication::processEvents();
    QVERIFY(Underlined(doc, 0, 16));   // Helo
    QVERIFY(!Underlined(doc, 0, 27));  // world
    QVERIFY(!Underlined(doc, 0, 4));   // class: a tag's
    QVERIFY(!Underlined(doc, 0, 11));  // note: an attribute value
    QVERIFY(!Underlined(doc, 1, 5));   // a comment's
    QVERIFY(!Underlined(doc, 2, 13));  // café
    QVERIFY(Underlined(doc, 2, 17));   // wrold, after "é": one UTF-16 unit
    // Column 16 is the space before wrold. Counting bytes would make "é" two wide and start the
    // underline at 18 instead of 17.
    QVERIFY(!Underlined(doc, 2, 16));

    // Taking the checker away colours the text again at once; no event loop runs before the next
    // check.
    highlighter.SetChecker(nullptr);
    QVERIFY(!Underlined(doc, 0, 16));
  }

  void AnEditedLineRecoloursTheLinesItReaches() {
    QPlainTextEdit box;
    box.setPlainText("first\nsecond\nthird");
    AnswerHighlighter highlighter(box.document(), checker_.get());
    QCoreApplication::processEvents();
    QVERIFY(Underlined(*box.document(), 1, 0));
    QTextCursor c(box.document()->findBlockByNumber(0));
    c.insertText("<!-- ");
    QCOMPARE(ColourAt(*box.document(), 2, 0), ColourOf(HtmlPart::Comment));
    QVERIFY(!Underlined(*box.document(), 1, 0));
  }

 private:
  // Declared before checker_, so the folder is destroyed after the checker that was given its
  // files.
  testing::TempDir dir_;
  std::unique_ptr<SpellChecker> checker_;
};

}  // namespace
}  // namespace tavrik

TAVRIK_QTEST_MAIN(tavrik::AnswerHighlighterTest)
#include "answer_highlighter_qtest.moc"
