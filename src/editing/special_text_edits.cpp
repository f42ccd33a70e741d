/*
 * Edits an in-memory list of special text formats and writes it back to the project's settings.
 * Load gives the caller a vector that it owns, and Save and Delete change that vector and set the
 * Edited flag in the settings at once. The rows themselves reach the settings only through
 * WriteSpecialFormatCopy, so a caller that skips it loses its row changes but not the flag. Rows
 * are 0-based in the vector and 1-based in the setting keys.
 */
#include "editing/special_text_edits.h"

#include "core/app_state.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {

namespace {

constexpr const char* kSection = "UserCMDS";

// The first row with the name, letter case ignored; -1 when none.
int RowNamed(const std::vector<SpecialFormat>& copy, const std::string& name) {
  for (std::size_t i = 0; i < copy.size(); ++i) {
    if (EqualsNoCase(copy[i].Name, name)) return static_cast<int>(i);
  }
  return -1;
}

void MarkFormatsEdited(AppState& app) { WriteProjectSetting(app, kSection, "Edited", "YES"); }

}  // namespace

std::string SpecialFormatPreview(const SpecialFormat& format) {
  return format.Before + "TEXT" + format.After;
}

std::vector<SpecialFormat> LoadSpecialFormatCopy(AppState& app) { return ReadSpecialFormats(app); }

SpecialSave SaveSpecialFormat(AppState& app, std::vector<SpecialFormat>& copy,
                              const SpecialFormat& boxes, int selectedRow) {
  // Three empty boxes return the default result, Nothing with row -1, without a message; this test
  // must come before the next one, which would complain about the missing name.
  if (boxes.Name.empty() && boxes.Before.empty() && boxes.After.empty()) return {};
  if (boxes.Name.empty() || boxes.Before.empty()) {
    app.host.ShowMessage("You must fill in at least a Name and Starting tag");
    return {SpecialSaveOutcome::MissingField, -1};
  }
  const int count = static_cast<int>(copy.size());
  SpecialSave saved;
  const int matching = RowNamed(copy, boxes.Name);
  if (matching >= 0) {
    const bool selected = selectedRow >= 0 && selectedRow < count;
    saved = {SpecialSaveOutcome::Replaced, selected ? selectedRow : matching};
    copy[static_cast<std::size_t>(saved.Row)] = boxes;
  } else {
    // The limit guards additions only, so a list already at 200 rows, or loaded with more, can
    // still have its rows replaced.
    if (count + 1 > kMaxSpecialFormats) {
      app.host.ShowMessage(std::string("Can't add more than 200 items to this list.") + kCrLf +
                           kCrLf + "Please remove a few unneeded items and try again.");
      return {SpecialSaveOutcome::TableFull, -1};
    }
    saved = {SpecialSaveOutcome::Added, count};
    copy.push_back(boxes);
  }
  MarkFormatsEdited(app);
  return saved;
}

int DeleteSpecialFormat(AppState& app, std::vector<SpecialFormat>& copy, int row) {
  if (row < 0 || row >= static_cast<int>(copy.size())) return -1;
  copy.erase(copy.begin() + row);
  MarkFormatsEdited(app);
  const int count = static_cast<int>(copy.size());
  // With three rows, deleting row 1 selects 1 again, the row that moved up; deleting row 2 leaves
  // two rows and selects 1. Deleting the sole row gives 0 - 1 = -1.
  return row < count ? row : count - 1;
}

void WriteSpecialFormatCopy(AppState& app, const std::vector<SpecialFormat>& copy) {
  SettingsBatch batch(app);
  // The old Count has to be read before it is overwritten below. If the file held five rows and
  // the copy has three, CMD4 and CMD5 would otherwise keep their old values.
  const int stored = ProjectInteger(app, kSection, "Count");
  for (int i = 1; i <= stored; ++i) {
    const std::string k = "CMD" + std::to_string(i);
    for (const char* suffix : {"", "Before", "After"}) {
      WriteProjectSetting(app, kSection, k + suffix, "");
    }
  }
  WriteProjectSetting(app, kSection, "Count", std::to_string(copy.size()));
  for (std::size_t i = 0; i < copy.size(); ++i) {
    const std::string k = "CMD" + std::to_string(i + 1);
    WriteProjectSetting(app, kSection, k, copy[i].Name);
    WriteProjectSetting(app, kSection, k + "Before", copy[i].Before);
    WriteProjectSetting(app, kSection, k + "After", copy[i].After);
  }
  batch.Commit();
}

}  // namespace tavrik
