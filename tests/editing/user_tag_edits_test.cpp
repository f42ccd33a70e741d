/*
 * Checks what saving and deleting do to the user's HTML tag table in app->HtmlTags, and which
 * messages the host shows on the way. A case fills the table afresh, makes one call to SaveUserTag
 * or DeleteUserTag, then compares the returned outcome or row with the names left in the table.
 * The app and its host outlive a single case, so messages are cleared before another save is
 * judged by them.
 */
#include "editing/user_tag_edits.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/app_state.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using testing::AppTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Shown for a missing name and for a missing begin tag alike; a missing end tag is accepted.
const std::string kNameAndBegin = "You must fill in at least a Name and Starting tag";
const std::string kTableFull =
    "Can't add more than 200 items to this list.\r\n\r\n"
    "Please remove a few unneeded items and try again.";

class UserTagEditsTest : public AppTest {
 protected:
  // A table of tags named `names`, begin tags "<" + name + ">".
  void Table(const std::vector<std::string>& names) {
    // Starting from a fresh table keeps rows of an earlier, longer case from lingering behind the
    // new Count.
    app->HtmlTags = HtmlTagTable{};
    app->HtmlTags.Count = static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The last two flags are the opposite of those the save cases pass, so a replaced row that
      // kept its old Strip or StripContent would be noticed.
      app->HtmlTags.Rows[i] =
          TagFromControls(names[i], "<" + names[i] + ">", false, "", true, false);
    }
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Reads up to Count and no further, so a save that filled a row without raising Count would
    // show as a missing name.
    for (int i = 0; i < app->HtmlTags.Count; ++i) {
      names.push_back(app->HtmlTags.Rows[static_cast<std::size_t>(i)].Name);
    }
    return names;
  }
};

struct SaveCase {
  const char* what;
  std::vector<std::string> names;
  // -1 stands for no selection.
  int selected;
  std::string name, begin, end;
  TagSaveOutcome outcome;
  // The row written, or -1 when the table was left as it was.
  int row;
  std::vector<std::string> after;
  std::vector<std::string> messages;
};

TEST_F(UserTagEditsTest, SaveFollowsTheNameTheBoxesAndTheSelection) {
  // Names match whatever their case. A match decides that a row is replaced, and the selection
  // decides which: "italic" with row 0 selected overwrites Bold, though the match is row 1; with
  // nothing selected it overwrites row 1 itself. The untouched design texts save nothing and show
  // no message, but emptying just the end tag makes them an ordinary new tag.
  const std::vector<SaveCase> cases = {
      {"design texts",
       {"Bold"},
       -1,
       "Text1",
       "<>",
       "</>",
       TagSaveOutcome::Unchanged,
       -1,
       {"Bold"},
       {}},
      {"design texts, one changed",
       {},
       -1,
       "Text1",
       "<>",
       "",
       TagSaveOutcome::Added,
       0,
       {"Text1"},
       {}},
      {"no begin tag",
       {"Bold"},
       0,
       "Big",
       "",
       "</b>",
       TagSaveOutcome::MissingField,
       -1,
       {"Bold"},
       {kNameAndBegin}},
      {"no name",
       {"Bold"},
       0,
       "",
       "<b>",
       "",
       TagSaveOutcome::MissingField,
       -1,
       {"Bold"},
       {kNameAndBegin}},
      {"new name", {"Bold"}, 0, "Big", "<big>", "", TagSaveOutcome::Added, 1, {"Bold", "Big"}, {}},
      {"other case, matching row selected",
       {"Bold", "Italic"},
       1,
       "ITALIC",
       "<em>",
       "",
       TagSaveOutcome::Replaced,
       1,
       {"Bold", "ITALIC"},
       {}},
      {"matching name replaces the selected row",
       {"Bold", "Italic"},
       0,
       "italic",
       "<em>",
       "",
       TagSaveOutcome::Replaced,
       0,
       {"italic", "Italic"},
       {}},
      {"matching name, nothing selected",
       {"Bold", "Italic", "Code"},
       -1,
       "italic",
       "<em>",
       "",
       TagSaveOutcome::Replaced,
       1,
       {"Bold", "italic", "Code"},
       {}},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages pile up in the host, so those of the case before would be counted here.
    host.Clear();
    Table(c.names);
    const TagSave saved =
        SaveUserTag(*app, TagFromControls(c.name, c.begin, true, c.end, false, true), c.selected);
    EXPECT_EQ(saved.Outcome, c.outcome);
    EXPECT_EQ(saved.Row, c.row);
    EXPECT_THAT(Names(), ElementsAreArray(c.after));
    EXPECT_THAT(host.Messages(), ElementsAreArray(c.messages));
    // Outcomes that save nothing return -1, which must not be used as an index.
    if (c.row >= 0) {
      const HtmlTag& row = app->HtmlTags.Rows[static_cast<std::size_t>(c.row)];
      EXPECT_EQ(row.BeginTag, c.begin);
      // The line break flag is stored as the break itself, the two strip flags as the texts "0"
      // and "1".
      EXPECT_EQ(row.LineBreak, "\r\n");
      EXPECT_EQ(row.EndTag, c.end);
      EXPECT_EQ(row.Strip, "0");
      EXPECT_EQ(row.StripContent, "1");
    }
  }
}

TEST_F(UserTagEditsTest, AFullTableRefusesANewTagButStillReplaces) {
  std::vector<std::string> names;
  // Fills the table to its limit, "Tag 1" in row 0 up to the last row.
  for (int i = 1; i <= kMaxHtmlTags; ++i) names.push_back("Tag " + std::to_string(i));
  Table(names);
  const TagSave refused =
      SaveUserTag(*app, TagFromControls("New", "<n>", false, "", false, false), -1);
  EXPECT_EQ(refused.Outcome, TagSaveOutcome::TableFull);
  EXPECT_EQ(app->HtmlTags.Count, kMaxHtmlTags);
  EXPECT_THAT(host.Messages(), ElementsAre(kTableFull));

  host.Clear();
  // Differs from the last name in case alone, so it replaces row kMaxHtmlTags - 1 and needs no
  // free row.
  const TagSave replaced =
      SaveUserTag(*app, TagFromControls("tag 200", "<n>", false, "", false, false), -1);
  EXPECT_EQ(replaced.Outcome, TagSaveOutcome::Replaced);
  EXPECT_EQ(replaced.Row, kMaxHtmlTags - 1);
  EXPECT_THAT(host.Messages(), IsEmpty());
}

struct DeleteCase {
  std::vector<std::string> names;
  int row;
  // The row to select after the delete, as DeleteUserTag returns it.
  int select;
  std::vector<std::string> after;
};

TEST_F(UserTagEditsTest, DeleteMovesTheLaterRowsUpAndKeepsThePosition) {
  // The position stays unless it would lie past the end: deleting row 1 of three returns 1, which
  // is now "C"; deleting row 2 returns 1, the new last row; deleting the single row returns -1.
  const std::vector<DeleteCase> cases = {
      {{"A", "B", "C"}, 0, 0, {"B", "C"}},
      {{"A", "B", "C"}, 1, 1, {"A", "C"}},
      {{"A", "B", "C"}, 2, 1, {"A", "B"}},
      {{"A"}, 0, -1, {}},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.row);
    Table(c.names);
    EXPECT_EQ(DeleteUserTag(*app, c.row), c.select);
    EXPECT_THAT(Names(), ElementsAreArray(c.after));
    // The row that fell off the end is empty again.
    EXPECT_EQ(app->HtmlTags.Rows[c.after.size()].Name, "");
  }
}

}  // namespace
}  // namespace tavrik
