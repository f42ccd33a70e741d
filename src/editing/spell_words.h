// The words of the text between HTML tags that the spell check looks at, as
// a word processor with its usual options counts them: runs of letters with
// apostrophes inside (don't, l'homme), not words that hold digits or "_",
// not words in capitals only (HTML, FAQ), not the parts of web, mail and file
// addresses, and not words joined to an entity (caf&eacute;).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "editing/spell_html_scan.h"

namespace tavrik {

// Appends the Entity and Word spans of a stretch of text between tags;
// `offset` is added to the positions, so that they count in the line.
void ScanTextWords(std::string_view text, std::size_t offset, std::vector<HtmlSpan>& spans);

// A word of a whole text, by byte position in it.
struct TextWord {
  std::size_t start;
  std::size_t length;
};

// The words to check in a whole text (lines broken by CR LF, LF or CR), in
// order.
std::vector<TextWord> CheckableWords(std::string_view text);

}  // namespace tavrik
