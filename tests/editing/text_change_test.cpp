#include "editing/text_change.h"

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// Characters of every UTF-8 length, and a line break; each with the units
// a text box counts for it.
struct Piece {
  const char* bytes;
  std::size_t units;
};
const Piece kPieces[] = {
    {"a", 1}, {"b", 1}, {"\xC3\xA9", 1}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x98\x80", 2}, {"\r\n", 1}};

struct Built {
  std::string text;
  std::vector<std::size_t> bounds;     // byte offset before each piece, and the end
  std::vector<std::size_t> positions;  // box position of each bound
};

Built Random(std::mt19937& rng, std::size_t maxPieces) {
  Built b;
  const std::size_t n = std::uniform_int_distribution<std::size_t>(0, maxPieces)(rng);
  std::size_t position = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Piece& p = kPieces[std::uniform_int_distribution<std::size_t>(0, 5)(rng)];
    b.bounds.push_back(b.text.size());
    b.positions.push_back(position);
    b.text += p.bytes;
    position += p.units;
  }
  b.bounds.push_back(b.text.size());
  b.positions.push_back(position);
  return b;
}

bool IsBound(const Built& b, std::size_t offset) {
  for (std::size_t bound : b.bounds) {
    if (bound == offset) return true;
  }
  return false;
}

TEST(TextChangeTest, OneEditBetweenCharactersTurnsTheOldTextIntoTheNew) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 2000; ++round) {
    Built before = Random(rng, 8);
    // Mostly small changes of a shared text, as the tools make.
    Built middle = Random(rng, 3);
    Built after = Random(rng, 8);
    Built other = Random(rng, 3);
    Built oldText;
    oldText.text = before.text + middle.text + after.text;
    const std::string newText = before.text + other.text + after.text;
    const TextChange c = ChangeBetween(oldText.text, newText);
    std::string applied = oldText.text;
    applied.replace(c.start, c.oldEnd - c.start, c.replacement);
    ASSERT_EQ(applied, newText) << oldText.text << " -> " << newText;
    // No more than a character or a line break wider than what differs.
    std::size_t same = 0;
    while (same < std::min(oldText.text.size(), newText.size()) &&
           oldText.text[same] == newText[same]) {
      ++same;
    }
    ASSERT_LT(same - c.start, 4u) << oldText.text << " -> " << newText;
    // Cut between characters of both texts.
    const std::string both[] = {oldText.text, newText};
    for (const std::string& t : both) {
      for (std::size_t at : {c.start, t == newText ? c.start + c.replacement.size() : c.oldEnd}) {
        if (at == 0 || at == t.size()) continue;
        ASSERT_NE(static_cast<unsigned char>(t[at]) & 0xC0, 0x80) << t << " at " << at;
        ASSERT_FALSE(t[at - 1] == '\r' && t[at] == '\n') << t << " at " << at;
      }
    }
  }
}

TEST(TextChangeTest, NoChangeIsNone) {
  EXPECT_TRUE(ChangeBetween("same\r\ntext", "same\r\ntext").None());
  EXPECT_EQ(ChangeBetween("ab", "a b"), (TextChange{1, 1, " "}));
  EXPECT_EQ(ChangeBetween("a\r\nb", "a\r\n\r\nb"), (TextChange{3, 3, "\r\n"}));
  // The shared first or last byte of a character does not split it.
  EXPECT_EQ(ChangeBetween("x\xC3\xA9", "x\xC3\xAA"), (TextChange{1, 3, "\xC3\xAA"}));
  EXPECT_EQ(ChangeBetween("\xC3\xA9x", "\xC2\xA9x"), (TextChange{0, 2, "\xC2\xA9"}));
}

TEST(TextChangeTest, AWholeTextRewritePutsTheCaretAfterTheLastChange) {
  EXPECT_EQ(WholeTextResult("a cat, a cat.", "a dog, a dog."), (ToolResult{"a dog, a dog.", 12}));
  EXPECT_EQ(WholeTextResult("same", "same"), (ToolResult{"same", 4}));
}

TEST(TextChangeTest, BoxPositionsCountUnitsAndLineBreaksAsOne) {
  std::mt19937 rng(7);
  for (int round = 0; round < 500; ++round) {
    const Built b = Random(rng, 12);
    for (std::size_t i = 0; i < b.bounds.size(); ++i) {
      ASSERT_EQ(BoxPosition(b.text, b.bounds[i]), b.positions[i]) << b.text;
      ASSERT_EQ(ByteOffset(b.text, b.positions[i]), b.bounds[i]) << b.text;
    }
    ASSERT_TRUE(IsBound(b, ByteOffset(b.text, b.positions.back() + 3)));
  }
}

TEST(TextChangeTest, LoneCrAndLfBecomeCrLf) {
  struct Case {
    ToolResult in;
    ToolResult expected;
  } cases[] = {
      {{"a\nb\rc\r\nd", 4}, {"a\r\nb\r\nc\r\nd", 6}},
      {{"a\r\nb", 2}, {"a\r\nb", 3}},  // between CR and LF: after the pair
      {{"ab\n", 3}, {"ab\r\n", 4}},
      {{"", 0}, {"", 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(WithCrLfBreaks(c.in), c.expected) << c.in.text;
}

}  // namespace
}  // namespace tavrik
