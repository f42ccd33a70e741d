#include "core/text.h"

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app_error.h"
#include "core/encoding.h"
#include "support/line_texts.h"

namespace tavrik {
namespace {

// ---------------------------------------------------------------------------
// ReplaceAll

struct ReplaceCase {
  const char* text;
  const char* search;
  const char* replacement;
  bool matchCase;
  const char* expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" \"" << c.search << "\" -> \"" << c.replacement << '"'
      << (c.matchCase ? " (match case)" : "");
}

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTest, Replaces) {
  const ReplaceCase& c = GetParam();
  std::string text = c.text;
  ReplaceAll(text, c.search, c.replacement, c.matchCase);
  EXPECT_EQ(text, c.expected);
}

// Every search starts again at the first character, so text made by one
// replacement takes part in the next match.
INSTANTIATE_TEST_SUITE_P(RestartsFromTheTop, ReplaceAllTest,
                         ::testing::Values(ReplaceCase{"a    b", "  ", " ", true, "a b"},
                                           ReplaceCase{"a  b   c     d", "  ", " ", false,
                                                       "a b c d"},
                                           ReplaceCase{"aabb", "ab", "", true, ""},
                                           ReplaceCase{"xaaabbby", "ab", "", true, "xy"},
                                           ReplaceCase{"aaab", "ab", "b", true, "b"},
                                           ReplaceCase{"bbba", "ba", "ab", true, "abbb"},
                                           ReplaceCase{"AaBb", "ab", "", false, ""},
                                           ReplaceCase{"..--", ".-", "-.", true, "--.."}));

// When the replacement holds the search text (compared as the match is),
// each occurrence of the original text is replaced once, left to right.
INSTANTIATE_TEST_SUITE_P(
    SinglePass, ReplaceAllTest,
    ::testing::Values(
        ReplaceCase{"word, word and sword", "word", "words", true, "words, words and swords"},
        ReplaceCase{"aaa", "a", "aa", true, "aaaaaa"},
        ReplaceCase{"Q: :QUESTION:", ":QUESTION:", "Why :QUESTION:?", false, "Q: Why :QUESTION:?"},
        ReplaceCase{":title: x :TITLE:", ":TITLE:", "see :title:", false,
                    "see :title: x see :title:"},
        // Compared with regard to case, "see :title:" does not hold
        // ":TITLE:", so the restarting mode runs (and ends).
        ReplaceCase{":title: x :TITLE:", ":TITLE:", "see :title:", true, ":title: x see :title:"}));

INSTANTIATE_TEST_SUITE_P(
    LetterCase, ReplaceAllTest,
    ::testing::Values(ReplaceCase{"<h1>:TITLE:</h1>:title: :Title:", ":TITLE:", "My FAQ", false,
                                  "<h1>My FAQ</h1>My FAQ My FAQ"},
                      ReplaceCase{"Word word WORD", "word", "x", true, "Word x WORD"},
                      ReplaceCase{"Word word WORD", "WORD", "x", false, "x x x"},
                      ReplaceCase{"\xC3\x84rger \xC3\xA4rger", "\xC3\xA4rger", "x", false, "x x"},
                      ReplaceCase{"\xC3\x84rger \xC3\xA4rger", "\xC3\xA4rger", "x", true,
                                  "\xC3\x84rger x"},
                      ReplaceCase{"\xD0\x96\xD0\xB6", "\xD0\xB6", "zh", false, "zhzh"},
                      // Removing the first "é" joins the stray bytes around it
                      // into an "É", which goes too.
                      ReplaceCase{"\xC3\xC3\xA9\x89", "\xC3\xA9", "", false, ""}));

INSTANTIATE_TEST_SUITE_P(NothingToDo, ReplaceAllTest,
                         ::testing::Values(ReplaceCase{"", "a", "b", false, ""},
                                           ReplaceCase{"abc", "", "x", false, "abc"},
                                           ReplaceCase{"abc", "d", "x", false, "abc"},
                                           ReplaceCase{"abc", "B", "x", true, "abc"},
                                           ReplaceCase{"ab", "abc", "x", false, "ab"}));

TEST(ReplaceAllTest, LeavesNoDoubleSpaceAfterJoiningLines) {
  // The editor turns a question's line breaks into spaces this way.
  std::string text = "One\r\n  two\r\n\r\n three \r\n";
  ReplaceAll(text, "\r\n", " ", false);
  ReplaceAll(text, "  ", " ", false);
  EXPECT_EQ(text, "One two three ");
}

TEST(ReplaceAllTest, SearchAndReplacementMayViewTheTextItself) {
  std::string text = "ab ab";
  std::string_view view = text;
  ReplaceAll(text, view.substr(0, 2), view.substr(1, 1), true);
  EXPECT_EQ(text, "b b");
}

// The replacement routine exactly as the loop reads: find the first
// occurrence searching from the start of the text as it now stands, replace
// it, repeat. When the replacement holds the search text: each occurrence of
// the text as it stood before, once, left to right. Nothing when the loop has
// not ended after `maxSteps` replacements.
std::optional<std::string> ReferenceReplaceAll(std::string text, const std::string& search,
                                               const std::string& replacement, bool matchCase,
                                               int maxSteps) {
  if (text.empty() || search.empty()) return text;
  if (FoldCase(text).find(FoldCase(search)) == std::string::npos) return text;
  auto key = [&](const std::string& s) { return matchCase ? s : FoldCase(s); };
  const std::string pattern = key(search);
  if (key(replacement).find(pattern) != std::string::npos) {
    const std::string before = key(text);
    std::string out;
    std::size_t from = 0;
    for (std::size_t hit; (hit = before.find(pattern, from)) != std::string::npos;) {
      out += text.substr(from, hit - from) + replacement;
      from = hit + search.size();
    }
    return out + text.substr(from);
  }
  for (int step = 0;; ++step) {
    std::size_t hit = key(text).find(pattern);
    if (hit == std::string::npos) return text;
    if (step == maxSteps) return std::nullopt;
    text.replace(hit, search.size(), replacement);
  }
}

// Compares ReplaceAll with the reference on random texts, search texts and
// replacements made of the given pieces.
void CompareOnRandomTexts(const std::vector<std::string>& pieces, unsigned seed) {
  std::mt19937 random(seed);
  auto make = [&](int minPieces, int maxPieces) {
    int n = std::uniform_int_distribution(minPieces, maxPieces)(random);
    std::string s;
    for (int i = 0; i < n; ++i) {
      s += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    }
    return s;
  };
  int compared = 0;
  int changed = 0;
  for (int i = 0; i < 30000; ++i) {
    const std::string text = make(0, 14);
    const std::string search = make(1, 3);
    const std::string replacement = make(0, 4);
    const bool matchCase = std::uniform_int_distribution(0, 1)(random) == 1;
    std::optional<std::string> expected =
        ReferenceReplaceAll(text, search, replacement, matchCase, 200);
    if (!expected) continue;  // a chain that does not end soon
    std::string actual = text;
    ReplaceAll(actual, search, replacement, matchCase);
    ASSERT_EQ(actual, *expected) << "text \"" << text << "\" search \"" << search
                                 << "\" replacement \"" << replacement << "\" match case "
                                 << matchCase;
    ++compared;
    if (actual != text) ++changed;
  }
  // The generator must keep producing real work, not only misses.
  EXPECT_GT(compared, 25000);
  EXPECT_GT(changed, compared / 10);
}

TEST(ReplaceAllTest, AgreesWithTheRestartingLoopOnRandomTexts) {
  // A tiny alphabet makes overlaps, chains of new matches and letter-case
  // pairs (ASCII and two-byte letters) frequent.
  CompareOnRandomTexts({"a", "b", "A", "B", " ", "\xC3\xA9", "\xC3\x89"}, 7);
}

TEST(ReplaceAllTest, AgreesWithTheRestartingLoopOnTextThatIsNotUtf8) {
  // Stray lead and continuation bytes, as in Windows-1252 text, which a cut
  // can join into letters; some of them fold to another lead byte.
  CompareOnRandomTexts({"a", "A", "\xC3", "\x89", "\xA9", "\xC3\x89", "\xCE", "\xCF", "\xA3",
                        "\x83", "\xD0", "\xA0", "\xCE\xA3", "\xD0\xA0", "\xC5\xB8", "\xBF"},
                       11);
}

// ---------------------------------------------------------------------------
// Letter case

TEST(ReplaceAllTest, AReplacementThatKeepsFeedingMatchesStopsWithOutOfMemory) {
  // Every "aA" the replacement leaves after a "b" forms a new "ba" without
  // regard to case, so the restarting loop would grow the text forever.
  std::string text = "baa";
  try {
    ReplaceAll(text, "ba", "aAbB", false);
    FAIL() << "expected an error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.code(), ErrorNumber::OutOfMemory);
  }
}

TEST(FoldCaseTest, FoldsLettersOfTheCommonScripts) {
  struct {
    const char* upper;
    const char* lower;
  } const kPairs[] = {
      {"ABC XYZ", "abc xyz"},
      {"\xC3\x80\xC3\x89\xC3\x96\xC3\x98\xC3\x9E", "\xC3\xA0\xC3\xA9\xC3\xB6\xC3\xB8\xC3\xBE"},
      {"\xC5\xB8", "\xC3\xBF"},                                  // Y with diaeresis, across blocks
      {"\xC5\x81\xC5\x90\xC4\x8C", "\xC5\x82\xC5\x91\xC4\x8D"},  // Latin Extended-A
      {"\xCE\xA3\xCE\x86\xCE\x8F", "\xCF\x83\xCE\xAC\xCF\x8E"},  // Greek, with tonos
      {"\xD0\x96\xD0\x81\xD0\xAF", "\xD0\xB6\xD1\x91\xD1\x8F"},  // Cyrillic
  };
  for (const auto& pair : kPairs) {
    EXPECT_EQ(FoldCase(pair.upper), pair.lower) << pair.upper;
    EXPECT_EQ(ToLower(pair.upper), pair.lower) << pair.upper;
    EXPECT_EQ(ToUpper(pair.lower), pair.upper) << pair.lower;
    EXPECT_TRUE(EqualsNoCase(pair.upper, pair.lower)) << pair.upper;
  }
}

TEST(FoldCaseTest, LeavesLettersWhoseOtherCaseHasAnotherLength) {
  // Sharp s, dotted and dotless i, long s, final sigma, the Kelvin sign, a
  // three-byte letter and a four-byte symbol.
  for (const char* text : {"\xC3\x9F", "\xC4\xB0", "\xC4\xB1", "\xC5\xBF", "\xCF\x82",
                           "\xE2\x84\xAA", "\xE1\xBA\x9E", "\xF0\x9F\x98\x80"}) {
    EXPECT_EQ(FoldCase(text), text);
    EXPECT_EQ(ToUpper(text), text);
  }
}

TEST(FoldCaseTest, KeepsTheLengthOfEveryTwoByteCharacter) {
  for (char32_t cp = 0x80; cp < 0x800; ++cp) {
    std::string s;
    AppendUtf8(s, cp);
    const std::string upper = ToUpper(s);
    const std::string lower = FoldCase(s);
    ASSERT_EQ(upper.size(), 2u) << std::hex << static_cast<unsigned>(cp);
    ASSERT_EQ(lower.size(), 2u) << std::hex << static_cast<unsigned>(cp);
    ASSERT_TRUE(IsValidUtf8(upper) && IsValidUtf8(lower)) << std::hex << static_cast<unsigned>(cp);
    // The two directions agree with each other.
    ASSERT_EQ(FoldCase(upper), lower) << std::hex << static_cast<unsigned>(cp);
    ASSERT_EQ(ToUpper(lower), upper) << std::hex << static_cast<unsigned>(cp);
  }
}

TEST(FoldCaseTest, FoldsOnlyAsciiInTextThatIsNotUtf8) {
  // "CAFÉ Été" in Windows-1252: the single high bytes are not letters to us.
  const std::string cp1252 = "CAF\xC9 \xC9t\xE9";
  EXPECT_EQ(FoldCase(cp1252), "caf\xC9 \xC9t\xE9");
  EXPECT_EQ(ToUpper(cp1252), "CAF\xC9 \xC9T\xE9");
  // A lead byte cut off at the end of the text stays as it is.
  EXPECT_EQ(ToUpper("ab\xC3"), "AB\xC3");
  // Positions in the folded text are positions in the original.
  const std::string mixed = "\xC9\xC3\xA9 ABC \xD0\x96";
  EXPECT_EQ(FoldCase(mixed).size(), mixed.size());
  EXPECT_EQ(FindNoCase(mixed, "abc"), 4u);
  EXPECT_EQ(FindNoCase(mixed, "\xD0\xB6"), 8u);
  EXPECT_EQ(FindNoCase(mixed, "\xC3\x89"), 1u);
}

TEST(FoldCaseTest, MapsATextAsItsCharactersOneByOne) {
  // Seeded random byte soup of ASCII, lead, continuation and other high
  // bytes: the whole text maps as its characters (as NextCodePoint cuts
  // them, broken sequences byte by byte) mapped one at a time.
  const unsigned char kBytes[] = {'A',  'z',  ' ',  0x80, 0x89, 0xA9, 0xBF, 0xC2, 0xC3,
                                  0xC5, 0xCE, 0xD0, 0xDF, 0xE0, 0xE2, 0xF0, 0xFF};
  std::mt19937 random(20261222);
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 12, '\0');
    for (char& c : text) c = static_cast<char>(kBytes[random() % std::size(kBytes)]);
    std::string lower;
    std::string upper;
    for (std::size_t pos = 0; pos < text.size();) {
      const std::size_t start = pos;
      NextCodePoint(text, pos);
      const std::string character = text.substr(start, pos - start);
      lower += FoldCase(character);
      upper += ToUpper(character);
    }
    ASSERT_EQ(FoldCase(text), lower) << ::testing::PrintToString(text);
    ASSERT_EQ(ToUpper(text), upper) << ::testing::PrintToString(text);
  }
}

