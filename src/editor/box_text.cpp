/*
 * Carries text between a QPlainTextEdit and the text tools. Reading yields CR LF text with byte
 * offsets; writing a result back turns offsets into box positions and replaces only the range that
 * differs.
 */
#include "editor/box_text.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "core/text.h"
#include "editing/text_change.h"
#include "editor/form_services.h"

namespace tavrik {

namespace {

int Position(std::string_view text, std::size_t offset) {
  return static_cast<int>(BoxPosition(text, offset));
}

// CR LF as the box's own line break.
QString BoxLines(const std::string& text) { return ToQt(ReplaceEach(text, kCrLf, "\n", true)); }

}  // namespace

std::string BoxText(const QPlainTextEdit* box) {
  QString text = box->document()->toRawText();
  text.replace(QChar(QChar::ParagraphSeparator), QChar(u'\n'));
  text.replace(QChar(QChar::LineSeparator), QChar(u'\n'));
  return ReplaceEach(FromQt(text), "\n", kCrLf, true);
}

void SetBoxText(QPlainTextEdit* box, const std::string& text) {
  std::string lines = ReplaceEach(text, kCrLf, "\n", true);
  // Must follow the CR LF step: done first, it would turn each CR LF into two line breaks.
  lines = ReplaceEach(lines, "\r", "\n", true);
  // setPlainText also clears the undo history, unlike the cursor edit in ApplyToBox.
  box->setPlainText(ToQt(lines));
}

BoxState ReadBox(const QPlainTextEdit* box) {
  BoxState s;
  s.text = BoxText(box);
  const QTextCursor cursor = box->textCursor();
  s.selection.start = ByteOffset(s.text, static_cast<std::size_t>(cursor.selectionStart()));
  s.selection.end = ByteOffset(s.text, static_cast<std::size_t>(cursor.selectionEnd()));
  return s;
}

void ApplyToBox(QPlainTextEdit* box, const std::string& before, const ToolResult& result) {
  // The box has only one kind of line break; the tools' texts (a tag file,
  // a setting) may hold others.
  const ToolResult after = WithCrLfBreaks(result);
  // Compared once the breaks are alike, so a bare LF in the result is not taken for a change.
  const TextChange change = ChangeBetween(before, after.text);
  if (!change.None()) {
    QTextCursor edit(box->document());
    edit.beginEditBlock();
    edit.setPosition(Position(before, change.start));
    // Selects the old range for insertText to replace; when start and oldEnd are equal, it is a
    // plain insertion.
    edit.setPosition(Position(before, change.oldEnd), QTextCursor::KeepAnchor);
    edit.insertText(BoxLines(change.replacement));
    edit.endEditBlock();
  }
  // Set after the edit because the caret's offset counts in the new text; it moves even when the
  // text did not change.
  QTextCursor caret(box->document());
  caret.setPosition(Position(after.text, after.caret));
  box->setTextCursor(caret);
  box->setFocus();
}

}  // namespace tavrik
