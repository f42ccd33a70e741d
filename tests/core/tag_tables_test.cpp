/*
 * Exercises the two tables kept in a project's TAVRIK.TQA: HTML tags under [HTMLTags] and special
 * text formats under [UserCMDS]. Each test writes a project file, in some cases with a question
 * list, makes that project current and then loads, writes, validates or looks up entries. Results
 * are judged by the rows in memory, the bytes of the file and the message boxes. Project() has to
 * come first, because it sets the folder that Tqa() and the expected messages build on.
 */
#include "core/tag_tables.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "core/settings.h"
#include "support/file_limits.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadBytes;

class TagTablesTest : public AppTest {
 protected:
  void Project(const std::string& projectFile, const char* list = "") {
    folder = MakeProject("p", projectFile, list);
    UseProject(folder);
  }
  std::string Tqa() { return ReadBytes(folder + "TAVRIK.TQA"); }
  std::string folder;
};

// Builds a table of numbered rows in which two differ on purpose: row 2 alone has CR=1, and row 3
// has an empty Tag2. Tests that need those cases must ask for at least three rows.
std::string TagRows(int count) {
  std::string s = "[HTMLTags]\r\nCount=" + std::to_string(count) + "\r\n";
  for (int n = 1; n <= count; ++n) {
    std::string k = std::to_string(n);
    s += k + "=Tag " + k + "\r\n" + k + "Tag1=<t" + k + ">\r\n" + k + "CR=" + (n == 2 ? "1" : "0") +
         "\r\n" + k + "Tag2=" + (n == 3 ? "" : "</t" + k + ">") + "\r\n" + k + "Strip=1\r\n" + k +
         "StripContent=0\r\n";
  }
  return s;
}

