/*
 * Covers reading a rules file of "search=replacement" lines and finding that file through the
 * settings. The rules run in file order, each over the result of the one before.
 */
#include "generator/search_replace_file.h"

#include <gmock/gmock.h>

#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;

TEST(SearchReplaceFileTest, AppliesTheRulesInFileOrder) {
  testing::TempDir dir;
  const std::string rules = dir.Write("rules.txt",
                                      "; a comment=with an equals sign\r\n"
                                      "colour=color\r\n"
                                      "\r\n"
                                      "no rule here\r\n"
                                      "q=b=c\r\n"
                                      "=never\r\n"
                                      "color=hue\n"
                                      " x = y \r");
  // "Colour" becomes "color" by the second line and "hue" by a later one. "q=b=c" is split at its
  // first "=", so "Q" becomes "b=c". The lines end in CRLF, LF or CR, and none of these gets into
  // the result.
  EXPECT_EQ(ApplySearchReplaceFile("Colour and COLOUR, Q x z", rules), "hue and hue, b=c y z");
}

TEST(SearchReplaceFileTest, ReplacedTextIsNotLookedAtAgain) {
  testing::TempDir dir;
  const std::string rules = dir.Write("rules.txt", "a=aa\r\n");
  // Looking again at the new text would find "a" in "aa" without end.
  EXPECT_EQ(ApplySearchReplaceFile("a A", rules), "aa aa");
}

class SearchReplaceFilePathTest : public AppTest {};

TEST_F(SearchReplaceFilePathTest, TheFileIsNamedByTheApplicationSettings) {
  EXPECT_EQ(SearchReplaceFilePath(*app), std::nullopt);
  WriteAppSetting(*app, "SearchAndReplace", "SearchAndReplaceFile", "rules.txt");
  // A name in the settings is not enough: the path is given once the file exists.
  EXPECT_EQ(SearchReplaceFilePath(*app), std::nullopt);
  root.Write("program/rules.txt", "a=b\r\n");
  EXPECT_EQ(SearchReplaceFilePath(*app), programDir() + "rules.txt");
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace tavrik
