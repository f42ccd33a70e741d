/*
 * Checks a text word by word against a dictionary, with the user's answers scripted in advance. A
 * test queues answers on the host, SpellCheckText takes one for each question, and the host keeps
 * the questions so the test can compare which words were asked and in what order. Dictionaries are
 * small files that the fixture writes into a temporary folder, and the project's language number
 * picks one. An answer can also outlast its question, for the rest of the check or, through the
 * personal word list, for later checks.
 */
#include "editing/spell_check.h"

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "editing/spell_checker.h"
#include "editing/spell_language.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadBytes;

// SET names the character set of both dictionary files; TRY lists the letters to try when looking
// for suggestions.
constexpr const char* kAffix = "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n";
// The first line is the number of words, not a word.
constexpr const char* kWords = "8\nthe\ncat\nsat\non\nmat\nlink\nand\ndog\n";

class SpellCheckTest : public AppTest {
 protected:
  void SetUp() override {
    Project("");
    dictionaries = root.MakeFolder("dicts");
    // The first folder does not exist, so each test also shows that the search goes on to the next
    // one.
    app->paths.DictionaryDirs = {root / "none/", dictionaries};
    InstallDictionary("en_US", kAffix, kWords);
  }
  // An empty language leaves the setting out, and the checks then use en_US.
  void Project(const std::string& language) {
    std::string tqa = language.empty() ? "[App]\r\n" : "[APP]\r\nSpellCheckLanguage=" + language;
    UseProject(MakeProject("p", tqa + "\r\n"));
  }
  void InstallDictionary(const std::string& name, std::string_view affix, std::string_view words) {
    root.Write("dicts/" + name + ".aff", affix);
    root.Write("dicts/" + name + ".dic", words);
  }
  static SpellingAnswer Say(SpellingAction action, std::string replacement = {}) {
    return {action, std::move(replacement)};
  }
  std::vector<std::string> Asked() const { return host.Texts(HostCall::Kind::Spelling); }

  std::string dictionaries;
};

// Neither the misspelled title attribute nor the entity is asked about. The context holds just the
// line of the word, and wordStart counts from the start of that line, not of the text.
TEST_F(SpellCheckTest, AsksTheMisspelledWordsBetweenTagsInOrder) {
  const std::string text =
      "the cat sta on\r\nthe <a href=\"x.htm\" title=\"Zorbl\">link</a> &amp; mta";
  host.QueueSpelling(Say(SpellingAction::Change, "sat"));
  host.QueueSpelling(Say(SpellingAction::Change, "mat"));

  EXPECT_EQ(SpellCheckText(*app, text),
            "the cat sat on\r\nthe <a href=\"x.htm\" title=\"Zorbl\">link</a> &amp; mat");
  EXPECT_THAT(Asked(), ElementsAre("sta", "mta"));
  const SpellingQuestion& second = host.spellingQuestions.at(1);
  EXPECT_EQ(second.context, "the <a href=\"x.htm\" title=\"Zorbl\">link</a> &amp; mta");
  EXPECT_EQ(second.context.substr(second.wordStart, 3), "mta");
  EXPECT_THAT(host.spellingQuestions.at(0).suggestions, Contains("sat"));
  EXPECT_THAT(host.Messages(), IsEmpty());
}

// The second question shows "cat" where the text had "cta", so the user sees the line as it will
// become. Its word starts at 8 in "the cat sta".
TEST_F(SpellCheckTest, ContextShowsTheChangesMadeEarlierInTheLine) {
  host.QueueSpelling(Say(SpellingAction::Change, "cat"));
  host.QueueSpelling(Say(SpellingAction::Ignore));
  EXPECT_EQ(SpellCheckText(*app, "the cta sta"), "the cat sta");
  EXPECT_EQ(host.spellingQuestions.at(1).context, "the cat sta");
  EXPECT_EQ(host.spellingQuestions.at(1).wordStart, 8u);
}

// The change holds for the rest of the text, on later lines too, but for the whole word only:
// "dgos" is a different word and is asked.
TEST_F(SpellCheckTest, ChangeAllChangesTheLaterOccurrencesWithoutAsking) {
  host.QueueSpelling(Say(SpellingAction::ChangeAll, "dog"));
  host.QueueSpelling(Say(SpellingAction::Change, "cat"));
  host.QueueSpelling(Say(SpellingAction::Ignore));
  EXPECT_EQ(SpellCheckText(*app, "dgo cta dgo\r\ndgo and dgos"), "dog cat dog\r\ndog and dgos");
  EXPECT_THAT(Asked(), ElementsAre("dgo", "cta", "dgos"));
}

