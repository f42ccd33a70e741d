/*
 * Follows a dialog's working copy of the special formats from loading to Done.
 * LoadSpecialFormatCopy reads the rows of [UserCMDS], saving and deleting change the copy in
 * memory and set only the Edited key in the project file, and WriteSpecialFormatCopy stores the
 * rows themselves. The tests therefore check the copy and the file separately. Rows count from 0
 * in the copy and from 1 in the key names, so row 0 is CMD1.
 */
#include "editing/special_text_edits.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "support/file_limits.h"
#include "support/format_rows.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FormatRows;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::ReadBytes;
using testing::ScopedFileSizeLimit;

const std::string kNameAndBefore = "You must fill in at least a Name and Starting tag";
const std::string kListFull =
    "Can't add more than 200 items to this list.\r\n\r\n"
    "Please remove a few unneeded items and try again.";

// A copy of formats named `names`, before texts "<" + name + ">".
std::vector<SpecialFormat> Copy(const std::vector<std::string>& names) {
  std::vector<SpecialFormat> copy;
  for (const std::string& name : names) copy.push_back({name, "<" + name + ">", ""});
  return copy;
}

// Reduces a copy to its names, so one comparison checks both which rows are left and their order.
std::vector<std::string> Names(const std::vector<SpecialFormat>& copy) {
  std::vector<std::string> names;
  for (const SpecialFormat& f : copy) names.push_back(f.Name);
  return names;
}

class SpecialTextEditsTest : public AppTest {
 protected:
  // Each call makes a new project folder: the cases of a table do not
  // share a file.
  void Project(const std::string& projectFile) {
    folder = MakeProject("p" + std::to_string(++projects_), projectFile);
    UseProject(folder);
  }
  // The raw bytes, for checks that a key is gone: Format gives "" for a missing key, which would
  // look the same as an empty one.
  std::string Tqa() const { return ReadBytes(folder + "TAVRIK.TQA"); }
  std::string Format(const std::string& key) { return ProjectString(*app, "UserCMDS", key); }
  std::string folder;

 private:
  int projects_ = 0;
};

// A selected value of -1 means no row is selected; a row of -1 means the copy was not changed.
struct SaveCase {
  const char* what;
  std::vector<std::string> names;
  int selected;
  SpecialFormat boxes;
  SpecialSaveOutcome outcome;
  int row;
  std::vector<std::string> after;
  std::vector<std::string> messages;
};

// Names are matched without regard to case. A new name is added at the end even when a row is
// selected. A known name replaces the selected row, whichever row has the match: saving "note"
// with "H1" selected gives "note", "Note". Only with nothing selected is the matching row itself
// replaced. Boxes that are all empty are passed over silently, while a missing name or before text
// brings a message.
TEST_F(SpecialTextEditsTest, SaveFollowsTheNameTheBoxesAndTheSelection) {
  using enum SpecialSaveOutcome;
  const std::vector<SaveCase> cases = {
      {"all empty", {"H1"}, 0, {"", "", ""}, Nothing, -1, {"H1"}, {}},
      {"no before text",
       {"H1"},
       0,
       {"H2", "", "</h2>"},
       MissingField,
       -1,
       {"H1"},
       {kNameAndBefore}},
      {"no name", {"H1"}, -1, {"", "<h2>", ""}, MissingField, -1, {"H1"}, {kNameAndBefore}},
      {"after text alone", {}, -1, {"", "", "</h2>"}, MissingField, -1, {}, {kNameAndBefore}},
      {"new name", {"H1"}, 0, {"H2", "<h2>", "</h2>"}, Added, 1, {"H1", "H2"}, {}},
      {"no after text", {}, -1, {"Rule", "<hr>", ""}, Added, 0, {"Rule"}, {}},
      {"other case, matching row selected",
       {"H1", "Note"},
       1,
       {"NOTE", "<p>", "</p>"},
       Replaced,
       1,
       {"H1", "NOTE"},
       {}},
      {"matching name replaces the selected row",
       {"H1", "Note"},
       0,
       {"note", "<p>", "</p>"},
       Replaced,
       0,
       {"note", "Note"},
       {}},
      {"matching name, nothing selected",
       {"H1", "Note", "Code"},
       -1,
       {"note", "<p>", "</p>"},
       Replaced,
       1,
       {"H1", "note", "Code"},
       {}},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the messages of the previous case, which would otherwise be counted here.
    host.Clear();
    Project("[UserCMDS]\r\nCount=0\r\n");
    // The rows exist in memory only while the file says Count=0, so the last check of the loop
    // would notice a save that wrote them out.
    std::vector<SpecialFormat> copy = Copy(c.names);
    const SpecialSave saved = SaveSpecialFormat(*app, copy, c.boxes, c.selected);
    EXPECT_EQ(saved.Outcome, c.outcome);
    EXPECT_EQ(saved.Row, c.row);
    EXPECT_THAT(Names(copy), ElementsAreArray(c.after));
    EXPECT_THAT(host.Messages(), ElementsAreArray(c.messages));
    // A row of -1 cast to size_t would become a huge index.
    if (c.row >= 0) {
      EXPECT_EQ(copy[static_cast<std::size_t>(c.row)].Before, c.boxes.Before);
      EXPECT_EQ(copy[static_cast<std::size_t>(c.row)].After, c.boxes.After);
    }
    // Only a row that changed marks the formats as the user's own; the
    // formats in the file stay as they were until Done.
    EXPECT_EQ(Format("Edited"), c.row >= 0 ? "YES" : "");
    EXPECT_EQ(Format("Count"), "0");
  }
}

