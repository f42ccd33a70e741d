/*
 * Checks the two steps that find words in HTML. ScanHtmlLine splits one line into named parts and
 * carries its state from line to line; CheckableWords returns the places of those words of a text
 * that are worth checking. Words and Parts turn the offsets back into text, so the tables can be
 * written as strings.
 */
#include "editing/spell_words.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "editing/spell_html_scan.h"

namespace tavrik {
namespace {

using ::testing::ElementsAreArray;

// Cuts each word out by its offset and length, which also checks that both refer to the original
// text.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  for (const TextWord& w : CheckableWords(text)) out.emplace_back(text.substr(w.start, w.length));
  return out;
}

struct WordsCase {
  const char* text;
  std::vector<std::string> words;
};

// A word is skipped whole when it touches a digit, an underscore or an entity, since a part of it
// would look misspelled: "caf&eacute;" gives nothing. Capitals alone, as in "FAQ", are skipped,
// but the single "A" is kept. Apostrophes belong to a word only between letters, and a hyphen
// splits it. A "<" followed by a space opens no tag.
TEST(CheckableWordsTest, TakesTheWordsOfTheTextBetweenTags) {
  const WordsCase cases[] = {
      {"Hello world", {"Hello", "world"}},
      {"<a href=\"page.htm\" title=\"Zorbl frob\">the link</a> end", {"the", "link", "end"}},
      {"<img alt='Qwx' src=x.png>caption", {"caption"}},
      {"one <!-- hidden wrods --> two", {"one", "two"}},
      {"Tom &amp; Jerry &#233; &#xE9; &nbsp;done", {"Tom", "Jerry"}},
      {"caf&eacute; na&iuml;ve", {}},
      {"don't l'homme dogs' 'quoted'", {"don't", "l'homme", "dogs", "quoted"}},
      {"mp3 2nd snake_case 42", {}},
      {"HTML FAQ A Ok", {"A", "Ok"}},
      {"see http://example.com/page www.example.org me@example.com C:\\dir /usr/bin ok",
       {"see", "ok"}},
      {"a < b, c > d", {"a", "b", "c", "d"}},
      {"M\xC3\xBCnchen \xC3\xA9t\xC3\xA9 \xD0\xBC\xD0\xB8\xD1\x80",
       {"M\xC3\xBCnchen", "\xC3\xA9t\xC3\xA9", "\xD0\xBC\xD0\xB8\xD1\x80"}},
      {"semi-colon; well-known", {"semi", "colon", "well", "known"}},
      {"<INCLUDE \"extra words.txt\">\r\nafter", {"after"}},
      {"<p class=\"x\r\nmisspeled\">inside\r\n<!-- a\r\nb -->\r\nout", {"inside", "out"}},
      {"line one\r\nline two\nthree\rfour", {"line", "one", "line", "two", "three", "four"}},
      {"<NOBREAK>\r\nkept\r\n</NOBREAK>", {"kept"}},
      {"<!DOCTYPE html><?xml x?>text", {"text"}},
  };
  for (const WordsCase& c : cases) {
    EXPECT_THAT(Words(c.text), ElementsAreArray(c.words)) << c.text;
  }
}

// The parts of each line as "Part:text", the lines scanned in order.
std::vector<std::string> Parts(const std::vector<std::string>& lines) {
  // Indexed by the numeric value of the part, so the names must stay in the order of the
  // enumeration.
  static const char* const kNames[] = {"Tag",     "AttributeName", "AttributeValue", "Entity",
                                       "Comment", "Include",       "NoBreak",        "Word"};
  std::vector<std::string> out;
  // One state serves all the lines of a case, so a comment, tag or quoted value left open on one
  // line goes on in the next.
  HtmlScanState state = HtmlScanState::Text;
  for (const std::string& line : lines) {
    std::vector<HtmlSpan> spans;
    ScanHtmlLine(line, state, spans);
    for (const HtmlSpan& s : spans) {
      out.push_back(std::string(kNames[static_cast<int>(s.part)]) + ":" +
                    line.substr(s.start, s.length));
    }
    // Marks the end of a line, which shows in the expected list to which line each part belongs.
    out.push_back("|");
  }
  return out;
}

struct PartsCase {
  std::vector<std::string> lines;
  std::vector<std::string> parts;
};

// Spaces outside tags yield no part, and "=" counts as Tag. An include at the very start of a line
// ends with that line even without its ">", so "next" is an ordinary word. With spaces before it,
// it is scanned like any other tag.
TEST(ScanHtmlLineTest, NamesEveryPartAndCarriesTheStateOverLineEnds) {
  const PartsCase cases[] = {
      {{"<a href=\"x.htm\" target=_top>Go</a>"},
       {"Tag:<a", "AttributeName:href", "Tag:=", "AttributeValue:\"x.htm\"", "AttributeName:target",
        "Tag:=", "AttributeValue:_top", "Tag:>", "Word:Go", "Tag:</a", "Tag:>", "|"}},
      {{"<br/> &lt;"}, {"Tag:<br", "Tag:/", "Tag:>", "Entity:&lt;", "|"}},
      {{"x <!-- a", "b --> y"}, {"Word:x", "Comment:<!-- a", "|", "Comment:b -->", "Word:y", "|"}},
      {{"<td title='one", "two'>", "cell"},
       {"Tag:<td", "AttributeName:title", "Tag:=", "AttributeValue:'one", "|",
        "AttributeValue:two'", "Tag:>", "|", "Word:cell", "|"}},
      {{"<table", "border=1>"},
       {"Tag:<table", "|", "AttributeName:border", "Tag:=", "AttributeValue:1", "Tag:>", "|"}},
      {{"<nobreak>", "</NOBREAK>"}, {"NoBreak:<nobreak>", "|", "NoBreak:</NOBREAK>", "|"}},
      {{"<include \"a.txt\"", "next"}, {"Include:<include \"a.txt\"", "|", "Word:next", "|"}},
      {{"  <INCLUDE \"a.txt\">"}, {"Tag:<INCLUDE", "AttributeValue:\"a.txt\"", "Tag:>", "|"}},
  };
  for (const PartsCase& c : cases) {
    EXPECT_THAT(Parts(c.lines), ElementsAreArray(c.parts)) << c.lines.front();
  }
}

}  // namespace
}  // namespace tavrik
