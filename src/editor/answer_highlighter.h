// Colours the answer box as HTML: tags, attribute names and values,
// entities, comments, and the program's own <NOBREAK> tags and <INCLUDE
// lines. With a spell checker, the misspelled words of the text between
// tags get a red wavy underline. Tags, comments and quoted values may run
// over several lines.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include "editing/spell_html_scan.h"

namespace tavrik {

class SpellChecker;

class AnswerHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  // `checker` may be nullptr (no spell check); it must outlive the
  // highlighter or be replaced before it goes.
  AnswerHighlighter(QTextDocument* document, const SpellChecker* checker);

  // Another checker (or nullptr), and the whole text coloured again.
  void SetChecker(const SpellChecker* checker);
  const SpellChecker* Checker() const { return checker_; }

  // The format of each part; a misspelled word's is MisspelledFormat().
  static QTextCharFormat FormatOf(HtmlPart part);
  static QTextCharFormat MisspelledFormat();

 protected:
  void highlightBlock(const QString& text) override;

 private:
  const SpellChecker* checker_;
};

}  // namespace tavrik