// The limit applies to adding alone. A refused format leaves the copy, and also the Edited key, as
// they were, even though row 5 is selected.
TEST_F(SpecialTextEditsTest, AFullCopyRefusesANewFormatButStillReplaces) {
  Project(FormatRows(kMaxSpecialFormats));
  std::vector<SpecialFormat> copy = LoadSpecialFormatCopy(*app);
  ASSERT_EQ(copy.size(), 200u);
  EXPECT_EQ(SaveSpecialFormat(*app, copy, {"New", "<n>", ""}, 5).Outcome,
            SpecialSaveOutcome::TableFull);
  EXPECT_EQ(copy.size(), 200u);
  EXPECT_THAT(host.Messages(), ElementsAre(kListFull));
  EXPECT_EQ(Format("Edited"), "");

  host.Clear();
  // "FORMAT 200" matches "Format 200" in another case, which is row 199 counted from 0.
  const SpecialSave replaced = SaveSpecialFormat(*app, copy, {"FORMAT 200", "<n>", ""}, -1);
  EXPECT_EQ(replaced.Outcome, SpecialSaveOutcome::Replaced);
  EXPECT_EQ(replaced.Row, 199);
  EXPECT_THAT(host.Messages(), IsEmpty());
}

// Loading does not cut the list at 200, and writing stores all 203 rows. Otherwise opening the
// dialog and pressing Done would lose the last three.
TEST_F(SpecialTextEditsTest, AFileWithMoreFormatsThanTheDialogAddsLosesNone) {
  Project(FormatRows(203));
  std::vector<SpecialFormat> copy = LoadSpecialFormatCopy(*app);
  ASSERT_EQ(copy.size(), 203u);
  EXPECT_EQ(copy[202].Name, "Format 203");
  EXPECT_EQ(SaveSpecialFormat(*app, copy, {"New", "<n>", ""}, -1).Outcome,
            SpecialSaveOutcome::TableFull);
  host.Clear();
  WriteSpecialFormatCopy(*app, copy);
  EXPECT_EQ(Format("Count"), "203");
  EXPECT_EQ(Format("CMD203After"), "</f203>");
}

// select is the row to select after the deletion, or -1 when there is none.
struct DeleteCase {
  std::vector<std::string> names;
  int row;
  int select;
  std::vector<std::string> after;
};

// The selection stays at the same position, which now holds the next row. After the last row is
// deleted it moves up by one: row 2 of three gives 1. A row beyond the end deletes nothing and
// gives -1.
TEST_F(SpecialTextEditsTest, DeleteMovesTheLaterRowsUpAndKeepsThePosition) {
  const std::vector<DeleteCase> cases = {
      {{"A", "B", "C"}, 0, 0, {"B", "C"}},
      {{"A", "B", "C"}, 1, 1, {"A", "C"}},
      {{"A", "B", "C"}, 2, 1, {"A", "B"}},
      {{"A"}, 0, -1, {}},
      {{"A"}, 1, -1, {"A"}},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.row);
    Project("[UserCMDS]\r\nCount=0\r\n");
    std::vector<SpecialFormat> copy = Copy(c.names);
    EXPECT_EQ(DeleteSpecialFormat(*app, copy, c.row), c.select);
    EXPECT_THAT(Names(copy), ElementsAreArray(c.after));
    // A deletion that removed nothing must not mark the formats as edited.
    EXPECT_EQ(Format("Edited"), c.after.size() < c.names.size() ? "YES" : "");
  }
}

