/*
 * Splits one line of HTML into typed spans for tags, attributes, comments and the words of the
 * text between them. The caller passes the lines in order with the same state variable, which
 * carries an open tag, quoted value or comment over to the next line. LineScanner picks a routine
 * by that state, and each routine emits spans, moves the position on and sets the state for the
 * next step. Spans are appended to the caller's vector with offsets counted from the start of the
 * line, and blanks inside tags get none.
 */
#include "editing/spell_html_scan.h"

#include "core/text.h"
#include "editing/spell_words.h"

namespace tavrik {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsNameChar(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
}

// One line's scan: the position moves on through the line, each step
// handing the rest of the line to the routine of the current state.
class LineScanner {
 public:
  LineScanner(std::string_view line, HtmlScanState& state, std::vector<HtmlSpan>& spans)
      : line_(line), state_(state), spans_(spans) {}

  void Run() {
    // Recognised only at the very start of a line and outside any markup; the whole line then
    // becomes one span and the state stays Text.
    if (state_ == HtmlScanState::Text && StartsWithNoCase(line_, "<INCLUDE")) {
      Emit(HtmlPart::Include, line_.size());
      return;
    }
    // Ends only when the position reaches the line's end, so each routine called here has to move
    // it forward.
    while (pos_ < line_.size()) {
      switch (state_) {
        case HtmlScanState::Text:
          Text();
          break;
        case HtmlScanState::Tag:
          InsideTag();
          break;
        case HtmlScanState::DoubleQuoted:
          // The value was opened on an earlier line, so the search starts at the position itself:
          // the first quote found is the closing one.
          Quoted('"', pos_);
          break;
        case HtmlScanState::SingleQuoted:
          Quoted('\'', pos_);
          break;
        case HtmlScanState::Comment:
          Comment(pos_);
          break;
      }
    }
  }

 private:
  // Adds the span from the position to `end` and moves there.
  void Emit(HtmlPart part, std::size_t end) {
    // Empty spans are not stored, so callers may pass an end equal to the position.
    if (end > pos_) spans_.push_back({part, pos_, end - pos_});
    pos_ = end;
  }

  // "<" opens markup when a tag name, "/", "!" or "?" follows it; any other
  // "<" is text ("a < b").
  bool OpensMarkup(std::size_t at) const {
    // A "<" as the last character of the line counts as text, as nothing on this line follows it.
    // "</" needs a letter after it as well, so "</ b" is text.
    if (at + 1 >= line_.size()) return false;
    char next = line_[at + 1];
    if (IsAsciiLetter(next) || next == '!' || next == '?') return true;
    return next == '/' && at + 2 < line_.size() && IsAsciiLetter(line_[at + 2]);
  }

  void Text() {
    std::size_t at = line_.find('<', pos_);
    while (at != std::string_view::npos && !OpensMarkup(at)) at = line_.find('<', at + 1);
    std::size_t end = at == std::string_view::npos ? line_.size() : at;
    // Passes the piece's offset along with the piece, so that word spans can be placed in the
    // whole line.
    ScanTextWords(line_.substr(pos_, end - pos_), pos_, spans_);
    pos_ = end;
    if (at == std::string_view::npos) return;
    if (line_.substr(at, 4) == "<!--") {
      // The search starts behind the four opening characters, so the dashes of "<!-->" cannot
      // serve as the closing mark too. The position is still at "<", which puts the opening into
      // the span.
      Comment(at + 4);
    } else {
      OpenTag();
    }
  }

  // The comment from the position, its end looked for from `searchFrom`.
  void Comment(std::size_t searchFrom) {
    std::size_t close = line_.find("-->", searchFrom);
    // Set on both paths, because this routine both opens a comment and continues one from an
    // earlier line. Without a closing mark the rest of the line belongs to the comment.
    state_ = close == std::string_view::npos ? HtmlScanState::Comment : HtmlScanState::Text;
    Emit(HtmlPart::Comment, close == std::string_view::npos ? line_.size() : close + 3);
  }

