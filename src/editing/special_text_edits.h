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

inline constexpr int kMaxSpecialFormats = 200;

// The preview label before any format is chosen.
inline constexpr const char* kSpecialPreviewPrompt =
    "Tavrik will display a preview of the selected tag and TEXT here";

// Before text + "TEXT" + after text.
std::string SpecialFormatPreview(const SpecialFormat& format);

// The copy as the dialog loads it: Count, then CMDi, CMDiBefore, CMDiAfter.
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
// boxes. Messages go through app.host.
SpecialSave SaveSpecialFormat(AppState& app, std::vector<SpecialFormat>& copy,
                              const SpecialFormat& boxes, int selectedRow);

// Removes row `row` of the copy; returns the row to select afterwards (the
// same position, the new last row, or -1 when the copy is empty).
int DeleteSpecialFormat(AppState& app, std::vector<SpecialFormat>& copy, int row);

// Done: the copy replaces the formats of the project file.
void WriteSpecialFormatCopy(AppState& app, const std::vector<SpecialFormat>& copy);

}  // namespace tavrik
