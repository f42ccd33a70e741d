/*
 * Runs the search-and-replace command over a small project on disk and reads the answer files
 * back. The rules file has to be both named in the application settings and present in the program
 * folder before the command is run.
 */
#include "generator/search_replace_all.h"

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using testing::ReadBytes;

class SearchAndReplaceAllTest : public AppTest {
 protected:
  void SetUp() override {
    folder = MakeProject("p", "", "Q\r\nFAQ00001\r\n");
    UseProject(folder);
    root.Write("p/FAQ/FAQ00001.TXT", "Colour me\r\n");
    // The project's list names FAQ00001 alone, so this file lies in the same folder without
    // belonging to an entry.
    root.Write("p/FAQ/Other.TXT", "colour stays\r\n");
  }
  std::string folder;
};

TEST_F(SearchAndReplaceAllTest, RewritesEveryAnswerFileAndGivesTheWindowsBack) {
  WriteAppSetting(*app, "SearchAndReplace", "SearchAndReplaceFile", "rules.txt");
  root.Write("program/rules.txt", "colour=color\r\n");
  // The find window starts out visible, so the checks below can tell that it is shown and enabled
  // again afterwards.
  app->headlessView.findVisible = true;
  SearchAndReplaceAll(*app);
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "color me\r\n");
  EXPECT_EQ(ReadBytes(folder + "FAQ/Other.TXT"), "colour stays\r\n");
  EXPECT_TRUE(app->headlessView.mainEnabled);
  EXPECT_TRUE(app->headlessView.findVisible);
  EXPECT_TRUE(app->headlessView.findEnabled);
  EXPECT_FALSE(host.busy);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(SearchAndReplaceAllTest, WithoutARulesFileNothingHappens) {
  SearchAndReplaceAll(*app);
  EXPECT_EQ(ReadBytes(folder + "FAQ/FAQ00001.TXT"), "Colour me\r\n");
  // No call at all reached the host, so the user isn't told anything either.
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace tavrik
