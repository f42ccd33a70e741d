/*
 * Holds StripHTML to its rules twice: against a table of hand-written texts and against SlowStrip,
 * a plain second implementation, on random texts. Both get the same Tag values, which Table turns
 * into the HtmlTagTable that StripHTML takes, while SlowStrip reads them directly. The later tests
 * go through the application: a fixture selects an entry, runs one of the two copy functions and
 * reads back the clipboard, the beeps and the messages that the host recorded.
 */
#include "generator/clipboard_copies.h"

#include <algorithm>
#include <optional>
#include <random>

#include <gmock/gmock.h>

#include "site_fixture.h"

namespace tavrik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// By default both texts go and what stands between them stays. With content set as well, the whole
// stretch from begin to the next end goes.
struct Tag {
  std::string begin;
  std::string end;
  bool strip = true;
  bool content = false;
};

// Count serves as the index of the next free row and ends as the number of rows filled. The tags
// must fit into Rows, since nothing here checks that; the tests pass three at most. The flags
// travel as the texts "1" and "0".
HtmlTagTable Table(const std::vector<Tag>& tags) {
  HtmlTagTable table;
  for (const Tag& t : tags) {
    table.Rows[static_cast<std::size_t>(table.Count++)] =
        HtmlTag{"tag", t.begin, "", t.end, t.strip ? "1" : "0", t.content ? "1" : "0"};
  }
  return table;
}

const Tag kBold{"<b>", "</b>"};
const Tag kListItem{"<li>", "</li>"};
const Tag kImage{"<img src=\"", "\">", true, true};
const Tag kCenteredImage{"<center><img src=\"", "\"></center>", true, true};
const Tag kComment{"<!--", "-->", true, true};