// "zyx" is asked twice, since Ignore covers one occurrence. IgnoreAll covers the later "qqq" and
// also "Qqq" with its capital.
TEST_F(SpellCheckTest, IgnoreAllLastsForTheCheckAndIgnoreForOneWord) {
  host.QueueSpelling(Say(SpellingAction::Ignore));
  host.QueueSpelling(Say(SpellingAction::IgnoreAll));
  host.QueueSpelling(Say(SpellingAction::Ignore));
  EXPECT_EQ(SpellCheckText(*app, "zyx qqq zyx qqq Qqq"), "zyx qqq zyx qqq Qqq");
  EXPECT_THAT(Asked(), ElementsAre("zyx", "qqq", "zyx"));
}

// An added word counts at once, so the second "Tavrik" is not asked, and it is stored in the list,
// one word a line.
TEST_F(SpellCheckTest, AddedWordsPersistInThePersonalList) {
  host.QueueSpelling(Say(SpellingAction::AddToDictionary));
  host.QueueSpelling(Say(SpellingAction::AddToDictionary));
  EXPECT_EQ(SpellCheckText(*app, "Tavrik and frobnicate and Tavrik"),
            "Tavrik and frobnicate and Tavrik");
  EXPECT_THAT(Asked(), ElementsAre("Tavrik", "frobnicate"));
  EXPECT_EQ(ReadBytes(PersonalWordListPath(app->paths)), "Tavrik\r\nfrobnicate\r\n");

  // No answers are queued for this second check; it passes without questions because the words
  // were stored.
  host.Clear();
  EXPECT_EQ(SpellCheckText(*app, "Tavrik frobnicate"), "Tavrik frobnicate");
  EXPECT_THAT(Asked(), IsEmpty());
}

TEST_F(SpellCheckTest, PersonalListThatCannotBeWrittenIsReportedAndTheCheckGoesOn) {
  // A folder with the name of the list stands in its place, so the list cannot be written.
  root.MakeFolder("config/tavrik/" + std::string(kPersonalWordListName));
  host.QueueSpelling(Say(SpellingAction::AddToDictionary));
  host.QueueSpelling(Say(SpellingAction::Change, "cat"));
  // The word is accepted for the rest of this check although it could not be stored.
  EXPECT_EQ(SpellCheckText(*app, "Tavrik cta Tavrik"), "Tavrik cat Tavrik");
  EXPECT_THAT(Asked(), ElementsAre("Tavrik", "cta"));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_THAT(host.Messages()[0], ::testing::StartsWith("Error: "));
  // Call 0 is the first question, so the error is reported right after its answer and before "cta"
  // is asked.
  EXPECT_EQ(host.calls[1].title, "SpellCheckText");
}

// After Cancel the word in question and the rest of the text stay as they were, and "mta" is not
// asked.
TEST_F(SpellCheckTest, CancelKeepsTheChangesMadeSoFar) {
  host.QueueSpelling(Say(SpellingAction::Change, "cat"));
  host.QueueSpelling(Say(SpellingAction::Cancel));
  EXPECT_EQ(SpellCheckText(*app, "cta sta mta"), "cat sta mta");
  EXPECT_THAT(Asked(), ElementsAre("cta", "sta"));
}

// Only the word goes; the spaces on both sides stay, which leaves two in a row. The repeated "the"
// is not reported.
TEST_F(SpellCheckTest, ChangeToNothingRemovesTheWord) {
  host.QueueSpelling(Say(SpellingAction::Change, ""));
  EXPECT_EQ(SpellCheckText(*app, "the the xyzzy cat"), "the the  cat");
}

// No German dictionary is installed, so the user is told once and the check goes on with en_US.
TEST_F(SpellCheckTest, LanguageWithoutDictionarySaysSoAndUsesAmericanEnglish) {
  Project("1031");
  host.QueueSpelling(Say(SpellingAction::Change, "cat"));
  EXPECT_EQ(SpellCheckText(*app, "the cta"), "the cat");
  EXPECT_THAT(host.Messages(),
              ElementsAre("Unable to set the spell check to use language id 1031"));
}

// The named language and en_US are both absent. The text comes back complete with its final space,
// and only the language is reported.
TEST_F(SpellCheckTest, NoDictionaryAtAllReturnsTheTextUnchanged) {
  Project("2057");
  app->paths.DictionaryDirs = {root / "none/"};
  EXPECT_EQ(SpellCheckText(*app, "the cta "), "the cta ");
  EXPECT_THAT(host.Messages(),
              ElementsAre("Unable to set the spell check to use language id 2057"));
  EXPECT_THAT(Asked(), IsEmpty());
}

