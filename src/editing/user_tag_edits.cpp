/*
 * Edits the table of user tags in the application state, a packed array whose first Count rows are
 * in use. Values from the controls become a row, which saving writes over an existing row or
 * appends; deleting closes the gap. Both return a row index for the caller, with -1 where there is
 * none. They change the table in memory and do not call MarkTagsEdited, which writes the project's
 * Edited setting.
 */
#include "editing/user_tag_edits.h"

#include <utility>

#include "core/app_state.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {

namespace {

constexpr const char* kSection = "HTMLTags";

// The first row in use with the name, letter case ignored; -1 when none.
int RowNamed(const HtmlTagTable& table, const std::string& name) {
  for (int i = 0; i < table.Count; ++i) {
    if (EqualsNoCase(table.Rows[static_cast<std::size_t>(i)].Name, name)) return i;
  }
  return -1;
}

// All three texts must match exactly, letter case included; a tag that differs in one of them is
// saved like any other.
bool HoldsDesignTexts(const HtmlTag& tag) {
  return tag.Name == kDesignTagName && tag.BeginTag == kDesignBeginTag &&
         tag.EndTag == kDesignEndTag;
}

}  // namespace

void MarkTagsEdited(AppState& app) { WriteProjectSetting(app, kSection, "Edited", "YES"); }

HtmlTag TagFromControls(std::string name, std::string beginTag, bool twoLines, std::string endTag,
                        bool strip, bool stripContent) {
  HtmlTag tag;
  tag.Name = std::move(name);
  tag.BeginTag = std::move(beginTag);
  tag.LineBreak = twoLines ? kCrLf : "";
  tag.EndTag = std::move(endTag);
  tag.Strip = strip ? "1" : "0";
  tag.StripContent = stripContent ? "1" : "0";
  return tag;
}

TagSave SaveUserTag(AppState& app, const HtmlTag& tag, int selectedRow) {
  HtmlTagTable& table = app.HtmlTags;
  // Comes before the check for missing fields, so the design texts leave the table unchanged and
  // show no message.
  if (HoldsDesignTexts(tag)) return {};
  if (tag.Name.empty() || tag.BeginTag.empty()) {
    app.host.ShowMessage("You must fill in at least a Name and Starting tag");
    return {TagSaveOutcome::MissingField, -1};
  }
  TagSave saved;
  const int matching = RowNamed(table, tag.Name);
  if (matching >= 0) {
    // The matching name decides that a row is replaced, but a valid selection decides which one;
    // the matching row serves when nothing valid is selected.
    const bool selected = selectedRow >= 0 && selectedRow < table.Count;
    saved = {TagSaveOutcome::Replaced, selected ? selectedRow : matching};
  } else {
    if (table.Count + 1 > kMaxHtmlTags) {
      app.host.ShowMessage(std::string("Can't add more than 200 items to this list.") + kCrLf +
                           kCrLf + "Please remove a few unneeded items and try again.");
      return {TagSaveOutcome::TableFull, -1};
    }
    // The new row's index is the old Count, so it has to be taken before Count grows.
    saved = {TagSaveOutcome::Added, table.Count};
    ++table.Count;
  }
  table.Rows[static_cast<std::size_t>(saved.Row)] = tag;
  return saved;
}

int DeleteUserTag(AppState& app, int row) {
  HtmlTagTable& table = app.HtmlTags;
  if (row < 0 || row >= table.Count) return -1;
  for (int i = row; i + 1 < table.Count; ++i) {
    table.Rows[static_cast<std::size_t>(i)] =
        std::move(table.Rows[static_cast<std::size_t>(i) + 1]);
  }
  --table.Count;
  // Clears the slot that fell out of use, so no leftover texts remain behind the last row.
  table.Rows[static_cast<std::size_t>(table.Count)] = HtmlTag{};
  // Of three rows, deleting row 1 returns 1, the row that moved up; deleting row 2 also returns 1,
  // now the last. Deleting the sole row returns -1.
  return row < table.Count ? row : table.Count - 1;
}

}  // namespace tavrik
