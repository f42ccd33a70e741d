#include "generator/web_text.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

TEST(WebTextTest, JsonStringsEscapeWhatWouldEndThemOrTheirScript) {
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

TEST(WebTextTest, AddressesAndXmlTextAreEscaped) {
  EXPECT_EQ(PageAddress("FAQ00001.htm"), "FAQ00001.htm");
  EXPECT_EQ(PageAddress("my page#1?.htm"), "my%20page%231%3F.htm");
  EXPECT_EQ(PageAddress("caf\xC3\xA9~_-.html"), "caf%C3%A9~_-.html");
  EXPECT_EQ(XmlEscaped("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
}

}  // namespace
}  // namespace tavrik
