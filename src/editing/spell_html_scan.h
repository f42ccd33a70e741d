// The parts of an answer line as HTML sees them, for colouring and for the
// spell check: tags with their attribute names and values, comments,
// entities, the program's own <NOBREAK> and <INCLUDE lines, and the words of
// the text between tags. A tag, comment or quoted value may run over line
// ends: the scan of one line ends in the state that the next line starts in.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tavrik {

enum class HtmlPart {
  Tag,             // "<", the tag name, "/", "=", ">"
  AttributeName,   // the names inside a tag
  AttributeValue,  // quoted or bare values inside a tag
  Entity,          // &amp; &#233; &#xE9;
  Comment,         // <!-- ... -->
  Include,         // a whole line that begins with "<INCLUDE"
  NoBreak,         // the tags <NOBREAK> and </NOBREAK>
  Word,            // a word of the text between tags that is to be spell checked
};

// Where a line ends: in text, inside a tag (between attributes), inside a
// quoted attribute value, or inside a comment.
enum class HtmlScanState { Text, Tag, DoubleQuoted, SingleQuoted, Comment };

// Byte range in the line.
struct HtmlSpan {
  HtmlPart part;
  std::size_t start;
  std::size_t length;
};

// Appends the parts of one line (without its line break) to `spans`, in
// order; text between them that is not a word gets no span. `state` is the
// state the line starts in and becomes the state it ends in.
void ScanHtmlLine(std::string_view line, HtmlScanState& state, std::vector<HtmlSpan>& spans);

}  // namespace tavrik
