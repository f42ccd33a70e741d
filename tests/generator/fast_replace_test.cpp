#include "generator/fast_replace.h"

#include <random>

#include <gtest/gtest.h>

#include "core/text.h"

namespace tavrik {
namespace {

std::string Reference(std::string text, const std::string& search, const std::string& value) {
  ReplaceAll(text, search, value, false);
  return text;
}

std::string Fast(std::string text, const std::string& search, const std::string& value) {
  ReplaceNoCase(text, search, value);
  return text;
}

TEST(FastReplaceTest, GivesWhatReplaceAllGivesOnTheCasesThatNeedCare) {
  struct Case {
    const char* text;
    const char* search;
    const char* value;
  } cases[] = {
      {"<title>:title:</title>", ":TITLE:", "My FAQ"},
      {"a :Title: b :TITLE: c", ":TITLE:", ""},
      // The value holds the placeholder: one pass, inserted once.
      {"<h2>:QUESTION:</h2>", ":QUESTION:", "Why :QUESTION:?"},
      // Overlapping occurrences share a colon.
      {":TITLE:TITLE:", ":TITLE:", "X"},
      {":TITLE:TITLE:", ":TITLE:", "x:"},
      // Removing an occurrence joins the text around it into a new one.
      {":TI:TITLE:TLE:", ":TITLE:", ""},
      {"aaaab", "ab", "b"},
      {"    ", "  ", " "},
      {"xx:HEADING::HEADING:yy", ":HEADING:", "H"},
      {"no placeholder here", ":TITLE:", "T"},
      {"", ":TITLE:", "T"},
      // Text that is not ASCII around an ASCII placeholder.
      {"Gr\xc3\xbc\xc3\x9f :TITLE: \xc3\x89t\xc3\xa9", ":title:", "\xc3\x89"},
      // A search text that is not ASCII is handed on.
      {"\xc3\x89T\xc3\x89 \xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", "summer"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fast(c.text, c.search, c.value), Reference(c.text, c.search, c.value))
        << c.text << " / " << c.search << " / " << c.value;
  }
}

// Texts, search texts and values drawn from a few characters that collide
// often, so that seams, overlaps and cascades all come up.
TEST(FastReplaceTest, MatchesReplaceAllOnRandomTexts) {
  std::mt19937 rng(7);
  const std::string alphabet = ":aAbB< ";
  auto draw = [&](std::size_t maxLen, std::size_t minLen) {
    std::uniform_int_distribution<std::size_t> len(minLen, maxLen);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string s(len(rng), ' ');
    for (char& ch : s) ch = alphabet[pick(rng)];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string text = draw(24, 0);
    const std::string search = draw(4, 1);
    const std::string value = draw(5, 0);
    ASSERT_EQ(Fast(text, search, value), Reference(text, search, value))
        << "text \"" << text << "\" search \"" << search << "\" value \"" << value << "\"";
  }
}

std::string Sequential(std::string text,
                       const std::vector<std::pair<std::string, std::string>>& steps) {
  for (const auto& [search, value] : steps) ReplaceAll(text, search, value, false);
  return text;
}

std::string InOrder(std::string text,
                    const std::vector<std::pair<std::string, std::string>>& steps) {
  std::vector<ReplaceStep> list;
  for (const auto& [search, value] : steps) list.push_back({search, [&value] { return value; }});
  ReplaceInOrder(text, list);
  return text;
}

TEST(FastReplaceTest, StepsInOrderSeeWhatEarlierStepsPutIn) {
  using Steps = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* text;
    Steps steps;
  } cases[] = {
      {"<title>:title:</title><h1>:HEADING:</h1>", {{":TITLE:", "T"}, {":HEADING:", "H"}}},
      // An earlier value brings a later placeholder.
      {"a :TITLE: b :HEADING:", {{":TITLE:", "see :heading:"}, {":HEADING:", "H"}}},
      // A later value brings an earlier placeholder: it stays.
      {"a :TITLE: b :HEADING:", {{":TITLE:", "T"}, {":HEADING:", "see :title:"}}},
      // Touching placeholders.
      {":TITLE::HEADING:", {{":TITLE:", "T"}, {":HEADING:", "H"}}},
      {":TITLE:HEADING:", {{":TITLE:", ""}, {":HEADING:", "H"}}},
      // A removal that joins the text around it into a later placeholder.
      {"x:HEAD:TITLE:ING: :HEADING:", {{":TITLE:", ""}, {":HEADING:", "H"}}},
      {"<nobreak>keep</NOBREAK>", {{"<NOBREAK>", ""}, {"</NOBREAK>", ""}}},
      {"no placeholders", {{":TITLE:", "T"}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InOrder(c.text, c.steps), Sequential(c.text, c.steps)) << c.text;
}

TEST(FastReplaceTest, StepsInOrderMatchReplaceAllOneAfterAnotherOnRandomTexts) {
  std::mt19937 rng(11);
  const std::string alphabet = ":aAb <";
  auto draw = [&](std::size_t maxLen, std::size_t minLen) {
    std::uniform_int_distribution<std::size_t> len(minLen, maxLen);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string s(len(rng), ' ');
    for (char& ch : s) ch = alphabet[pick(rng)];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string text = draw(30, 0);
    std::vector<std::pair<std::string, std::string>> steps;
    for (int k = 0; k < 3; ++k) steps.push_back({":" + draw(2, 1) + ":", draw(4, 0)});
    ASSERT_EQ(InOrder(text, steps), Sequential(text, steps)) << "text \"" << text << "\"";
  }
}

TEST(FastReplaceTest, FindsIgnoringLetterCaseFromAPosition) {
  EXPECT_EQ(FindNoCaseFast("a :Title: :TITLE:", ":title:"), 2u);
  EXPECT_EQ(FindNoCaseFast("a :Title: :TITLE:", ":title:", 3), 10u);
  EXPECT_EQ(FindNoCaseFast("abc", "ABCD"), std::string::npos);
  EXPECT_EQ(FindNoCaseFast("xxAbC", "abc"), 2u);
  EXPECT_EQ(FindNoCaseFast("x \xc3\x89T\xc3\x89", "\xc3\xa9t\xc3\xa9"), 2u);
}

}  // namespace
}  // namespace tavrik
