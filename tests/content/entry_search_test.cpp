/*
 * Searches a small list through FindEntries, which picks its method from the text and the chosen
 * scope: a number looks for the answer file of that number, other text is looked for in the
 * questions or inside the answer files. Matches come back as indexes into the list with the text
 * shown there. The last test covers the two number conversions on their own, without a project.
 */
#include "content/entry_search.h"

#include <gmock/gmock.h>

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/question_list_file.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::WriteBytes;

// The numbers 1, 12 and 120 share digits, so a search that compared parts of names would find too
// many: 12 also occurs in FAQ00120.
constexpr const char* kList =
    "Shipping\r\n@Level 1 Heading\r\n"
    "How long does SHIPPING take?\r\nFAQ00001\r\n"
    "Can I return things?\r\nFAQ00012\r\n"
    "Do you ship abroad?\r\nFAQ00120\r\n";

class EntrySearchTest : public AppTest {
 protected:
  void SetUp() override { Open("[App]\r\n"); }
  void Open(const char* tqa) {
    folder = MakeProject("proj", tqa, kList);
    UseProject(folder);
    app->ini.Forget(app->Context.ProjectFilePath);
    bool complete = true;
    app->List = ParseQuestionList(kList, complete);
  }
  std::vector<int> Indexes(const std::string& text, FindScope scope) {
    std::vector<int> out;
    for (const FindMatch& m : FindEntries(*app, text, scope).matches) out.push_back(m.index);
    return out;
  }
  // Counts the beeps since the test began, so expected values grow from search to search.
  int Beeps() const { return static_cast<int>(host.Texts(HostCall::Kind::Beep).size()); }
  std::string folder;
};

TEST_F(EntrySearchTest, QuestionsMatchTheListTextInAnyLetterCase) {
  FindOutcome found = FindEntries(*app, "shipping", FindScope::Questions);
  EXPECT_TRUE(found.searched);
  ASSERT_EQ(found.matches.size(), 2u);
  EXPECT_EQ(found.matches[0].index, 0);
  EXPECT_EQ(found.matches[1].listText, "\tHow long does SHIPPING take?");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_THAT(Indexes("nothing like it", FindScope::Questions), IsEmpty());
  EXPECT_EQ(Beeps(), 2) << "a search beeps whether or not it found anything";
}

TEST_F(EntrySearchTest, ANumberSearchesTheAnswerFileNamesWhateverTheOption) {
  // 12 is padded to five digits and looked for as FAQ00012, even with Questions chosen.
  EXPECT_THAT(Indexes("12", FindScope::Questions), ElementsAre(2));
  EXPECT_THAT(Indexes(" 12 ", FindScope::Answers), ElementsAre(2));
  EXPECT_THAT(Indexes("1", FindScope::FaqNumber), ElementsAre(1));
  // With FAQ Number chosen, text that is no number by itself still counts
  // for its leading digits.
  EXPECT_THAT(Indexes("120 pages", FindScope::FaqNumber), ElementsAre(3));

  Open("[ReallyArcaneStuff]\r\nPadAnswerFileNumbers=no\r\n");
  EXPECT_THAT(Indexes("12", FindScope::FaqNumber), IsEmpty()) << "looks for FAQ12";
  app->List[1].ReferenceLine = "FAQ12";
  EXPECT_THAT(Indexes("12", FindScope::FaqNumber), ElementsAre(1));
}

TEST_F(EntrySearchTest, ANumberSearchWithoutANumberEmptiesTheSearchBox) {
  FindOutcome found = FindEntries(*app, "abc", FindScope::FaqNumber);
  EXPECT_FALSE(found.searched);
  EXPECT_TRUE(found.clearSearchBox);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(FindEntries(*app, "", FindScope::Questions).searched);
  EXPECT_EQ(Beeps(), 1) << "an empty search does nothing at all";
}

TEST_F(EntrySearchTest, NumbersTooLongForAnAnswerFileNameAreAnError) {
  // Six digits do not fit the five of a name such as FAQ00001.
  EXPECT_THROW(FindEntries(*app, "123456", FindScope::FaqNumber), AppError);
}

TEST_F(EntrySearchTest, AnswersAreSearchedInTheirFilesOnly) {
  WriteBytes(folder + "FAQ/FAQ00001.TXT", "Usually a WEEK.\r\n");
  WriteBytes(folder + "FAQ/FAQ00012.TXT", "Within a week, yes.\r\n");
  // A heading's reference line names no answer, even when a file of that
  // name happens to exist; nor is a file outside the FAQ folder read.
  WriteBytes(folder + "FAQ/@Level 1 Heading.TXT", "week\r\n");
  WriteBytes(folder + "outside.TXT", "week\r\n");
  // Index 4, with a file that does contain the word; it must not appear in the result.
  app->List.push_back({"Sneaky", "../outside"});
  EXPECT_THAT(Indexes("week", FindScope::Answers), ElementsAre(1, 2));
}

TEST_F(EntrySearchTest, WindowsTextIsFoundWithTheSameLetters) {
  WriteBytes(folder + "FAQ/FAQ00001.TXT", "Caf\xE9 au lait\r\n");  // Windows-1252
  // The search text is UTF-8, with two bytes for the accented letter, while the file holds one
  // byte, so the match depends on bringing both to one encoding.
  EXPECT_THAT(Indexes("CAF\xC3\xA9", FindScope::Answers), ElementsAre(1));
}

TEST(EntrySearchNumbers, IntegerConversionAndLeadingNumbers) {
  // The two results are independent: 32768 is past the 16-bit limit of 32767 and does not convert,
  // yet its leading number is still 32768. 12.6 converts but keeps its fraction in the text, and
  // text without a leading number gives 0.
  struct Case {
    const char* text;
    bool integer;
    const char* leading;
  } cases[] = {
      {"12", true, "12"},        {" 12 ", true, "12"},   {"+7", true, "7"},
      {"-5", true, "-5"},        {"12.6", true, "12.6"}, {"32767", true, "32767"},
      {"32768", false, "32768"}, {"1e3", true, "1000"},  {"0012", true, "12"},
      {"12abc", false, "12"},    {"abc", false, "0"},    {"", false, "0"},
      {".5", true, "0.5"},       {"-0", true, "0"},      {"7.50", true, "7.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertsToInteger16(c.text), c.integer) << c.text;
    EXPECT_EQ(LeadingNumberText(c.text), c.leading) << c.text;
  }
}

}  // namespace
}  // namespace tavrik
