/*
 * Fills small templates for one question and checks which placeholders each filling function knows
 * and in what order it puts the values in. The fixture's question holds a user placeholder,
 * ":FAQNUMBER:" and a part after a bar, so a value can itself bring a placeholder that a later
 * step fills. Tests change their own copy of the settings before they call.
 */
#include "generator/entry_substitution.h"

#include <gtest/gtest.h>

#include "core/files.h"
#include "site_fixture.h"

namespace tavrik {
namespace {

class EntrySubstitutionTest : public testing::SiteTest {
 protected:
  // The answer file gets the present time as its modification time, which the tests for new text
  // and edit date rely on.
  void SetUp() override {
    SiteTest::SetUp();
    answer = root.Write("faq/FAQ/FAQ00012.TXT", "x\r\n");
    testing::SetModifiedAgo(answer, 0);
    settings = ReadSiteSettings(*app);
    settings.UserPlaceholders = {{"[new]", "<b>new</b>"}};
    entry = {"[new] Why :FAQNUMBER:?|Because", "FAQ00012", answer};
  }
  std::string answer;
  SiteSettings settings;
  QuestionFacts entry;
};

// The question part ends at the bar. Its ":FAQNUMBER:" becomes 00012 because the number is filled
// in after the question, and the ".S" form loses the user placeholder "[new]", which leaves the
// blank behind it.
TEST_F(EntrySubstitutionTest, MainEntryFillsInItsOrderAndLaterStepsSeeEarlierValues) {
  settings.DateFormat = "yyyy-mm-dd";
  settings.TimeFormat = "hh:nn";
  EXPECT_EQ(FillMainEntry(*app, settings,
                          ":question:|:SUBQUESTION:|:Question.S:|:ANSWERHTMLFILE:|:FAQFILENAME:|"
                          ":TIME:|:DATE:",
                          entry),
            "[new] Why 00012?|Because| Why 00012?|FAQ00012.htm|FAQ00012|13:19|2026-12-22");
  // A question that holds its own placeholder is put in once.
  entry.QuestionLine = "What is :QUESTION:?";
  EXPECT_EQ(FillMainEntry(*app, settings, "<a>:QUESTION:</a> :question:", entry),
            "<a>What is :QUESTION:?</a> What is :QUESTION:?");
}

// The answer was changed just now, so it is newer than a last run in 2000 and older than one in
// 2999. No last date, or an empty new text, gives nothing.
TEST_F(EntrySubstitutionTest, NewTextMarksAnswersChangedSinceTheLastGeneration) {
  settings.NewText = "NEW!";
  settings.LastDate = DateTime{2000, 1, 1, 0, 0, 0};
  EXPECT_EQ(FillMainEntry(*app, settings, "[:NEWTEXT:]", entry), "[NEW!]");
  settings.LastDate = DateTime{2999, 1, 1, 0, 0, 0};
  EXPECT_EQ(FillMainEntry(*app, settings, "[:NEWTEXT:]", entry), "[]");
  settings.LastDate.reset();
  EXPECT_EQ(FillMainEntry(*app, settings, "[:NEWTEXT:]", entry), "[]");
  settings.LastDate = DateTime{2000, 1, 1, 0, 0, 0};
  settings.NewText.clear();
  EXPECT_EQ(FillMainEntry(*app, settings, "[:NEWTEXT:]", entry), "[]");
}

// Until the test sets a date form, the general date form applies.
TEST_F(EntrySubstitutionTest, EditDateIsTheAnswerFilesTimeInTheDateForm) {
  const std::optional<DateTime> modified = FileModified(answer);
  ASSERT_TRUE(modified);
  EXPECT_EQ(FillMainEntry(*app, settings, ":EDITDATE:", entry), DefaultGeneralDate(*modified));
  settings.DateFormat = "yyyy";
  EXPECT_EQ(FillMainEntry(*app, settings, ":EDITDATE:", entry), std::to_string(modified->year));
}

// The answer goes in before the subquestion, so the ":SUBQUESTION:" inside it becomes "Because"
// too. ":TITLE:" stays for a later pass, and so does ":METAKEYWORDS:" when the keywords are null
// or empty.
TEST_F(EntrySubstitutionTest, AnswerPageTakesTheAnswerFirstAndDropsNoBreakMarks) {
  const std::string tpl =
      "<title>:QUESTION:</title>:ANSWER:[:SUBQUESTION:][:METAKEYWORDS:][:TITLE:]";
  const std::string html = "<nobreak>:SUBQUESTION: and :TITLE:</NOBREAK>";
  EXPECT_EQ(FillAnswerPage(*app, settings, tpl, entry, html, nullptr),
            "<title>[new] Why :FAQNUMBER:?</title>Because and :TITLE:[Because][:METAKEYWORDS:]"
            "[:TITLE:]");
  const std::string keys = "own, words";
  EXPECT_EQ(FillAnswerPage(*app, settings, "[:METAKEYWORDS:]", entry, "", &keys), "[own, words]");
  const std::string none;
  EXPECT_EQ(FillAnswerPage(*app, settings, "[:METAKEYWORDS:]", entry, "", &none),
            "[:METAKEYWORDS:]");
}

// The line is handed in and may be changed: ":QUESTION.S:" strips the user placeholder from it,
// and the answer section filled afterwards shows the stripped form. The added "</p>" comes with
// ":ANSWER:", so the last template, which lacks it, gets none.
TEST_F(EntrySubstitutionTest, FullFaqSectionsUseTheWholeLineAndShareItsStrippedForm) {
  std::string line(entry.QuestionLine);
  EXPECT_EQ(FillFullFaqQuestion(*app, settings, "<li>:QUESTION:</li>:ANSWERHTMLFILE:", entry, line),
            "<li>[new] Why 00012?|Because</li>FAQ00012.htm");
  EXPECT_EQ(FillFullFaqAnswer(*app, settings, ":QUESTION:=:ANSWER:", entry, "<p>a</p>", line),
            "[new] Why 00012?|Because=<p>a</p></p>");

  // The line starts afresh here, so that the stripping seen below comes from this call.
  line = std::string(entry.QuestionLine);
  EXPECT_EQ(FillFullFaqQuestion(*app, settings, ":QUESTION.S:", entry, line),
            " Why 00012?|Because");
  EXPECT_EQ(line, " Why :FAQNUMBER:?|Because");
  EXPECT_EQ(FillFullFaqAnswer(*app, settings, "<a name=\":QUESTION:\">", entry, "", line),
            "<a name=\" Why 00012?|Because\">");
}

}  // namespace
}  // namespace tavrik
