#include "content/command_entry.h"

#include "content/numbering.h"
#include "content/question_list.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/tag_tables.h"
#include "core/text.h"

namespace tavrik {

namespace {

std::vector<std::string> FormatNames(AppState& app) {
  std::vector<std::string> names;
  for (const SpecialFormat& f : ReadSpecialFormats(app)) names.push_back(f.Name);
  return names;
}

// The question list file keeps one entry in two lines; a line break typed
// or pasted into the text would split the entry and shift every entry
// after it.
std::string OneLine(std::string text) {
  ReplaceAll(text, kCrLf, " ", true);
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

CommandDialogSetup LoadCommandDialog(AppState& app) {
  CommandDialogSetup setup;
  setup.caption = "Add/Edit Command";
  int remembered = -1;
  if (app.EditMode == EditMode::AddCommand) {
    setup.names = {"MAKEFULLFAQ", "INSERT"};
    setup.caption = "Add Command";
  } else if (app.EditMode == EditMode::AddSpecial) {
    setup.caption = "Add Heading";
    setup.names = FormatNames(app);
  } else {
    setup.editing = true;
    setup.names = FormatNames(app);
    const FaqEntry* entry = app.SelectedEntry();
    const std::string name = entry ? entry->CommandName() : std::string();
    for (std::size_t i = 0; i < setup.names.size(); ++i) {
      if (setup.names[i] == name) remembered = static_cast<int>(i);
    }
  }

  if (!setup.editing) {
    setup.text.clear();
    setup.listEnabled = true;
    setup.selected = setup.names.empty() ? -1 : 0;
    return setup;
  }

  const FaqEntry* entry = app.SelectedEntry();
  setup.text = entry ? entry->Text : std::string();
  setup.caption = "Edit Command";
  const std::string name = entry ? entry->CommandName() : std::string();
  if (EqualsNoCase(name, "MAKEFULLFAQ") || EqualsNoCase(name, "INSERT")) {
    setup.names = {ToUpper(name)};
    setup.selected = 0;
    setup.listEnabled = false;
  } else {
    setup.selected = remembered;
    setup.listEnabled = true;
  }
  return setup;
}

CommandSave SaveCommandEntry(AppState& app, const CommandDialogSetup& setup,
                             const std::string& text, const std::string& chosenName) {
  if (text.empty()) {
    app.host.ShowMessage(std::string("Tavrik can't add blank entries to the FAQ.") + kCrLf +
                             "Please add some text to the entry, then click Save again." + kCrLf +
                             kCrLf + "If you just want to dismiss this dialog box, click Cancel.",
                         kProgramTitle);
    return CommandSave::Refused;
  }
  if (!setup.editing && chosenName.empty()) {
    // Nothing to file the entry under: an entry "@" alone would be a heading
    // without a format.
    app.host.ShowMessage("Please choose a command or a heading format for the new entry.",
                         kProgramTitle);
    return CommandSave::Refused;
  }
  const bool saved = RunReported(app, kCommandSaveProc, [&] {
    const std::string line = OneLine(text);
    if (setup.editing) {
      FaqEntry* entry = app.SelectedEntry();
      if (!entry) return;
      entry->Text = line;
      // A heading whose format has gone opens with no format chosen; saving
      // only its text must not leave it with an empty "@" that names nothing.
      if (!chosenName.empty()) entry->ReferenceLine = "@" + chosenName;
    } else {
      const int a = app.SelectedEntry() ? app.ListIndex : 0;
      app.List.insert(app.List.begin() + a, FaqEntry{line, "@" + chosenName});
      app.ListIndex = a;
    }
    app.view->ListChanged();
    WriteQuestionList(app);
    MarkSiteOutdated(app);
  });
  if (!saved) return CommandSave::Refused;
  return CommandSave::Saved;
}

}  // namespace tavrik
