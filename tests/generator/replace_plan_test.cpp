/*
 * Checks ReplacePlan against the plain meaning of its work, which is to run the replacements one
 * after another over the whole text. Sequential gives the expected result, and Planned runs the
 * same steps through the plan in both of its forms. The cases centre on search texts a plan can't
 * prepare: there usable() is false and Find is empty, but Apply must still give the sequential
 * result.
 */
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/text.h"
#include "generator/fast_replace.h"

namespace tavrik {
namespace {

using Steps = std::vector<std::pair<std::string, std::string>>;

// Each step's ReplaceAll, one after another: what any plan must give.
std::string Sequential(std::string text, const Steps& steps) {
  // The order matters, because a later step also works on text that an earlier value brought in.
  for (const auto& [search, value] : steps) ReplaceAll(text, search, value, false);
  return text;
}

std::vector<std::string_view> Searches(const Steps& steps) {
  std::vector<std::string_view> searches;
  // The views point into the strings of steps, so steps must outlive the result.
  for (const auto& step : steps) searches.push_back(step.first);
  return searches;
}

// The plan's Apply, both with and without the occurrences found first.
std::pair<std::string, std::string> Planned(const std::string& text, const Steps& steps) {
  const ReplacePlan plan(Searches(steps));
  std::vector<ReplaceStep> list;
  for (const auto& [search, value] : steps) list.emplace_back(search, std::string_view(value));
  std::vector<const ReplaceStep*> order;
  // Pointers are taken after the list is complete, since a growing vector would move its elements
  // and leave them dangling.
  for (const ReplaceStep& step : list) order.push_back(&step);
  std::string direct = text;
  plan.Apply(direct, order);
  std::string found = text;
  // The occurrences are found in the unchanged text, which is what found still holds at this
  // point.
  plan.Apply(found, plan.Find(text), order);
  return {direct, found};
}

// ":P1:" to ":Pn:", each replaced by "v" + its number; step 1's value
// brings in a later placeholder, which the later step must still see.
Steps Numbered(int n) {
  Steps steps;
  for (int k = 1; k <= n; ++k) {
    steps.push_back({":P" + std::to_string(k) + ":", "v" + std::to_string(k)});
  }
  // Needs n of at least 1. With n = 3, ":P1:" becomes "see :p3:", and step 3 then turns that into
  // "see v3".
  steps[0].second = "see :p" + std::to_string(n) + ":";
  return steps;
}

TEST(ReplacePlanTest, PlansItCannotPrepareRunTheStepsOneAfterAnother) {
  struct Case {
    const char* what;
    Steps steps;
    bool usable;
  };
  Steps nonAscii = Numbered(3);
  nonAscii[1].first = ":\xC3\x89T\xC3\x89:";  // ":ÉTÉ:"
  Steps empty = Numbered(3);
  empty[2].first = "";
  // 128 and 129 search texts lie on the two sides of the largest number a plan prepares. The other
  // two cases each spoil one step of a short list.
  const Case cases[] = {
      {"128 search texts", Numbered(128), true},
      {"129 search texts", Numbered(129), false},
      {"a search text that is not ASCII", nonAscii, false},
      {"an empty search text", empty, false},
  };
  // Holds placeholders in both letter cases, two that touch, and ":P128:" and ":P129:", which the
  // lists of three steps have to leave alone.
  const std::string text =
      "a :P1: b :p2: :\xC3\xA9t\xC3\xA9: :P3::P128: :P129: c :\xC3\x89T\xC3\x89:";
  for (const Case& c : cases) {
    const ReplacePlan plan(Searches(c.steps));
    EXPECT_EQ(plan.usable(), c.usable) << c.what;
    if (!c.usable) {
      EXPECT_TRUE(plan.Find(text).empty()) << c.what;
    }
    const auto [direct, found] = Planned(text, c.steps);
    const std::string expected = Sequential(text, c.steps);
    EXPECT_EQ(direct, expected) << c.what;
    EXPECT_EQ(found, expected) << c.what;
  }
}

TEST(ReplacePlanTest, PlansItCannotPrepareMatchReplaceAllOnRandomTexts) {
  // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937 rng(13);
  // So few pieces make matches, near matches and overlaps frequent; the accented letter is there
  // in both cases.
  const std::vector<std::string> pieces = {":", "a", "A", "\xC3\xA9", "\xC3\x89", " "};
  auto draw = [&](std::size_t maxPieces) {
    std::string s;
    const std::size_t n = std::uniform_int_distribution<std::size_t>(0, maxPieces)(rng);
    for (std::size_t i = 0; i < n; ++i) {
      s += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(rng)];
    }
    return s;
  };
  for (int round = 0; round < 5000; ++round) {
    const std::string text = draw(20);
    Steps steps;
    // The first search text is not ASCII, so no plan can be prepared.
    steps.push_back({":\xC3\xA9" + draw(1) + ":", draw(3)});
    // The fixed ":" and "a:" keep these search texts from being empty, so the first step is what
    // makes the plan unusable.
    for (int k = 0; k < 2; ++k) steps.push_back({":" + draw(2) + "a:", draw(3)});
    ASSERT_FALSE(ReplacePlan(Searches(steps)).usable());
    const auto [direct, found] = Planned(text, steps);
    const std::string expected = Sequential(text, steps);
    ASSERT_EQ(direct, expected) << "text \"" << text << "\"";
    ASSERT_EQ(found, expected) << "text \"" << text << "\"";
  }
}

}  // namespace
}  // namespace tavrik
