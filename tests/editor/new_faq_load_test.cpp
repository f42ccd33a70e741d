/*
 * Checks what the question editor reads from a project before it opens: options, starter texts,
 * the cross-reference and tag lists, and whether a path is one of the project's templates. Each
 * test writes a small project through Open, with settings and question list given as text, and
 * then calls one reader on the shared app. Calling Open again within a test replaces the project,
 * so later checks see only the new settings.
 */
#include "editor/new_faq_load.h"

#include <gmock/gmock.h>

#include "content/question_list.h"
#include "core/app_state.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using testing::WriteBytes;

class NewFaqLoadTest : public AppTest {
 protected:
  // The order matters: the project must exist before it is put in use, and QfileToList then fills
  // the app's question list from the project in use.
  void Open(const std::string& tqa, const char* list = "") {
    folder = MakeProject("p", tqa, list);
    UseProject(folder);
    QfileToList(*app);
  }
  std::string folder;
};

TEST_F(NewFaqLoadTest, OptionsFromTheProjectFileAndTheirDefaults) {
  Open("");
  NewFaqOptions o = ReadNewFaqOptions(*app);
  EXPECT_FALSE(o.OmitSaveButton);
  EXPECT_FALSE(o.EnableSpellCheck);
  EXPECT_EQ(o.EditorFontSize, 10);
  EXPECT_EQ(o.EditorFont, "Arial");
  EXPECT_FALSE(o.NewFAQHold);
  EXPECT_FALSE(o.FocusAnswer);

  Open(
      "[App]\r\nOmitSaveButton=1\r\nEnableSpellCheck=1\r\nEditorFontSize=14\r\n"
      "EditorFont=Courier New\r\nNewFAQHold=1\r\nNewFAQFocus=answer\r\n");
  o = ReadNewFaqOptions(*app);
  EXPECT_TRUE(o.OmitSaveButton);
  EXPECT_TRUE(o.EnableSpellCheck);
  EXPECT_EQ(o.EditorFontSize, 14);
  EXPECT_EQ(o.EditorFont, "Courier New");
  EXPECT_TRUE(o.NewFAQHold);
  EXPECT_TRUE(o.FocusAnswer);

  // Values that are present but not accepted fall back like missing ones: size 0 becomes 10, and
  // YES does not turn the hold option on as 1 does.
  Open("[App]\r\nEditorFontSize=0\r\nNewFAQHold=YES\r\nNewFAQFocus=QUESTION\r\n");
  o = ReadNewFaqOptions(*app);
  EXPECT_EQ(o.EditorFontSize, 10);
  EXPECT_FALSE(o.NewFAQHold);
  EXPECT_FALSE(o.FocusAnswer);
}

TEST_F(NewFaqLoadTest, StarterTextsGetTheDateAndTimeInAnyLetterCase) {
  Open("");
  EXPECT_EQ(ReadStarterTexts(*app).Answer, std::nullopt);
  EXPECT_EQ(ReadStarterTexts(*app).Question, std::nullopt);

  WriteBytes(folder + "FAQ/ANSWER.TXT", "Written :date: at :TIME:\r\n\r\n");
  WriteBytes(folder + "FAQ/QUESTION.TXT", "Asked :Date:");
  const StarterTexts s = ReadStarterTexts(*app);
  // The date mark yields date and time together, the time mark the time alone. Of the two line
  // breaks ending the file, one is dropped.
  EXPECT_EQ(s.Answer, "Written 12/22/2026 1:19:21 PM at 1:19:21 PM\r\n");
  EXPECT_EQ(s.Question, "Asked 12/22/2026 1:19:21 PM");
}

TEST_F(NewFaqLoadTest, CrossReferencesListEveryEntryWithTabsAsFiveSpaces) {
  Open("", "Q one\r\nFAQ00001\r\n*Held\r\nFAQ00002\r\nHead\tline\r\n@Level 1\r\n");
  // Entries with an answer file are indented by five spaces and a held one keeps its asterisk,
  // while the level 1 heading starts at the margin.
  EXPECT_THAT(CrossReferenceItems(*app), ElementsAre("     Q one", "     *Held", "Head     line"));
}

TEST_F(NewFaqLoadTest, TagListSelectsTheRememberedTagOnlyWhenItStillExists) {
  const std::string tags =
      "[HTMLTags]\r\nCount=2\r\n1=Bold\r\n1Tag1=<b>\r\n1CR=0\r\n1Tag2=</b>\r\n"
      "2=Italic\r\n2Tag1=<i>\r\n2CR=0\r\n2Tag2=</i>\r\n";
  // Index 0 is the "Select a tag" prompt, so with two tags the valid remembered values are 1 and
  // 2. An empty value, 3 and -1 all fall back to the prompt.
  const std::pair<const char*, int> cases[] = {{"", 0}, {"2", 2}, {"3", 0}, {"-1", 0}};
  for (const auto& [last, selected] : cases) {
    Open(tags + "[Editor]\r\nLastHTMLTag=" + last + "\r\n");
    const TagListItems t = ReadTagListItems(*app);
    EXPECT_THAT(t.Items, ElementsAre("Select a tag", "Bold", "Italic"));
    EXPECT_EQ(t.Selected, selected) << last;
  }
}

TEST_F(NewFaqLoadTest, TemplatesAreKnownByFileNameInAnyLetterCase) {
  Open("[Templates]\r\nMain=Main.tpl\r\nAnswer=Answer.tpl\r\nFullFAQ=FullFAQ.tpl\r\n");
  EXPECT_TRUE(IsProjectTemplate(*app, folder + "FAQ/MAIN.TPL"));
  EXPECT_TRUE(IsProjectTemplate(*app, folder + "FAQ/answer.tpl"));
  EXPECT_TRUE(IsProjectTemplate(*app, folder + "FAQ/FullFaq.TPL"));
  EXPECT_FALSE(IsProjectTemplate(*app, folder + "FAQ/METAKEYS.TXT"));
  // The whole file name has to match; beginning with a template's name is not enough.
  EXPECT_FALSE(IsProjectTemplate(*app, folder + "Main.tpl.bak"));
}

}  // namespace
}  // namespace tavrik