  void OpenTag() {
    std::size_t nameStart = pos_ + 1;
    if (!IsAsciiLetter(line_[nameStart])) ++nameStart;  // "/", "!" or "?"
    std::size_t nameEnd = nameStart;
    while (nameEnd < line_.size() && IsNameChar(line_[nameEnd])) ++nameEnd;
    state_ = HtmlScanState::Tag;
    // NOBREAK, opening or closing and in any letter case, is one span up to and including ">",
    // with its attributes not split up. If ">" is not on this line, the state stays Tag and the
    // next line is scanned as the inside of a tag.
    if (EqualsNoCase(line_.substr(nameStart, nameEnd - nameStart), "NOBREAK")) {
      std::size_t close = line_.find('>', nameEnd);
      if (close != std::string_view::npos) state_ = HtmlScanState::Text;
      Emit(HtmlPart::NoBreak, close == std::string_view::npos ? line_.size() : close + 1);
      return;
    }
    Emit(HtmlPart::Tag, nameEnd);
  }

  // Takes one piece of the tag per call. For <a b="c"> OpenTag has emitted "<a"; the calls here
  // then give the name b, the "=" as Tag together with the value "c" in its quotes, and the ">"
  // that returns the state to Text.
  void InsideTag() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) return;
    char c = line_[pos_];
    if (c == '>') {
      state_ = HtmlScanState::Text;
      Emit(HtmlPart::Tag, pos_ + 1);
    } else if (c == '/') {
      Emit(HtmlPart::Tag, pos_ + 1);
    } else if (c == '=') {
      Emit(HtmlPart::Tag, pos_ + 1);
      Value();
    } else if (c == '"' || c == '\'') {
      Value();
    } else {
      std::size_t end = pos_;
      while (end < line_.size() && !IsBlank(line_[end]) && line_[end] != '=' && line_[end] != '>' &&
             line_[end] != '/' && line_[end] != '"' && line_[end] != '\'') {
        ++end;
      }
      Emit(HtmlPart::AttributeName, end == pos_ ? pos_ + 1 : end);
    }
  }

  // The value after "=": quoted, or bare up to a blank or the tag's end.
  void Value() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) return;
    char c = line_[pos_];
    if (c == '"' || c == '\'') {
      state_ = c == '"' ? HtmlScanState::DoubleQuoted : HtmlScanState::SingleQuoted;
      // Searching one character further on keeps the opening quote from being taken for the
      // closing one, while the span still begins at the opening quote.
      Quoted(c, pos_ + 1);
      return;
    }
    // A "/" does not end a bare value, so href=a/b is one value. With nothing before ">", as in <a
    // b=>, no span is added and InsideTag takes the ">" next.
    std::size_t end = pos_;
    while (end < line_.size() && !IsBlank(line_[end]) && line_[end] != '>') ++end;
    Emit(HtmlPart::AttributeValue, end);
  }

  // A quoted value from the position, its closing quote looked for from
  // `searchFrom`.
  void Quoted(char quote, std::size_t searchFrom) {
    std::size_t close = line_.find(quote, searchFrom);
    // Without a closing quote the state is left as it is, DoubleQuoted or SingleQuoted, and the
    // next line carries on with the value.
    if (close != std::string_view::npos) state_ = HtmlScanState::Tag;
    Emit(HtmlPart::AttributeValue, close == std::string_view::npos ? line_.size() : close + 1);
  }

  std::string_view line_;
  // A reference to the caller's variable: changes made during the scan are what the next line
  // starts with.
  HtmlScanState& state_;
  std::vector<HtmlSpan>& spans_;
  std::size_t pos_ = 0;
};

}  // namespace

void ScanHtmlLine(std::string_view line, HtmlScanState& state, std::vector<HtmlSpan>& spans) {
  LineScanner(line, state, spans).Run();
}

}  // namespace tavrik
