// The custom tags dialog's changes to the shared tag table (app.HtmlTags):
// saving the tag in the dialog's boxes and deleting a row. Both change the
// table in memory only; the dialog's Done writes it to the project file.
#pragma once

#include <string>

#include "core/tag_tables.h"

namespace tavrik {

struct AppState;

// The texts the dialog's three boxes hold before a tag is chosen.
inline constexpr const char* kDesignTagName = "Text1";
inline constexpr const char* kDesignBeginTag = "<>";
inline constexpr const char* kDesignEndTag = "</>";

// What the dialog's boxes and check boxes hold, as one table row: the line
// break is CR LF for a two-line tag, the strip flags "1" or "0".
HtmlTag TagFromControls(std::string name, std::string beginTag, bool twoLines, std::string endTag,
                        bool strip, bool stripContent);

enum class TagSaveOutcome {
  Unchanged,     // the boxes still hold their design texts
  MissingField,  // no name or no begin tag: the message was shown
  TableFull,     // a new tag beyond kMaxHtmlTags: the message was shown
  Replaced,      // an existing row took the fields
  Added,         // the tag became the new last row
};

// Marks the project's tags as the user's own (HTMLTags/Edited = "YES"), so
// that applying a template set keeps them.
void MarkTagsEdited(AppState& app);

struct TagSave {
  TagSaveOutcome Outcome = TagSaveOutcome::Unchanged;
  int Row = -1;  // 0-based row that was replaced or added, else -1
};

// Saves `tag` into the table. When a row in use has the same name (letter
// case ignored), the selected row `selectedRow` (0-based, -1: none) takes
// the fields, whichever row matched; with no row selected the matching row
// does. Otherwise the tag is appended. Messages go through app.host.
TagSave SaveUserTag(AppState& app, const HtmlTag& tag, int selectedRow);

// Removes row `row` (0-based, in use): the later rows move up one. Returns
// the row to select afterwards: the same position, the new last row when
// that position is past the end, or -1 when the table is empty (or `row` was
// not in use, which changes nothing).
int DeleteUserTag(AppState& app, int row);

}  // namespace tavrik