TEST(FindNoCaseTest, FindsFromAPosition) {
  EXPECT_EQ(FindNoCase("Abc abc", "ABC"), 0u);
  EXPECT_EQ(FindNoCase("Abc abc", "ABC", 1), 4u);
  EXPECT_EQ(FindNoCase("Abc abc", "ABC", 5), std::string_view::npos);
  EXPECT_EQ(FindNoCase("abc", "", 2), 2u);
  EXPECT_EQ(FindNoCase("abc", "a", 4), std::string_view::npos);
  EXPECT_TRUE(ContainsNoCase("x \xC3\x89t\xC3\xA9 y", "\xC3\xA9T\xC3\x89"));
}

// ---------------------------------------------------------------------------
// Cutting at a marker

TEST(TextBeforeAfterTest, CutsAtTheFirstMarkerWhateverItsCase) {
  EXPECT_EQ(TextBefore("x<B>bold</b><b>y", "<b>"), "x");
  EXPECT_EQ(TextAfter("x<B>bold</b><b>y", "<b>"), "bold</b><b>y");
  EXPECT_EQ(TextBefore("<b>y", "<b>"), "");
  EXPECT_EQ(TextAfter("x<b>", "<b>"), "");
  EXPECT_EQ(TextBefore("\xD0\x96X\xD0\x96", "x"), "\xD0\x96");
}

