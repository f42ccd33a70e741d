/*
 * Checks that ForEachLine cuts text into the expected lines, first on fixed cases and then against
 * a simple reference splitter on random texts.
 */
#include "core/text_lines.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/line_texts.h"

namespace tavrik {
namespace {

// Copies each line into a string, so the result does not depend on text staying alive.
std::vector<std::string> Walked(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

TEST(ForEachLineTest, SplitsAtEveryKindOfLineBreak) {
  for (const auto& c : testing::kLineCases) {
    EXPECT_EQ(Walked(c.text), c.lines) << '"' << c.text << '"';
  }
}

TEST(ForEachLineTest, MatchesAPlainSplitterOnRandomTexts) {
  // The fixed seed makes a failing text come up again on the next run.
  std::mt19937 random(9);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = testing::RandomLineText(random);
    ASSERT_EQ(Walked(text), testing::PlainLines(text)) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace tavrik
