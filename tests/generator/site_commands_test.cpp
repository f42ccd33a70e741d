/*
 * Drives the Create and View commands as a click with modifier keys would, and checks what they
 * ask of the host: questions, messages, opened documents and started programs. Answers are queued
 * before the command that will ask for them, and host.Clear() drops the recorded calls so that
 * later checks see the next command alone. The selected entry is app->ListIndex, and the OldHTML
 * setting tells whether the pages are out of date.
 */
#include "generator/site_commands.h"

#include <gmock/gmock.h>

#include "site_fixture.h"

namespace tavrik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The order is Shift, Ctrl, Alt; the calls below rely on it.
KeyModifiers Keys(bool shift, bool ctrl, bool alt) { return KeyModifiers{shift, ctrl, alt}; }

class SiteCommandsTest : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // ListIndex counts from 0: the heading is 0, the ready question 1 and the question held by its
    // "*" is 2.
    SetEntries({{"Part", "@Level 1 Heading"}, {"One", "FAQ00001"}, {"*Held", "FAQ00002"}});
    WriteFaq("FAQ00001.TXT", "1\r\n");
    WriteFaq("FAQ00002.TXT", "2\r\n");
  }
};

TEST_F(SiteCommandsTest, CreateAsksFirstUnlessTheProjectSaysNotTo) {
  host.QueueAnswer(Answer::Cancel, "Create HTML?");
  // Cancel ends the command before any page is written.
  EXPECT_FALSE(CreateCommand(*app, {}));
  EXPECT_THAT(host.Questions(), ElementsAre("Create HTML from your entire FAQ?"));
  EXPECT_FALSE(HasPage("index.html"));

  host.QueueAnswer(Answer::OK, "Create HTML?");
  host.QueueAnswer(Answer::Yes, "Done generating HTML");
  EXPECT_TRUE(CreateCommand(*app, {}));
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument), ElementsAre(app->Context.IndexPath));

  // The value need not be a plain "0" or "no": with this text the first question is left out, and
  // the one after the run is still asked.
  Set("Confirm", "Create", "no thanks");
  host.Clear();
  host.QueueAnswer(Answer::No, "Done generating HTML");
  EXPECT_TRUE(CreateCommand(*app, {}));
  EXPECT_THAT(host.Questions(), ElementsAre("Done. Do you want to view your work now?"));
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument), IsEmpty());
  EXPECT_EQ(Setting("App", "OldHTML"), "0");
}

TEST_F(SiteCommandsTest, ShiftCreatesTheSelectedPageButRefusesAHeldQuestion) {
  app->ListIndex = 2;
  EXPECT_FALSE(CreateCommand(*app, Keys(true, false, false)));
  EXPECT_THAT(host.Messages(),
              ElementsAre("This question is on Hold.  Please remove the Hold, then try again."));

  host.Clear();
  app->ListIndex = 1;
  host.QueueAnswer(Answer::Yes, "Done generating HTML");
  EXPECT_TRUE(CreateCommand(*app, Keys(true, false, false)));
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument), ElementsAre(project + "HTML/FAQ00001.htm"));
  // One new page doesn't make the site current, so the setting is "1" here, where the whole-site
  // run above ends with "0".
  EXPECT_EQ(Setting("App", "OldHTML"), "1");
}

TEST_F(SiteCommandsTest, CtrlStartsTheAlternateProcessorInstead) {
  // No program is set yet, so the command reports failure and doesn't fall back to making pages.
  EXPECT_FALSE(CreateCommand(*app, Keys(false, true, false)));
  Set("AltHTMLProcessor", "FullPathToExe", "/opt/tool --site \"my faq\"");
  EXPECT_TRUE(CreateCommand(*app, Keys(false, true, false)));
  // The command line reaches the host as one string, with its quotes intact.
  EXPECT_THAT(host.Texts(HostCall::Kind::StartProgram), ElementsAre("/opt/tool --site \"my faq\""));
  EXPECT_FALSE(HasPage("index.html"));
}

TEST_F(SiteCommandsTest, AllThreeKeysGetTheirMessageAndOtherCombinationsNothing) {
  EXPECT_FALSE(CreateCommand(*app, Keys(true, true, true)));
  EXPECT_THAT(host.Messages(), ElementsAre("STOP MASHING ON KEYS WHILE YOU CLICK STUFF!!!"));
  host.Clear();
  EXPECT_FALSE(CreateCommand(*app, Keys(false, false, true)));
  EXPECT_FALSE(CreateCommand(*app, Keys(true, true, false)));
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(SiteCommandsTest, ViewShowsTheMainPageAndShiftTheSelectedAnswer) {
  // With "0" the pages count as current, so no warning about outdated HTML gets in the way of
  // these calls.
  Set("App", "OldHTML", "0");
  root.Write("faq/HTML/index.html", "x");
  root.Write("faq/HTML/FAQ00001.htm", "x");
  ViewCommand(*app, {});
  app->ListIndex = 1;
  ViewCommand(*app, Keys(true, false, false));
  app->ListIndex = 0;  // a heading: the main page
  ViewCommand(*app, Keys(true, false, false));
  ViewCommand(*app, Keys(false, true, false));
  // Four commands open three documents: the one with Ctrl opens nothing.
  EXPECT_THAT(
      host.Texts(HostCall::Kind::OpenDocument),
      ElementsAre(app->Context.IndexPath, project + "HTML/FAQ00001.htm", app->Context.IndexPath));

  // The held question's page was never written (generation deletes it).
  host.Clear();
  app->ListIndex = 2;
  ViewCommand(*app, Keys(true, false, false));
  EXPECT_THAT(host.Messages(), ElementsAre("Can't locate file: " + project + "HTML/FAQ00002.htm"));
  // With nothing selected the command does nothing, so the count of calls stays at the one message
  // above.
  app->ListIndex = -1;
  ViewCommand(*app, Keys(true, false, false));
  EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(SiteCommandsTest, ShiftViewWarnsOnlyForTheMainPage) {
  Set("App", "OldHTML", "1");
  root.Write("faq/HTML/FAQ00001.htm", "x");
  app->ListIndex = 1;
  ViewCommand(*app, Keys(true, false, false));
  // The site is marked outdated, but a single answer page opens without a question.
  EXPECT_THAT(host.Questions(), IsEmpty());
  app->ListIndex = 0;
  host.QueueAnswer(Answer::Cancel, "Outdated HTML!");
  ViewCommand(*app, Keys(true, false, false));
  // Cancel at the warning keeps the main page closed, which leaves the answer page opened earlier
  // as the one document.
  EXPECT_THAT(host.Texts(HostCall::Kind::OpenDocument), ElementsAre(project + "HTML/FAQ00001.htm"));
}

}  // namespace
}  // namespace tavrik