TEST(TextBeforeAfterTest, GivesTheWholeTextWithoutTheMarker) {
  for (const char* marker : {"<i>", ""}) {
    EXPECT_EQ(TextBefore("x<b>y", marker), "x<b>y");
    EXPECT_EQ(TextAfter("x<b>y", marker), "x<b>y");
  }
  EXPECT_EQ(TextBefore("", "<b>"), "");
  EXPECT_EQ(TextAfter("", "<b>"), "");
}

// ---------------------------------------------------------------------------
// Lines and characters

TEST(SplitLinesTest, SplitsAtEveryKindOfLineBreak) {
  using Lines = std::vector<std::string>;
  for (const auto& c : testing::kLineCases) {
    EXPECT_EQ(SplitLines(c.text), c.lines) << '"' << c.text << '"';
  }
  EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb");
  EXPECT_EQ(SplitLines(JoinLines({"a", "", "b"})), (Lines{"a", "", "b"}));
}

TEST(SplitLinesTest, MatchesAPlainSplitterOnRandomTexts) {
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = testing::RandomLineText(random);
    ASSERT_EQ(SplitLines(text), testing::PlainLines(text)) << ::testing::PrintToString(text);
  }
}

TEST(LeftCharsTest, NeverCutsACharacter) {
  // Pieces of one character each: ASCII, two, three and four bytes, and a
  // single Windows-1252 byte.
  const std::vector<std::string> kChars = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                           "\xE9"};
  std::mt19937 random(3);
  for (int i = 0; i < 500; ++i) {
    std::vector<std::string> chars;
    std::string text;
    int n = std::uniform_int_distribution(0, 8)(random);
    for (int k = 0; k < n; ++k) {
      chars.push_back(kChars[std::uniform_int_distribution<std::size_t>(0, 4)(random)]);
      text += chars.back();
    }
    // No piece begins with a continuation byte, so the Windows-1252 byte
    // always stands alone.
    ASSERT_EQ(CharCount(text), chars.size()) << text;
    std::string expected;
    for (std::size_t count = 0; count <= chars.size() + 1; ++count) {
      ASSERT_EQ(LeftChars(text, count), expected) << text << " " << count;
      if (count < chars.size()) expected += chars[count];
    }
  }
}

TEST(LeftCharsTest, CountsABrokenSequenceByteByByte) {
  // A lead byte without its continuation, then a stray continuation byte.
  const std::string text =
      "\xC3"
      "a\xA9"
      "b";
  EXPECT_EQ(CharCount(text), 4u);
  EXPECT_EQ(LeftChars(text, 1), "\xC3");
  EXPECT_EQ(LeftChars(text, 3),
            "\xC3"
            "a\xA9");
}

TEST(TrimTest, TrimsSpacesOrBlanks) {
  EXPECT_EQ(TrimSpaces("  a b  "), "a b");
  EXPECT_EQ(TrimSpaces("\t a \t"), "\t a \t");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimBlanks("\t a b \t "), "a b");
  EXPECT_EQ(TrimBlanks(" \t"), "");
}

}  // namespace
}  // namespace tavrik
