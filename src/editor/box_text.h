// The editor's text boxes in the form the text tools work on: UTF-8 with
// CR LF line breaks and byte offsets, while the boxes hold their own
// paragraph breaks and count in UTF-16 units.
#pragma once

#include <string>

#include "editing/html_tools.h"

class QPlainTextEdit;

namespace tavrik {

// The box's whole text. The raw text keeps non-breaking spaces, which the
// plain-text form would turn into ordinary ones.
std::string BoxText(const QPlainTextEdit* box);
// Replaces the whole text, as loading does; text from disk may end its lines
// with CR LF, LF or CR.
void SetBoxText(QPlainTextEdit* box, const std::string& text);

// The box's text with its selection.
struct BoxState {
  std::string text;
  TextSelection selection;

  std::string Selected() const { return text.substr(selection.start, selection.Length()); }
};
BoxState ReadBox(const QPlainTextEdit* box);

// Puts a tool's result into the box as one edit of the range that changed,
// so it is one undo step and the rest of the text (and the view on it)
// stays; then places the caret and gives the box the focus. `before` is the
// text the result was made from.
void ApplyToBox(QPlainTextEdit* box, const std::string& before, const ToolResult& result);

}  // namespace tavrik
