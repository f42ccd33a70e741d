/*
 * Checks the turning of text and HTML into JSON strings, plain text, page addresses and XML text.
 * Tables of worked cases fix the rules one by one; then random texts, built from fragments that
 * are likely to clash, compare JsonString with a slow version written here, and the length-limited
 * PlainTextOfHtml with a cut of its own unlimited result.
 */
#include "generator/web_text.h"

#include <random>

#include <gtest/gtest.h>

#include "core/encoding.h"
#include "core/text.h"

namespace tavrik {
namespace {

TEST(WebTextTest, JsonStringsEscapeWhatWouldEndThemOrTheirScript) {
  // The less-than sign becomes an escape so that a closing script tag inside a text cannot end the
  // element holding the JSON. U+2028 and U+2029 are escaped because older JavaScript takes them
  // for line ends inside a string.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\" \\ back", "\"say \\\"hi\\\" \\\\ back\""},
      {"a\r\nb\tc\x01", "\"a\\r\\nb\\tc\\u0001\""},
      {"</script><!--", "\"\\u003c/script>\\u003c!--\""},
      {"line\xE2\x80\xA8para\xE2\x80\xA9", "\"line\\u2028para\\u2029\""},
      // UTF-8 stands as it is; a byte that is not UTF-8 is a Windows-1252
      // character.
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xF0\x9F\x98\x80\""},
      {"caf\xE9 \x80", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(JsonString(text), json) << text;
}

TEST(WebTextTest, PlainTextDropsMarkupDecodesEntitiesAndCollapsesSpace) {
  // Paragraph, break and list tags leave a space, while inline tags and comments join their
  // neighbours, so bold plus er gives bolder. A less-than sign before a blank or digit is text, an
  // unclosed tag swallows the rest, and numbers that are no character give U+FFFD.
  const std::pair<std::string, std::string> cases[] = {
      {"<p>One</p><p>Two</p>", "One Two"},
      {"<b>bold</b>er and <a href=\"x>y\">link</a>ed", "bolder and linked"},
      {"  a\r\n\r\n\t b&nbsp;&nbsp;c  ", "a b c"},
      {"&lt;tag&gt; &amp; &quot;q&quot; &eacute;&#233;&#xE9;&#xe9 &mdash; &euro;",
       "<tag> & \"q\" \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xE2\x80\x94 \xE2\x82\xAC"},
      {"&unknown; & &#0; &#x110000;", "&unknown; & \xEF\xBF\xBD \xEF\xBF\xBD"},
      {"a<!-- c > d -->b<script>if (a<b) x();</script>c<style>p{}</style>d", "ab c d"},
      {"1 < 2 and 3<4", "1 < 2 and 3<4"},
      {"x<br>y<li>z", "x y z"},
      {"open <b tag", "open"},
      {"caf\xE9", "caf\xC3\xA9"},
  };
  for (const auto& [html, plain] : cases) EXPECT_EQ(PlainTextOfHtml(html), plain) << html;
}

// Random texts of the bytes that matter: markup, entities, white space,
// UTF-8 and bytes that are not.
std::string RandomText(std::mt19937& rng) {
  static const char* const kPieces[] = {
      "a",      "Z",       " ",        "\r\n",         "\t",
      "<",      ">",       "<b>",      "</p>",         "<!--",
      "-->",    "&",       "&amp;",    "&#233",        ";",
      "\"",     "\\",      "\xC3\xA9", "\xE2\x80\xA8", "\xF0\x9F\x98\x80",
      "\xE9",   "\x80",    "\x01",     "<script>",     "</script>",
      "&nbsp;", "\xC2\xA0"};
  // Both bounds are included, so the minus one keeps the index inside the array.
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> length(0, 40);
  std::string text;
  for (int n = length(rng); n > 0; --n) text += kPieces[piece(rng)];
  return text;
}

// JSON strings one character at a time, as plainly as they can be made.
std::string PlainJsonString(std::string_view text) {
  std::string out = "\"";
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = NextCodePoint(text, pos);
    // Has a row for each control character that kPieces can produce; a new one there needs a row
    // here.
    const std::pair<char32_t, const char*> escapes[] = {
        {'"', "\\\""},    {'\\', "\\\\"},      {'\n', "\\n"},       {'\r', "\\r"},    {'\t', "\\t"},
        {'<', "\\u003c"}, {0x2028, "\\u2028"}, {0x2029, "\\u2029"}, {0x01, "\\u0001"}};
    const auto* e = std::find_if(std::begin(escapes), std::end(escapes),
                                 [cp](const auto& row) { return row.first == cp; });
    if (e != std::end(escapes)) {
      out += e->second;
    } else {
      AppendUtf8(out, cp);
    }
  }
  return out + "\"";
}

TEST(WebTextTest, JsonStringsAndShortPlainTextsMatchPlainMakings) {
  // A fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937 rng(15);
  for (int k = 0; k < 2000; ++k) {
    const std::string text = RandomText(rng);
    ASSERT_EQ(JsonString(text), PlainJsonString(text)) << text;
    const std::string plain = PlainTextOfHtml(text);
    ASSERT_TRUE(IsValidUtf8(plain)) << text;
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{10}}) {
      // The limit may fall just after a word: "aZ a" cut to 3 is "aZ" with a blank, which has to
      // go.
      std::string cut = LeftChars(plain, n);
      while (!cut.empty() && cut.back() == ' ') cut.pop_back();
      ASSERT_EQ(PlainTextOfHtml(text, n), cut) << text << " " << n;
    }
  }
}

TEST(WebTextTest, AddressesAndXmlTextAreEscaped) {
  EXPECT_EQ(PageAddress("FAQ00001.htm"), "FAQ00001.htm");
  EXPECT_EQ(PageAddress("my page#1?.htm"), "my%20page%231%3F.htm");
  EXPECT_EQ(PageAddress("caf\xC3\xA9~_-.html"), "caf%C3%A9~_-.html");
  EXPECT_EQ(XmlEscaped("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
}

}  // namespace
}  // namespace tavrik
