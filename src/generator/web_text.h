// Texts for what browsers, search engines and scripts read from the
// published site besides its pages: JSON strings, plain text taken from
// HTML, page addresses and XML text.
//
// Rules:
// - A byte that is not part of a valid UTF-8 sequence is taken as a
//   Windows-1252 character, as the program shows such text: JSON strings
//   and plain text always come out as UTF-8.
// - AppendJsonString writes the text between double quotes with '"', '\',
//   and the control characters escaped, '<' as \u003c (so neither
//   "</script" nor "<!--" can appear and end or change the script block the
//   string stands in), and U+2028 and U+2029 (line ends to older JavaScript)
//   as \u2028 and \u2029. Every other character stands as it is.
// - PlainTextOfHtml: "<" opens a tag before a letter, "/", "!" or "?" and
//   the tag ends at the first ">" outside quotes; a comment runs to "-->".
//   A tag of running text (<b>, <a>, <span> ...) and a comment leave
//   nothing; any other tag a space, so that paragraphs and list items do not
//   run together; script and style elements go with their content. Named
//   entities of HTML's Latin-1 and typographic sets and numeric ones
//   (&#233; &#xE9;) are decoded; an unknown one stays as written. Runs of
//   white space, no-break spaces included, become one space, none at either
//   end. With a number of characters (code points), the text stops before
//   the first character beyond it, and before a space at the end.
// - PageAddress: a page's file name as part of a web address: every byte
//   other than A-Z a-z 0-9 - . _ ~ written as %XX.
// - XmlEscaped: & < > " ' as character references, for XML text and HTML
//   attributes.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

void AppendJsonString(std::string& out, std::string_view text);
std::string JsonString(std::string_view text);

std::string PlainTextOfHtml(std::string_view html, std::size_t maxChars = std::string_view::npos);

std::string PageAddress(std::string_view pageName);

std::string XmlEscaped(std::string_view text);

}  // namespace tavrik
