/*
 * Each line is converted to UTF-8, scanned into spans by ScanHtmlLine, and every span is given its
 * part's format, or a wavy underline when it is a word the checker rejects. The scanner's state is
 * kept as the block state, so a tag or comment left open on one line carries on in the next. Spans
 * count bytes while Qt's formats count UTF-16 units, so places are converted on the way.
 */
#include "editor/answer_highlighter.h"

#include <string_view>
#include <vector>

#include "editing/spell_checker.h"

namespace tavrik {

namespace {

struct PartStyle {
  HtmlPart part;
  QRgb colour;
  bool bold;
  bool italic;
};

constexpr PartStyle kStyles[] = {
    {HtmlPart::Tag, qRgb(0x1A, 0x4F, 0xA0), false, false},
    {HtmlPart::AttributeName, qRgb(0xA0, 0x52, 0x00), false, false},
    {HtmlPart::AttributeValue, qRgb(0x1E, 0x7B, 0x1E), false, false},
    {HtmlPart::Entity, qRgb(0x8B, 0x00, 0x8B), false, false},
    {HtmlPart::Comment, qRgb(0x80, 0x80, 0x80), false, true},
    {HtmlPart::Include, qRgb(0x00, 0x7B, 0x7B), true, false},
    {HtmlPart::NoBreak, qRgb(0x00, 0x7B, 0x7B), true, false},
};

// UTF-16 units of the UTF-8 bytes in [from, to): one per character, two for
// a character beyond the Basic Multilingual Plane.
int Utf16Units(std::string_view utf8, std::size_t from, std::size_t to) {
  // é (C3 A9) gives 1: its second byte is a continuation byte and is skipped. A four-byte
  // character such as F0 9F 98 80 gives 2, its surrogate pair, both counted at the lead byte.
  int units = 0;
  for (std::size_t i = from; i < to; ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

}  // namespace

AnswerHighlighter::AnswerHighlighter(QTextDocument* document, const SpellChecker* checker)
    : QSyntaxHighlighter(document), checker_(checker) {}

void AnswerHighlighter::SetChecker(const SpellChecker* checker) {
  checker_ = checker;
  rehighlight();
}

QTextCharFormat AnswerHighlighter::FormatOf(HtmlPart part) {
  QTextCharFormat format;
  // A part without a row, such as Word, comes out with an empty format.
  for (const PartStyle& style : kStyles) {
    if (style.part != part) continue;
    format.setForeground(QColor(style.colour));
    if (style.bold) format.setFontWeight(QFont::Bold);
    format.setFontItalic(style.italic);
  }
  return format;
}

QTextCharFormat AnswerHighlighter::MisspelledFormat() {
  QTextCharFormat format;
  format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  format.setUnderlineColor(Qt::red);
  return format;
}

void AnswerHighlighter::highlightBlock(const QString& text) {
  const int previous = previousBlockState();
  // Qt reports -1 before the first block, where scanning starts in plain text.
  auto state = previous < 0 ? HtmlScanState::Text : static_cast<HtmlScanState>(previous);
  const QByteArray bytes = text.toUtf8();
  const std::string_view line(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  std::vector<HtmlSpan> spans;
  ScanHtmlLine(line, state, spans);
  // When this value differs from the block's earlier one, Qt highlights the next block too, so
  // opening a comment recolours the lines below.
  setCurrentBlockState(static_cast<int>(state));

  // The spans come in order: their UTF-16 places are counted on from the
  // last one.
  std::size_t byte = 0;
  int unit = 0;
  for (const HtmlSpan& span : spans) {
    // Skips the unformatted gap before the span: after a leading é, a span at byte 2 starts at
    // unit 1.
    unit += Utf16Units(line, byte, span.start);
    const int length = Utf16Units(line, span.start, span.start + span.length);
    byte = span.start + span.length;
    if (span.part == HtmlPart::Word) {
      if (checker_ && !checker_->IsCorrect(line.substr(span.start, span.length))) {
        setFormat(unit, length, MisspelledFormat());
      }
    } else {
      setFormat(unit, length, FormatOf(span.part));
    }
    unit += length;
  }
}

}  // namespace tavrik