TEST_F(SpellCheckTest, TheLanguageNumberPicksItsDictionary) {
  Project("2057");
  // This dictionary knows "colour" but not "cat", so a question about "cat" proves that en_US was
  // not used as well.
  InstallDictionary("en_GB", kAffix, "1\ncolour\n");
  host.QueueSpelling(Say(SpellingAction::Ignore));
  SpellCheckText(*app, "colour cat");
  EXPECT_THAT(Asked(), ElementsAre("cat"));
  EXPECT_THAT(host.Messages(), IsEmpty());
}

TEST_F(SpellCheckTest, DictionaryInAnIsoCharacterSetSpellsUtf8Words) {
  // The literal is split after \xE9 because the "a" that follows is a hex digit and would be read
  // as part of the escape.
  InstallDictionary("fr_FR",
                    "SET ISO8859-1\nTRY \xE9"
                    "aeiou\n",
                    "2\ncaf\xE9\n\xE9t\xE9\n");
  Project("1036");
  host.QueueSpelling(Say(SpellingAction::Change, "caf\xC3\xA9"));
  EXPECT_EQ(SpellCheckText(*app, "caf\xC3\xA9 \xC3\xA9t\xC3\xA9 cafa"),
            "caf\xC3\xA9 \xC3\xA9t\xC3\xA9 caf\xC3\xA9");
  EXPECT_THAT(Asked(), ElementsAre("cafa"));
  // The suggestion comes back in UTF-8, converted from the single byte used in the dictionary.
  EXPECT_THAT(host.spellingQuestions.at(0).suggestions, Contains("caf\xC3\xA9"));
}

// An unchanged text brings a message. A changed one brings none, and is logged for the button but
// not for the keys.
TEST_F(SpellCheckTest, ReportSaysNoChangesOrLogsBothTextsForTheButton) {
  app->Context.DebugMode = true;
  app->Context.FaqLoaded = true;
  ReportSpellCheck(*app, "same ", "same ", SpellCheckCaller::Keys);
  EXPECT_THAT(host.Messages(), ElementsAre("Spell check made no changes"));
  ReportSpellCheck(*app, "cta ", "cat ", SpellCheckCaller::Keys);
  EXPECT_FALSE(root.Exists("p/Tavrik.LOG"));

  ReportSpellCheck(*app, "cta ", "cat ", SpellCheckCaller::Button);
  EXPECT_EQ(ReadBytes(root / "p/Tavrik.LOG"),
            "12/22/2026 1:19:21 PM: Original text:\r\n"
            "12/22/2026 1:19:21 PM: cta \r\n"
            "12/22/2026 1:19:21 PM: Returned by spell checker:\r\n"
            "12/22/2026 1:19:21 PM: cat \r\n");
  EXPECT_THAT(host.Messages(), ElementsAre("Spell check made no changes"));
}

struct LanguageCase {
  const char* id;
  std::optional<std::string> dictionary;
};

// The whole string has to be a known number: "1033x" gives nothing, and neither does a dictionary
// name such as "en_US". Two numbers may share a dictionary, as 1034 and 3082 do.
TEST(SpellLanguageTest, MapsWindowsLanguageNumbersToDictionaries) {
  const LanguageCase cases[] = {
      {"1033", "en_US"},       {"2057", "en_GB"},  {"1031", "de_DE"},      {"1036", "fr_FR"},
      {"1034", "es_ES"},       {"3082", "es_ES"},  {"1040", "it_IT"},      {"1043", "nl_NL"},
      {"1046", "pt_BR"},       {"2070", "pt_PT"},  {"1030", "da_DK"},      {"1053", "sv_SE"},
      {"1044", "nb_NO"},       {"1035", "fi_FI"},  {"1045", "pl_PL"},      {"1029", "cs_CZ"},
      {"1038", "hu_HU"},       {"1049", "ru_RU"},  {"1032", "el_GR"},      {"1055", "tr_TR"},
      {"3081", "en_AU"},       {"4105", "en_CA"},  {"3079", "de_AT"},      {"2055", "de_CH"},
      {"3084", "fr_CA"},       {"2060", "fr_BE"},  {"9999", std::nullopt}, {"en_US", std::nullopt},
      {"1033x", std::nullopt}, {"", std::nullopt},
  };
  for (const LanguageCase& c : cases)
    EXPECT_EQ(DictionaryNameForLanguage(c.id), c.dictionary) << c.id;
}

}  // namespace
}  // namespace tavrik
