/*
 * Runs the editing tools on a box state written as one marked string and compares the outcome as
 * another. Parse takes the markers out and turns them into a text and a selection, a tool works on
 * those two, and Show puts a "|" back at the caret of the result, so one string comparison covers
 * both the text and the caret. The escaping tests leave out this path and compare plain strings.
 * Failed rows print their input, as many cases share one loop.
 */
#include "editing/html_tools.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// Box states written as text: "[" and "]" around the selection, or "|" at
// the caret.
struct Box {
  // The text without its markers; the offsets in the selection count bytes of this string.
  std::string text;
  TextSelection selection;
};

// Each offset is the length of the text gathered so far, so markers do not count: "a [word] b"
// gives "a word b" with start 2 and end 6. "|" sets both ends to the same offset. A box cannot
// hold "[", "]" or "|" as ordinary text.
Box Parse(std::string_view marked) {
  Box b;
  for (char c : marked) {
    if (c == '[' || c == '|') b.selection.start = b.text.size();
    if (c == ']' || c == '|') b.selection.end = b.text.size();
    if (c != '[' && c != ']' && c != '|') b.text.push_back(c);
  }
  // With no marker that sets a start, the caret goes to the end of the text.
  if (marked.find('[') == std::string_view::npos && marked.find('|') == std::string_view::npos) {
    b.selection = {b.text.size(), b.text.size()};
  }
  return b;
}

// Only the caret is shown. insert throws when the caret lies beyond the text, so such a result
// fails the test too.
std::string Show(const ToolResult& r) {
  std::string out = r.text;
  out.insert(r.caret, "|");
  return out;
}

const TagTexts kBold{"<b>", "", "</b>"};
// The middle text goes between the selection and the closing text: "[a]" becomes "<ul>a", a line
// break, then "</ul>".
const TagTexts kBulletedList{"<ul>", "\r\n", "</ul>"};

// After a selection the caret ends up behind the closing text; with a bare caret it stays between
// the opening text and the rest, ready for typing. A "%C%" in any letter case overrides both,
// while "%SELECT%" is recognised in capitals only, so "%select%" stays in the text.
TEST(InsertTagTest, WrapsTheSelectionOrTheCaretAndFollowsTheCaretMarkers) {
  struct Case {
    const char* box;
    TagTexts tag;
    const char* expected;
  } cases[] = {
      {"a [word] b", kBold, "a <b>word</b>| b"},
      {"a |b", kBold, "a <b>|</b>b"},
      {"[a]", kBulletedList, "<ul>a\r\n</ul>|"},
      {"|", kBulletedList, "<ul>|\r\n</ul>"},
      // The scheme in the tag is not doubled, whatever the selection's case.
      {"[HTTP://example.org]",
       {"<a href=\"http://", "", "\">x</a>"},
       "<a href=\"http://example.org\">x</a>|"},
      {"[http://example.org]",
       {"<A HREF=\"HTTP://", "", "\">"},
       "<A HREF=\"HTTP://example.org\">|"},
      // A tag without the scheme keeps the selection whole.
      {"[http://x]", {"<tt>", "", "</tt>"}, "<tt>http://x</tt>|"},
      // "%SELECT%" goes, the caret stays by its text; "%C%" takes the caret.
      {"[x]", {"<a %SELECT%>", "", "</a>"}, "<a >x</a>|"},
      {"|", {"<img src=\"%C%\">", "", ""}, "<img src=\"|\">"},
      {"|", {"<img src=\"%c%\">", "", ""}, "<img src=\"|\">"},
      {"[t]", {"<a href=\"%SELECT%\">", "", "%C%</a>"}, "<a href=\"\">t|</a>"},
      {"[t]", {"%C%<a href=\"", "", "\">%SELECT%</a>"}, "|<a href=\"t\"></a>"},
      {"|", {"%select%", "", ""}, "%select%|"},
      // The markers are looked for in the whole text, not only in the tag.
      {"x%C%y [z]", kBold, "x|y <b>z</b>"},
      {"%SELECT%x [z]", kBold, "x <b>z</b>|"},
  };
  for (const Case& c : cases) {
    const Box b = Parse(c.box);
    EXPECT_EQ(Show(InsertTag(b.text, b.selection, c.tag)), c.expected) << c.box;
  }
}

TEST(InsertCrossReferenceTest, LinksTheSelectionOrTheItemText) {
  // The link texts hold neither quotes nor the ">" that ends the opening tag, yet the expected
  // text has them: the tool adds them around the file name.
  const LinkTexts link{"<a href=", "", "</a>"};
  struct Case {
    const char* box;
    const char* expected;
  } cases[] = {
      {"See |.", "See <a href=\"FAQ00003.htm\">How?</a>|."},
      {"See [this].", "See <a href=\"FAQ00003.htm\">this</a>|."},
  };
  for (const Case& c : cases) {
    const Box b = Parse(c.box);
    EXPECT_EQ(Show(InsertCrossReference(b.text, b.selection, link, "FAQ00003.htm", "How?")),
              c.expected)
        << c.box;
  }
}