// Order decides several cases. In "<<b>b>x" the cut of "<b>" at position 1 leaves "<b>x", so the
// search has to go on until "x" is left. With the centered image, cutting the shorter image tag
// first would leave "<center></center>" behind, which the longer tag no longer matches.
TEST(StripHtmlTest, FollowsTheTagTableThenWritesLinksOut) {
  const struct Case {
    const char* what;
    std::vector<Tag> tags;
    const char* text;
    std::optional<std::string> plain;  // nothing: the copy fails
  } cases[] = {
      {"strip in any letter case keeps the inner text",
       {kBold, kListItem},
       "<B>Bold</b> and <LI>item</Li>",
       "Bold and item"},
      {"a tag not marked for stripping stays", {{"<b>", "</b>", false}}, "<b>x</b>", "<b>x</b>"},
      {"strip content removes the inner text",
       {kImage},
       "See <IMG SRC=\"a.gif\"> here",
       "See  here"},
      {"the longer tag goes first although listed last",
       {kImage, kCenteredImage},
       "x<center><img src=\"a.gif\"></center>y",
       "xy"},
      {"an empty end text strips the start text alone",
       {{"<br>", "", true, true}},
       "one<br>two<BR>",
       "onetwo"},
      {"a removal that joins a new start text removes that too", {kBold}, "<<b>b>x", "x"},
      {"a stretch cut that joins a new start text cuts on",
       {{"<x>", "</x>", true, true}},
       "<<x>1</x>x>2</x>3",
       "3"},
      {"a start text without an end after it goes alone, and so do later ones",
       {kComment},
       "a<!-- one -->b<!-- two <!-- three",
       "ab two  three"},
      {"a link with text",
       {},
       "Go <a href=\"http://x.org/\">there</a> now",
       "Go there at http://x.org/\r\n now"},
      {"a link without text", {}, "<A HREF=\"mailto:me@x.org\"></A>", "mailto:me@x.org\r\n"},
      {"two links", {}, "<a href=\"a\">A</a>, <a href=\"b\">B</a>.", "A at a\r\n, B at b\r\n."},
      {"a tag that starts a link is left to the links",
       {{"<a href=\"http://", "\">Description</A>"}},
       "<a href=\"http://x\">Description</A>",
       "Description at http://x\r\n"},
      {"no closing </A>", {}, "<a href=\"x\">text", std::nullopt},
      {"no quoted address", {}, "<a href=x>text</a>", std::nullopt},
      {"quotes only after the link", {}, "<a href=x>text</a> \"q\" \"r\">", std::nullopt},
      {"a text without < is kept whatever the tags",
       {{"&copy;", ""}},
       "&copy; 2024 ",
       "&copy; 2024 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StripHTML(Table(c.tags), c.text), c.plain) << c.what;
  }
}

// The rules of the header done the plain way: a search from the top after
// every cut.
std::optional<std::string> SlowStrip(const std::vector<Tag>& tags, std::string text) {
  // The early return comes before the tags are looked at, so even a tag such as "&copy;" stays in
  // a text without "<".
  if (text.find('<') == std::string::npos) return text;
  std::vector<Tag> order;
  for (const Tag& t : tags) {
    // A tag whose start text holds a link start is passed over, because cutting it here would take
    // away the address that the link loop below has to write out.
    if (t.strip && !ContainsNoCase(t.begin, "<A HREF=")) order.push_back(t);
  }
  // The tags with the longest texts go first, so a short tag can't break up a longer one that
  // contains it. The sort is stable because tags of equal length must keep their table order,
  // which can change the result.
  std::stable_sort(order.begin(), order.end(), [](const Tag& a, const Tag& b) {
    return CharCount(a.begin) + CharCount(a.end) > CharCount(b.begin) + CharCount(b.end);
  });
  for (const Tag& t : order) {
    // The inner text can be cut only when both ends are known. With either text empty the two are
    // removed on their own, as "<br>" with an empty end text is.
    if (!t.content || t.begin.empty() || t.end.empty()) {
      ReplaceAll(text, t.begin, "", false);
      ReplaceAll(text, t.end, "", false);
      continue;
    }
    // Each search starts at the top again, since a cut can join a start text to the left of it:
    // "<<x>1</x>x>2</x>3" becomes "<x>2</x>3" and then "3".
    for (std::size_t p; (p = FindNoCase(text, t.begin)) != std::string::npos;) {
      // The end text is looked for behind the start text, so characters of the start can't count
      // as part of the end.
      const std::size_t e = FindNoCase(text, t.end, p + t.begin.size());
      // If no end follows the first start text, none follows a later one either, so all start
      // texts left can go at once and the loop can stop.
      if (e == std::string::npos) {
        ReplaceAll(text, t.begin, "", false);
        break;
      }
      text.erase(p, e + t.end.size() - p);
    }
  }
  for (std::size_t pos = 0;;) {
    const std::size_t open = FindNoCase(text, "<A HREF=", pos);
    if (open == std::string::npos) return text;
    // The 8 is the length of "<A HREF=", and the 4 further down is that of "</A>".
    const std::size_t close = FindNoCase(text, "</A>", open + 8);
    const std::size_t q1 = text.find('"', open + 8);
    // A failed search is passed on by hand: npos + 1 wraps to 0, and the next search would then
    // find something from the top of the text.
    const std::size_t q2 = q1 == std::string::npos ? q1 : text.find('"', q1 + 1);
    const std::size_t gt = q2 == std::string::npos ? q2 : text.find('>', q2 + 1);
    // A ">" behind the "</A>" means that the quotes belong to text after the link. One broken link
    // gives up the whole text, also when earlier links were already written out.
    if (close == std::string::npos || gt == std::string::npos || gt > close) return std::nullopt;
    const std::string linkText = text.substr(gt + 1, close - gt - 1);
    std::string out = linkText + (linkText.empty() ? "" : " at ");
    out += text.substr(q1 + 1, q2 - q1 - 1) + "\r\n";
    text.replace(open, close + 4 - open, out);
    // The search goes on behind the inserted text, so an address or link text isn't looked through
    // a second time.
    pos = open + out.size();
  }
}

// Few pieces, so that tags recur and cuts join them anew: letters in both
// cases, also the bytes of Cyrillic letters that fold only when they stand
// together (D0 80 folds to D1 90, D0 90 to D0 B0); then links whole and
// broken.
constexpr const char* kPieces[] = {"<",    ">",    "a", "A",  "\xD0",       "\x80",
                                   "\x90", "\xD1", "x", "\"", "<a href=\"", "</A>"};
// Tags draw from the first eight pieces alone, so the order of kPieces matters. The link pieces
// come after them, which keeps random tags from starting a link; that rule is tested in the table
// above.
constexpr std::size_t kTagPieces = 8;

// The alphabet must hold at least one piece, since alphabet - 1 would wrap at zero. Zero pieces
// give an empty text.
std::string RandomText(std::mt19937& random, std::size_t alphabet, int pieces) {
  std::uniform_int_distribution<std::size_t> pick(0, alphabet - 1);
  std::string out;
  for (int i = 0; i < pieces; ++i) out += kPieces[pick(random)];
  return out;
}

TEST(StripHtmlTest, AgreesWithThePlainImplementationOnRandomTexts) {
  std::mt19937 random(20240613);
  std::uniform_int_distribution<int> small(0, 3);
  std::uniform_int_distribution<int> length(0, 30);
  for (int run = 0; run < 100000; ++run) {
    std::vector<Tag> tags(static_cast<std::size_t>(small(random)));
    for (Tag& t : tags) {
      // Zero sets neither flag, 1 sets strip alone, and 2 and 3 set both.
      const int flags = small(random);  // strip, content, both or neither
      // The remainder turns 0 to 3 into 0, 1, 2 and 0, so a start text has one to three pieces and
      // an end text is empty about half the time. Braces fix the order of the random draws from
      // left to right.
      t = {RandomText(random, kTagPieces, 1 + small(random) % 3),
           RandomText(random, kTagPieces, small(random) % 3), flags != 0, flags > 1};
    }
    const std::string text = RandomText(random, std::size(kPieces), length(random));
    ASSERT_EQ(StripHTML(Table(tags), text), SlowStrip(tags, text)) << run << ": " << text;
  }
}

class ClipboardCopiesTest : public testing::SiteTest {
 protected:
  // The tests pick entries by index: 0 is a heading, 1 a question with an answer, 2 a held
  // question, and 3 a question whose answer file is not written.
  void SetUp() override {
    SiteTest::SetUp();
    SetEntries({{"Level One Part", "@Level 1 Heading"},
                {"One", "FAQ00001"},
                {"*Held", "FAQ00002"},
                {"Lost", "FAQ00003"}});
    WriteFaq("FAQ00001.TXT", "  <B>Hello</b> <a href=\"http://x.org/\">site</a>  \r\n");
    Set("WebSite", "URLPrefix", "http://example.org/faq/");
    Set("App", "SpaceReplace", "_");
    host.clipboard = "old";
  }

  // Selects the entry and runs the copy; the clipboard, or nothing when it
  // was left alone (a beep goes with every copy).
  std::optional<std::string> Copy(void (*copy)(AppState&), int entry) {
    app->ListIndex = entry;
    host.Clear();
    host.clipboard = "old";
    copy(*app);
    const std::size_t beeps = host.Texts(HostCall::Kind::Beep).size();
    // One beep must go with one clipboard write, so a copy without a beep fails here, as does a
    // beep without a copy.
    EXPECT_EQ(beeps, host.Texts(HostCall::Kind::Clipboard).size());
    if (beeps == 0) return std::nullopt;
    return host.clipboard;
  }
};

// The text before brings a line break after it, and the text after brings one in front of it, even
// around an empty answer. In the second case the first break behind the address comes from the
// written-out link and the second from the closing text.
TEST_F(ClipboardCopiesTest, ShiftCopiesTheStrippedAnswerBetweenTheTextsBeforeAndAfter) {
  const struct Case {
    const char* before;  // nullptr: no PREPOST.TXT
    const char* after;   // nullptr: no POSTPOST.TXT
    int entry;
    const char* copied;
  } cases[] = {
      {nullptr, nullptr, 1, "Hello site at http://x.org/\r\n"},
      {"  Dear reader, \r\n", " Regards\r\n", 1,
       "Dear reader,\r\nHello site at http://x.org/\r\n\r\nRegards"},
      {"Before", nullptr, 3, "Before\r\n"},
      {nullptr, "After", 3, "\r\nAfter"},
      {nullptr, nullptr, 3, ""},
  };
  for (const Case& c : cases) {
    // Both files are removed first, or a case with nullptr would still find the file of the case
    // before it.
    std::remove((project + "FAQ/PREPOST.TXT").c_str());
    std::remove((project + "FAQ/POSTPOST.TXT").c_str());
    if (c.before) WriteFaq("PREPOST.TXT", c.before);
    if (c.after) WriteFaq("POSTPOST.TXT", c.after);
    EXPECT_EQ(Copy(SelectionToClipboard, c.entry), c.copied) << c.entry << c.copied;
  }
  // The last case selected the question without an answer file, so the current name and path are
  // set even when there is nothing to read.
  EXPECT_EQ(app->CurrentAnswerName, "FAQ00003");
  EXPECT_EQ(app->CurrentAnswerPath, project + "FAQ/FAQ00003.TXT");
}

TEST_F(ClipboardCopiesTest, AnAnswerThatCannotBeStrippedLeavesTheClipboardAlone) {
  WriteFaq("FAQ00001.TXT", "<a href=\"http://x.org/\">no end");
  EXPECT_EQ(Copy(SelectionToClipboard, 1), std::nullopt);
  EXPECT_EQ(host.clipboard, "old");
  EXPECT_THAT(host.Messages(), ElementsAre(kStripHtmlFailure));
}

// A question gives its page address, while a heading gives the index page with an anchor in which
// SpaceReplace stands for the blanks.
TEST_F(ClipboardCopiesTest, CtrlCopiesTheQuestionOrHeadingWithItsAddress) {
  EXPECT_EQ(Copy(URLToClipboard, 1), "One\r\nhttp://example.org/faq/FAQ00001.htm");
  EXPECT_EQ(Copy(URLToClipboard, 0),
            "Level One Part\r\nhttp://example.org/faq/index.html#Level_One_Part");
  EXPECT_EQ(Copy(URLToClipboard, 2), std::nullopt);
}

TEST_F(ClipboardCopiesTest, NothingIsCopiedWithoutAQuestionToCopy) {
  for (auto copy : {SelectionToClipboard, URLToClipboard}) {
    EXPECT_EQ(Copy(copy, -1), std::nullopt);
  }
  // A heading has no answer to copy, although URLToClipboard accepts it. Copy clears the host
  // first, so the check below sees the calls of this last copy.
  EXPECT_EQ(Copy(SelectionToClipboard, 0), std::nullopt);
  EXPECT_THAT(host.calls, IsEmpty());
}

}  // namespace
}  // namespace tavrik