TEST_F(TagTablesTest, LoadsEveryFieldOfEveryRow) {
  Project(TagRows(3));
  LoadHTMLTags(*app);
  ASSERT_EQ(app->HtmlTags.Count, 3);
  // Rows counts from 0 while the keys in the file count from 1, so Rows[1] holds the keys starting
  // with 2.
  const HtmlTag& t2 = app->HtmlTags.Rows[1];
  EXPECT_EQ(t2.Name, "Tag 2");
  EXPECT_EQ(t2.BeginTag, "<t2>");
  // The flag is turned into the text to insert: CR=1 loads as a line break and CR=0 as an empty
  // string.
  EXPECT_EQ(t2.LineBreak, "\r\n");
  EXPECT_EQ(t2.EndTag, "</t2>");
  EXPECT_EQ(t2.Strip, "1");
  EXPECT_EQ(t2.StripContent, "0");
  EXPECT_EQ(app->HtmlTags.Rows[0].LineBreak, "");
  EXPECT_EQ(app->HtmlTags.Rows[2].EndTag, "");
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(TagTablesTest, WritingRenumbersRowsAndRemovesTheKeysOfDeletedOnes) {
  Project(TagRows(14));
  LoadHTMLTags(*app);
  auto& rows = app->HtmlTags.Rows;
  rows.erase(rows.begin() + 2);
  // Erasing Tag 3 leaves 13 rows and this blank one makes 14 again, while Count is set to 13. The
  // writer must therefore go by Count and not by the size of Rows, or a row 14 would appear.
  rows.emplace_back();
  app->HtmlTags.Count = 13;
  WriteHTMLTags(*app);

  std::string tqa = Tqa();
  EXPECT_THAT(tqa, HasSubstr("Count=13\r\n"));
  EXPECT_THAT(tqa, HasSubstr("3=Tag 4\r\n3Tag1=<t4>\r\n3CR=0\r\n3Tag2=</t4>\r\n"));
  EXPECT_THAT(tqa, HasSubstr("13=Tag 14\r\n"));
  // Matches any key that begins a line with 14, such as 14= or 14Tag1=, so leftovers of the old
  // last row would be caught.
  EXPECT_THAT(tqa, Not(HasSubstr("\n14")));
  // The line-break tag keeps its flag and the tag without end text gets no Tag2 key.
  EXPECT_THAT(tqa, HasSubstr("2CR=1\r\n"));
  LoadHTMLTags(*app);
  EXPECT_EQ(app->HtmlTags.Count, 13);
  EXPECT_EQ(app->HtmlTags.Rows[12].Name, "Tag 14");
}

TEST_F(TagTablesTest, ARowWithoutUsableLineBreakFlagIsReportedButNothingIsLost) {
  std::string tqa = TagRows(3);
  tqa.replace(tqa.find("2CR=1"), 5, "2CR=x");
  Project(tqa);
  LoadHTMLTags(*app);
  EXPECT_THAT(host.Messages(),
              ElementsAre("Error: 13 in: LoadHTMLTags\r\nType mismatch\r\n" + folder +
                          "TAVRIK.TQA: [HTMLTags] 2CR=x is not a number"));
  ASSERT_EQ(app->HtmlTags.Count, 3);
  // The unreadable flag counts as no line break, and loading goes on with row 3.
  EXPECT_EQ(app->HtmlTags.Rows[1].LineBreak, "");
  EXPECT_EQ(app->HtmlTags.Rows[2].Name, "Tag 3");
}

TEST_F(TagTablesTest, MoreThanTwoHundredTagsKeepsTheFirstTwoHundred) {
  Project(TagRows(201));
  LoadHTMLTags(*app);
  EXPECT_EQ(app->HtmlTags.Count, 200);
  EXPECT_EQ(app->HtmlTags.Rows[199].Name, "Tag 200");
  EXPECT_THAT(host.Messages(),
              ElementsAre("Error: 9 in: LoadHTMLTags\r\nSubscript out of range\r\n" + folder +
                          "TAVRIK.TQA: [HTMLTags] Count=201: only the first 200 tags are loaded"));
}

// A count far past the rows there are names the count, not the rows it
// promises: those are just empty.
TEST_F(TagTablesTest, ACountPastTheTableIsReportedAsTheCount) {
  std::string tqa = TagRows(3);
  // Only the seven characters of Count=3 are replaced, so the three real rows stay. The loader
  // still makes 200 rows, and Rows[3], the first without keys, has an empty name.
  tqa.replace(tqa.find("Count=3"), 7, "Count=32767");
  Project(tqa);
  LoadHTMLTags(*app);
  EXPECT_EQ(app->HtmlTags.Count, 200);
  EXPECT_EQ(app->HtmlTags.Rows[2].Name, "Tag 3");
  EXPECT_EQ(app->HtmlTags.Rows[3].Name, "");
  EXPECT_THAT(
      host.Messages(),
      ElementsAre("Error: 9 in: LoadHTMLTags\r\nSubscript out of range\r\n" + folder +
                  "TAVRIK.TQA: [HTMLTags] Count=32767: only the first 200 tags are loaded"));
}

constexpr const char* kFormats =
    "[UserCMDS]\r\nCount=1\r\nCMD1=Level 1 Heading\r\nCMD1Before=<h1>\r\nCMD1After=</h1>\r\n";

TEST_F(TagTablesTest, ValidationAddsAnUnknownFormatOnceWithoutTexts) {
  Project(kFormats,
          "Shipping\r\n@Level 4 Heading\r\nQ\r\nFAQ00001\r\nMore\r\n@Level 4 Heading\r\n");
  ValidateSpecialFormats(*app);
  EXPECT_EQ(host.Messages(),
            std::vector<std::string>{
                "Undefined special text type: Level 4 Heading\r\nin " + folder +
                "FAQ/Tavrik.TXT\r\n\r\nTavrik has added a new unformatted Level 4 Heading special "
                "text style.\r\nPlease choose Special Text formats from the FAQ menu and enter "
                "formatting."});
  // The section and key are spelled here in another letter case than in the file, so this also
  // relies on a lookup that ignores case.
  EXPECT_EQ(ProjectInteger(*app, "UserCmds", "count"), 2);
  EXPECT_EQ(ProjectString(*app, "UserCMDs", "CMD2"), "Level 4 Heading");
  // A new format gets its name only; the Before and After keys are absent, not present with empty
  // values.
  EXPECT_THAT(Tqa(), Not(HasSubstr("CMD2Before")));
  EXPECT_THAT(Tqa(), Not(HasSubstr("CMD2After")));
}

TEST_F(TagTablesTest, ManyMissingFormatsAreAddedInOneWrite) {
  std::string list;
  std::string expected =
      "[UserCMDS]\r\nCount=41\r\nCMD1=Level 1 Heading\r\nCMD1Before=<h1>\r\nCMD1After=</h1>\r\n";
  for (int n = 1; n <= 40; ++n) {
    const std::string name = "Style " + std::to_string(n);
    list += "Q\r\n@" + name + "\r\n" + "R\r\n@" + name + "\r\n";
    // CMD1 is taken, so Style 1 becomes CMD2 and Style 40 becomes CMD41, which gives Count=41.
    // Each style is listed twice but must be added once.
    expected += "CMD" + std::to_string(n + 1) + "=" + name + "\r\n";
  }
  Project(kFormats, list.c_str());
  std::vector<std::string> written;
  {
    WriteFaults faults;
    // Collects the target of each file write while the faults are in force. A write per added
    // format would leave 40 entries instead of one.
    faults.beforeNaming = [&](const std::string& target) { written.push_back(target); };
    testing::ScopedWriteFaults counting(faults);
    ValidateSpecialFormats(*app);
  }
  EXPECT_EQ(written, std::vector<std::string>{folder + "TAVRIK.TQA"});
  EXPECT_EQ(host.Messages().size(), 40u);
  EXPECT_EQ(Tqa(), expected);
}

// A project file that cannot be read is one report, and no format is said
// to be added that could not be.
TEST_F(TagTablesTest, AnUnreadableProjectFileIsReportedOnceAndNothingIsSaidAdded) {
  Project(kFormats, "a\r\n@Level 2 Heading\r\nb\r\n@Level 3 Heading\r\n");
  std::filesystem::remove(folder + "TAVRIK.TQA");
  // A folder in the file's place makes reading fail even for a privileged user, which removing
  // permissions would not. The file has to be removed first, since its name must be free.
  std::filesystem::create_directory(folder + "TAVRIK.TQA");
  ValidateSpecialFormats(*app);
  EXPECT_THAT(host.Messages(), ElementsAre("Error: 75. Path/File access error\r\n" + folder +
                                           "TAVRIK.TQA: Is a directory"));
}

TEST_F(TagTablesTest, FixedCommandsAndPartsOfKnownNamesAreKnown) {
  // LEVEL passes as a part of "Level 1 Heading" without regard to case. MAKEFULLFAQ, insert and
  // MakeToc are not in the table and pass as fixed commands, which leaves New as the one unknown
  // name.
  Project(kFormats,
          "a\r\n@MAKEFULLFAQ\r\nb\r\n@insert\r\nc\r\n@MakeToc\r\nd\r\n@LEVEL\r\ne\r\n@New\r\nf\r\n"
          "@MAKEFULLFAQ\r\n");
  ValidateSpecialFormats(*app);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_THAT(host.Messages()[0], HasSubstr("Undefined special text type: New\r\n"));
}

// The incomplete last entry is the list reader's to report (QfileToList
// follows), so a damaged list is reported once.
TEST_F(TagTablesTest, AListEndingInsideAnEntryIsCheckedUpToItsCompleteEntries) {
  // The second entry has its question b but no line after it, so one complete entry is left to
  // check.
  Project(kFormats, "a\r\n@Odd One\r\nb\r\n");
  ValidateSpecialFormats(*app);
  auto boxes = host.Messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], HasSubstr("Undefined special text type: Odd One"));
}

TEST_F(TagTablesTest, FindSpecialFormatTakesTheLastMatch) {
  Project("[UserCMDS]\r\nCount=2\r\nCMD1=Sub\r\nCMD1Before=<b>\r\nCMD2=sub\r\nCMD2Before=<i>\r\n");
  // With false, letter case counts and just CMD1 matches. With true, both names match and the
  // later CMD2 wins; a name without a match gives an empty Before.
  EXPECT_EQ(FindSpecialFormat(*app, "Sub", false).Before, "<b>");
  EXPECT_EQ(FindSpecialFormat(*app, "SUB", true).Before, "<i>");
  EXPECT_EQ(FindSpecialFormat(*app, "None", true).Before, "");
}

}  // namespace
}  // namespace tavrik
