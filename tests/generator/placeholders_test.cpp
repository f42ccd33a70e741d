/*
 * Pins the text helpers behind the page templates: how placeholder names are normalised, how
 * spaces in anchor names are replaced, and which strings are cut out of an entry's question and
 * reference line. Most calls are plain functions on literals. Those that take the app or its
 * Context read settings from it, so a test changes the setting first and then calls again.
 */
#include "generator/placeholders.h"

#include <gtest/gtest.h>

#include "site_fixture.h"

namespace tavrik {
namespace {

class PlaceholdersTest : public testing::SiteTest {};

TEST_F(PlaceholdersTest, KnownNamesAreUpperCasedInAnyLetterCase) {
  // Names that touch, such as ":nextQuestion:<End>:faqnumber:", are each recognised, while
  // ":mine:" and "<tocstart>" come back unchanged.
  EXPECT_EQ(NormalizePlaceholderCase(
                "<start>:Question: :question.s: :toc_heading: :nextQuestion:<End>:faqnumber:"
                ":mine: <tocstart>",
                app->KnownPlaceholders),
            "<START>:QUESTION: :question.s: :toc_heading: :NEXTQUESTION:<END>:FAQNUMBER:"
            ":mine: <tocstart>");
  EXPECT_EQ(app->KnownPlaceholders.size(), 31u);
}

TEST_F(PlaceholdersTest, SpacesOfAnchorNamesAreReplacedWhenAsked) {
  EXPECT_EQ(ApplySpaceReplace("Getting  started now", "_"), "Getting__started_now");
  // An empty replacement means no replacement: the space stays.
  EXPECT_EQ(ApplySpaceReplace("Getting started", ""), "Getting started");
  EXPECT_EQ(ApplySpaceReplace("a b", " - "), "a - b");
  Set("App", "SpaceReplace", "%20");
  EXPECT_EQ(ApplySpaceReplace(*app, "a b"), "a%20b");
}

TEST_F(PlaceholdersTest, ValuesDerivedFromAnEntry) {
  EXPECT_EQ(QuestionText("Why?|Because"), "Why?");
  EXPECT_EQ(SubQuestion("Why?|Because|really"), "Because|really");
  EXPECT_EQ(SubQuestion("Why?"), "");
  EXPECT_EQ(EntryNumber(app->Context, "FAQ00012"), "00012");
  EXPECT_EQ(AnswerFileName(app->Context, "FAQ00012"), "FAQ00012");
  EXPECT_EQ(AnswerPageName(app->Context, "FAQ00012"), "FAQ00012.htm");
  // A reference line that does not start with the base name loses as many
  // characters all the same.
  app->Context.AnswerFileBaseName = "Q";
  // The base name "Q" is one character long, so "FAQ7" loses its "F" and "Q" goes in front of
  // "AQ7".
  EXPECT_EQ(AnswerPageName(app->Context, "FAQ7"), "QAQ7.htm");
  EXPECT_EQ(EntryNumber(app->Context, ""), "");
}

TEST_F(PlaceholdersTest, StrippedQuestionLosesEveryUserPlaceholder) {
  const std::vector<UserPlaceholder> rows = {{"[new]", "<b>new</b>"}, {"{x}", ""}};
  EXPECT_EQ(StrippedQuestion("[NEW] What is {X} and [new]?", rows), " What is  and ?");
  EXPECT_EQ(StrippedQuestion("plain", {}), "plain");
}

TEST_F(PlaceholdersTest, NextAndPreviousQuestionsAreShortenedOnRequest) {
  // The limit of 10 exceeds the four letters of "Abcd", yet " ..." is added because the part after
  // "|" was dropped.
  EXPECT_EQ(ShortenedQuestion("Abcd|sub", 10), "Abcd ...");
  EXPECT_EQ(ShortenedQuestion("Abcd|sub", 0), "Abcd");
  EXPECT_EQ(ShortenedQuestion("Abcdefgh", 3), "Abc ...");
  // The limit counts characters: the three kept here take five bytes.
  EXPECT_EQ(ShortenedQuestion("\xc3\x89t\xc3\xa9 long", 3), "\xc3\x89t\xc3\xa9 ...");
  EXPECT_EQ(ShortenedQuestion("Abcd", -2), "Abcd");
}

}  // namespace
}  // namespace tavrik
