/*
 * Checks a content hash and the record of sent files that a project keeps in its upload state
 * file. The tests write pages below faq/HTML with a chosen age, pass them to RecordSent, then
 * rewrite or delete them and ask IsChanged or Missing. The state file carries the record from one
 * ChangeMarks object to the next, so a second object on the same folder shows what was really
 * saved.
 */
#include "publish/change_marks.h"

#include <random>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/content_hash.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::SetModifiedAgo;
using ::tavrik::testing::TempDir;
using ::tavrik::testing::WriteBytes;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;

// The two constants are XXH64 values for seed 0. Lengths up to 294 with pieces of 1 to 40 bytes
// cut across the algorithm's 32-byte blocks in many ways, and the fixed seed repeats the same cuts
// in each run.
TEST(ContentHashTest, IsXxh64AndTheSameHoweverTheBytesArePieced) {
  EXPECT_EQ(HashBytes(""), 0xEF46DB3751D8E999ULL);
  EXPECT_EQ(HashBytes("abc"), 0x44BC2CF5AD770999ULL);
  std::mt19937 random(3);
  std::uniform_int_distribution<int> byte(0, 255);
  for (std::size_t length = 0; length < 300; length += 7) {
    std::string bytes(length, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    ContentHash pieced;
    for (std::size_t at = 0; at < length;) {
      const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, 40)(random);
      // substr clips the last piece at the end of the text, so `at` may step past `length`, which
      // ends the loop.
      pieced.Update(std::string_view(bytes).substr(at, piece));
      at += piece;
    }
    ASSERT_EQ(pieced.Final(), HashBytes(bytes)) << length;
    if (length > 0) {
      std::string other = bytes;
      other[length / 2] ^= 1;
      EXPECT_NE(HashBytes(other), HashBytes(bytes));
    }
  }
  TempDir dir;
  const std::string big(200000, 'x');
  EXPECT_EQ(HashFile(dir.Write("big.gif", big)), HashBytes(big));
}

class ChangeMarksTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Must stay below `dir`, which its initializer uses: members are initialized in the order they
  // are declared.
  std::string project = dir.MakeFolder("faq");
  // The age is set explicitly, so a page rewritten with another `secondsAgo` gets a different time
  // without any waiting.
  std::string Page(const char* name, std::string_view bytes, int secondsAgo = 100) {
    const std::string path = dir.Write(std::string("faq/HTML/") + name, bytes);
    SetModifiedAgo(path, secondsAgo);
    return path;
  }
  std::string State() const { return ReadBytes(project + kUploadStateName); }
};

TEST_F(ChangeMarksTest, AFileIsChangedUntilSentAndTheRecordOutlivesTheProgram) {
  const std::string page = Page("a.htm", "<p>a</p>");
  {
    ChangeMarks marks(project);
    EXPECT_TRUE(marks.IsChanged(page));
    marks.RecordSent(page, "/faq/a.htm");
    EXPECT_FALSE(marks.IsChanged(page));
  }
  // A file inside the project is recorded relative to its folder.
  EXPECT_THAT(State(), HasSubstr("\tHTML/a.htm\t/faq/a.htm\r\n"));
  EXPECT_TRUE(State().starts_with("Tavrik upload state 1\r\n"));
  ChangeMarks again(project);
  EXPECT_FALSE(again.IsChanged(page));
}

TEST_F(ChangeMarksTest, ATimeAloneDoesNotMakeAFileChangedItsBytesDo) {
  const std::string same = Page("same.htm", "<p>same</p>");
  const std::string edited = Page("edited.htm", "<p>one</p>");
  const std::string longer = Page("longer.htm", "<p>one</p>");
  ChangeMarks marks(project);
  for (const std::string& page : {same, edited, longer}) marks.RecordSent(page, "/x");
  const std::string recorded = State();
  // A Create rewrites every page; only two have new bytes.
  Page("same.htm", "<p>same</p>", 10);
  // "one" and "two" give 10 bytes each, so size cannot tell the versions apart and the content
  // must; "three" makes the other page 12 bytes.
  Page("edited.htm", "<p>two</p>", 10);
  Page("longer.htm", "<p>three</p>", 10);
  EXPECT_FALSE(marks.IsChanged(same));
  EXPECT_TRUE(marks.IsChanged(edited));
  EXPECT_TRUE(marks.IsChanged(longer));
  // The unchanged page's record takes its new time, kept once saved.
  EXPECT_EQ(State(), recorded);
  marks.Save();
  EXPECT_NE(State(), recorded);
  ChangeMarks reread(project);
  EXPECT_FALSE(reread.IsChanged(same));
  EXPECT_TRUE(reread.IsChanged(edited));
}

TEST_F(ChangeMarksTest, MissingFilesAreTheRecordedOnesThatAreGone) {
  const std::string kept = Page("kept.htm", "k");
  const std::string gone = Page("gone.htm", "g");
  const std::string outside = dir.Write("elsewhere/pic.gif", "p");
  ChangeMarks marks(project);
  marks.RecordSent(kept, "/faq/kept.htm");
  marks.RecordSent(gone, "/faq/gone.htm");
  marks.RecordSent(outside, "/faq/pic.gif");
  // A file outside the project is recorded with its full path.
  EXPECT_THAT(State(), HasSubstr("\t" + outside + "\t/faq/pic.gif\r\n"));
  std::remove(gone.c_str());
  std::remove(outside.c_str());
  ChangeMarks reread(project);
  // Not the order of recording: `gone` was recorded before `outside` but comes second.
  EXPECT_THAT(reread.Missing(),
              ElementsAre(Field(&SentFile::localPath, outside), Field(&SentFile::localPath, gone)));
  EXPECT_EQ(reread.Missing()[1].remotePath, "/faq/gone.htm");
  reread.Forget(gone);
  // Forget reaches the state file without a Save, as a new object reads one missing file instead
  // of two.
  EXPECT_EQ(ChangeMarks(project).Missing().size(), 1u);
}

TEST_F(ChangeMarksTest, OddNamesRoundTripAndUnreadableLinesOnlyLoseTheirFile) {
  // A tab separates the fields of a line, so one inside a name has to be escaped, and so has the
  // backslash that escapes it.
  const std::string odd = Page("tab\there\\back.htm", "o");
  const std::string plain = Page("plain.htm", "p");
  {
    ChangeMarks marks(project);
    marks.RecordSent(odd, "/faq/tab\there\\back.htm");
    marks.RecordSent(plain, "/faq/plain.htm");
  }
  EXPECT_THAT(State(), HasSubstr("HTML/tab\\there\\\\back.htm"));
  EXPECT_FALSE(ChangeMarks(project).IsChanged(odd));
  std::string state = State();
  const std::size_t plainLine = state.find("HTML/plain.htm");
  // Goes back from the path to the line break before it; the 2 skips "\r\n" and lands on the first
  // character of that line.
  state.insert(state.rfind("\r\n", plainLine) + 2, "x");  // its size no longer a number
  WriteBytes(project + kUploadStateName, state + "garbage line\r\n");
  ChangeMarks damaged(project);
  EXPECT_FALSE(damaged.IsChanged(odd));
  EXPECT_TRUE(damaged.IsChanged(plain));
}

}  // namespace
}  // namespace tavrik