TEST_F(SpecialTextEditsTest, DoneRemovesTheKeysOfRowsNoLongerInUse) {
  // Other sections stand before and after [UserCMDS], to show that rewriting it leaves its
  // neighbours alone.
  Project("[App]\r\nTitle=Ours\r\n" + FormatRows(7) + "Edited=YES\r\n[HTMLTags]\r\nCount=0\r\n");
  std::vector<SpecialFormat> copy = LoadSpecialFormatCopy(*app);
  ASSERT_EQ(copy.size(), 7u);
  // The higher row goes first, so the index of the other one does not shift. Formats 1, 3, 4, 5
  // and 6 remain, which makes "Format 3" the new CMD2 and "<f6>" the new CMD5Before.
  DeleteSpecialFormat(*app, copy, 6);
  DeleteSpecialFormat(*app, copy, 1);
  // An emptied after text removes its key from the file instead of leaving it with no value.
  copy[0].After = "";
  WriteSpecialFormatCopy(*app, copy);

  EXPECT_EQ(Format("Count"), "5");
  EXPECT_EQ(Format("CMD2"), "Format 3");
  EXPECT_EQ(Format("CMD5Before"), "<f6>");
  EXPECT_EQ(Format("Edited"), "YES");
  const std::string tqa = Tqa();
  // "CMD6" and "CMD7" also match the Before and After keys of those rows, so each row must be gone
  // entirely.
  for (const char* gone : {"CMD6", "CMD7", "CMD1After"}) EXPECT_THAT(tqa, Not(HasSubstr(gone)));
  EXPECT_THAT(tqa, HasSubstr("[App]\r\nTitle=Ours\r\n"));
  EXPECT_THAT(tqa, HasSubstr("[HTMLTags]\r\nCount=0\r\n"));
  EXPECT_THAT(host.Messages(), IsEmpty());
}

TEST_F(SpecialTextEditsTest, LineBreaksInTheTextsSurviveTheRoundTrip) {
  Project("[UserCMDS]\r\nCount=0\r\n");
  // Line breaks stand both inside and at the end of these texts, so a loader that trimmed values
  // would be noticed.
  const SpecialFormat framed{"Framed", "<div class=\"box\">\r\n<h2>", "</h2>\r\n</div>\r\n"};
  std::vector<SpecialFormat> copy;
  SaveSpecialFormat(*app, copy, framed, -1);
  WriteSpecialFormatCopy(*app, copy);
  // One line a key in the file.
  EXPECT_THAT(Tqa(), HasSubstr("CMD1Before=<div class=\"box\">%!CR!%%!LF!%<h2>\r\n"));

  const std::vector<SpecialFormat> loaded = LoadSpecialFormatCopy(*app);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].Name, framed.Name);
  EXPECT_EQ(loaded[0].Before, framed.Before);
  EXPECT_EQ(loaded[0].After, framed.After);
}

// A failed write must not cost the user the old formats: the exception reaches the caller and the
// file keeps its bytes.
TEST_F(SpecialTextEditsTest, DoneOnAFullDiskLeavesTheFileAsItWas) {
  Project(FormatRows(3));
  const std::string before = Tqa();
  std::vector<SpecialFormat> copy = LoadSpecialFormatCopy(*app);
  // The 200 added characters make the new file longer than the old one, which the limit below then
  // refuses.
  copy.push_back({"A rather long name", std::string(200, 'x'), ""});
  {
    // The limit equals the present size of the file and lasts for this block only.
    ScopedFileSizeLimit limit(before.size());
    EXPECT_THROW(WriteSpecialFormatCopy(*app, copy), AppError);
  }
  EXPECT_EQ(Tqa(), before);
  EXPECT_EQ(LoadSpecialFormatCopy(*app).size(), 3u);
}

}  // namespace
}  // namespace tavrik