// The first line becomes the label and the second the address. A line break at the end of the
// selection still starts a second, empty line, so "[a\r\n]" gives an empty href instead of a
// message.
TEST(TwoLineLinkTest, MakesOneLinkOfExactlyTwoSelectedLines) {
  // Unlike the cross reference, the quotes and the ">" come from these texts here.
  const LinkTexts link{"<a href=\"", "\">", "</a>"};
  struct Case {
    const char* box;
    const char* expected;  // the box afterwards, or the message
  } cases[] = {
      {"x [Our site\r\nhttp://example.org] y", "x <a href=\"http://example.org\">Our site</a>| y"},
      {"[Our site http://example.org]", "Please select a two-line URL then try again."},
      {"[a\r\nb\r\nc]", "Please select ONLY two lines of text and try again."},
      {"[a\r\n]", "<a href=\"\">a</a>|"},
  };
  for (const Case& c : cases) {
    const Box b = Parse(c.box);
    const TwoLineLink out = MakeTwoLineLink(b.text, b.selection, link);
    EXPECT_EQ(out.result ? Show(*out.result) : out.message, c.expected) << c.box;
  }
  // Without a selection there is neither a link nor a message, although the box has two lines.
  const Box caretOnly = Parse("a\r\n|b");
  const TwoLineLink none = MakeTwoLineLink(caretOnly.text, caretOnly.selection, link);
  EXPECT_FALSE(none.result);
  EXPECT_EQ(none.message, "");
}

// Input is read once and output is never read again, so the "&" of an existing "&amp;" is escaped
// like any other.
TEST(HtmlEscapeTest, ConvertsEachCharacterOnce) {
  struct Case {
    // A std::string and not a char pointer, since one row starts with a zero byte that would end a
    // C string.
    std::string text;
    std::string expected;
  } cases[] = {
      {"\"&<>", "&quot;&amp;&lt;&gt;"},
      {"&amp;", "&amp;amp;"},
      {"\t", "&#9;"},
      {"a\r\nb c", "a\r\nb c"},
      {std::string("\0\x01\x0B\x0C\x0E\x1F", 6), "&#0;&#1;&#11;&#12;&#14;&#31;"},
      {"!#$%'()*+,-./09:;=?@AZ[\\]^_`az{|}~\x7F", "!#$%'()*+,-./09:;=?@AZ[\\]^_`az{|}~\x7F"},
      {"caf\xC3\xA9", "caf&#233;"},           // é
      {"\xC2\xA0\xC3\xBF", "&#160;&#255;"},   // no-break space, ÿ
      {"\xE2\x82\xAC", "&#8364;"},            // €
      {"\xF0\x9F\x98\x80", "&#128512;"},      // beyond 16 bits
      {"caf\xE9 \x80", "caf&#233; &#8364;"},  // Windows-1252 bytes
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlEscape(c.text), c.expected) << c.text;
}

// Goes through all 128 ASCII codes, so a change at the edge of a range shows: 127 stays as it is,
// while 9 becomes "&#9;".
TEST(HtmlEscapeTest, KeepsExactlyTheCharactersOfTheTableAmongAscii) {
  auto kept = [](int c) {
    return c == 10 || c == 13 || c == 32 || c == 33 || (c >= 35 && c <= 37) ||
           (c >= 39 && c <= 59) || c == 61 || (c >= 63 && c <= 127);
  };
  for (int c = 0; c < 128; ++c) {
    // These four become named entities, not numbers, and have their rows in the test above.
    if (c == '"' || c == '&' || c == '<' || c == '>') continue;
    const std::string one(1, static_cast<char>(c));
    EXPECT_EQ(HtmlEscape(one), kept(c) ? one : "&#" + std::to_string(c) + ";") << c;
  }
}

TEST(SelectionToolsTest, ReplaceTheSelectionAndPutTheCaretAfterIt) {
  struct Case {
    const char* box;
    // Both tools share this signature, so one table can hold them. They return no result when
    // nothing is selected.
    std::optional<ToolResult> (*tool)(std::string_view, TextSelection);
    const char* expected;  // nullptr: the tool does nothing
  } cases[] = {
      {"x [a\r\nb\r\nc] y", MakeBulletedList,
       "x <ul>\r\n<li>a</li>\r\n<li>b</li>\r\n<li>c</li>\r\n</ul>| y"},
      {"[one]", MakeBulletedList, "<ul>\r\n<li>one</li>\r\n</ul>|"},
      {"a|b", MakeBulletedList, nullptr},
      {"see [<b> & \"x\"] here", FixHtml, "see &lt;b&gt; &amp; &quot;x&quot;| here"},
      {"a|b", FixHtml, nullptr},
  };
  for (const Case& c : cases) {
    const Box b = Parse(c.box);
    const std::optional<ToolResult> out = c.tool(b.text, b.selection);
    // "(nothing)" stands for the missing result on both sides, because a null char pointer cannot
    // be turned into a string for the comparison.
    EXPECT_EQ(out ? Show(*out) : "(nothing)", c.expected ? c.expected : "(nothing)") << c.box;
  }
}

// Unlike the tools above, this one gives a result for a bare caret as well: the replacement is
// inserted there and the caret follows it.
TEST(SelectionToolsTest, ReplacingWithNothingRemovesTheSelection) {
  struct Case {
    const char* box;
    const char* replacement;
    const char* expected;
  } cases[] = {
      {"a [word] b", "", "a | b"},
      {"a [word] b", "/home/me/pic.png", "a /home/me/pic.png| b"},
      {"a | b", "x", "a x| b"},
  };
  for (const Case& c : cases) {
    const Box b = Parse(c.box);
    EXPECT_EQ(Show(ReplaceSelection(b.text, b.selection, c.replacement)), c.expected) << c.box;
  }
}

}  // namespace
}  // namespace tavrik
