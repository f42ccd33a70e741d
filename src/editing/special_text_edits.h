// The special text formats dialog's work on its own copy of the formats
// (section UserCMDS): Save and Delete change the copy and mark the section
// as the user's own (Edited = "YES"); Done writes the copy to the project
// file, removing the keys of rows no longer in use.
#pragma once

#include <string>
#include <vector>

#include "core/tag_tables.h"

namespace tavrik {

struct AppState;

// The copy takes no new format beyond this many rows.
inline constexpr int kMaxSpecialFormats = 200;

// The preview label before any format is chosen.
inline constexpr const char* kSpecialPreviewPrompt =
    "Tavrik will display a preview of the selected tag and TEXT here";

// Before text + "TEXT" + after text.
std::string SpecialFormatPreview(const SpecialFormat& format);

// The copy as the dialog loads it: Count, then CMDi, CMDiBefore, CMDiAfter,
// line breaks decoded. Every format of the file is loaded, also when a
// hand-edited file or the check on opening a project has put more than
// kMaxSpecialFormats there: Done writes the copy back whole, so a row left
// out here would be lost.
std::vector<SpecialFormat> LoadSpecialFormatCopy(AppState& app);

enum class SpecialSaveOutcome {
  Nothing,       // all three boxes empty
  MissingField,  // no name or no before text: the message was shown
  TableFull,     // a new format beyond kMaxSpecialFormats: the message was shown
  Replaced,      // the selected row took the boxes
  Added,         // the format became the new last row
};

struct SpecialSave {
  SpecialSaveOutcome Outcome = SpecialSaveOutcome::Nothing;
  int Row = -1;  // 0-based row replaced or added, else -1
};

// Saves the boxes into the copy. When a row has the same name (letter case
// ignored), the selected row `selectedRow` (0-based, -1: none) takes the
// boxes, whichever row matched; with no row selected the matching row does.
// Otherwise the format is appended. A row replaced or added writes
// UserCMDS/Edited = "YES". Messages go through app.host.
SpecialSave SaveSpecialFormat(AppState& app, std::vector<SpecialFormat>& copy,
                              const SpecialFormat& boxes, int selectedRow);

// Removes row `row` of the copy (the later rows move up) and writes
// UserCMDS/Edited = "YES"; returns the row to select afterwards (the same
// position, the new last row, or -1 when the copy is empty). A `row` not in
// the copy changes nothing and returns -1.
int DeleteSpecialFormat(AppState& app, std::vector<SpecialFormat>& copy, int row);

// Done: the copy replaces the formats of the project file in one rewrite.
// The keys of the rows the file held are removed, then Count and the rows of
// the copy are written. Raises AppError when the file cannot be written.
void WriteSpecialFormatCopy(AppState& app, const std::vector<SpecialFormat>& copy);

}  // namespace tavrik
