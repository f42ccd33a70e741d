#include "project/advanced_settings.h"

#include <algorithm>
#include <string_view>

#include "content/numbering.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/process.h"
#include "core/project_settings.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {

namespace {

constexpr int kParameters = 5;

std::string ExternalSection(int n) { return "External" + IntToText(n); }

// The words of a command line that stand for a folder.
struct FolderWord {
  std::string_view word;
  std::string ProjectContext::*folder;
};
constexpr FolderWord kFolderWords[] = {
    {"HTMLDir", &ProjectContext::HtmlDir},
    {"FAQDir", &ProjectContext::FaqDir},
    {"ROOTDir", &ProjectContext::ProjectDir},
};

// Characters that mean nothing to a shell, so a folder made of them needs
// no quoting. Bytes of non-ASCII characters are as plain.
bool IsPlainCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
    return true;
  }
  return std::string_view("/._-+,:@%=").find(c) != std::string_view::npos;
}

bool NeedsQuoting(std::string_view text) {
  return !std::all_of(text.begin(), text.end(), IsPlainCharacter);
}

enum class Quoting { None, Single, Double };
// What a backslash escapes inside double quotes.
constexpr std::string_view kDoubleQuoteEscapes = "\"\\$`";

// Follows a command line's quoting one character at a time, as
// SplitCommandLine reads it.
class QuoteTracker {
 public:
  Quoting Context() const { return quoting_; }
  // An unquoted backslash waits for the character it escapes.
  bool EscapePending() const { return quoting_ == Quoting::None && escape_; }
  void DropEscape() { escape_ = false; }

  void Take(char c) {
    if (escape_) {
      escape_ = false;
      // Inside double quotes a backslash escapes only these; before any
      // other character it is a character itself.
      if (quoting_ == Quoting::None || kDoubleQuoteEscapes.find(c) != std::string_view::npos) {
        return;
      }
    }
    switch (quoting_) {
      case Quoting::None:
        if (c == '\\') escape_ = true;
        if (c == '\'') quoting_ = Quoting::Single;
        if (c == '"') quoting_ = Quoting::Double;
        break;
      case Quoting::Single:
        if (c == '\'') quoting_ = Quoting::None;
        break;
      case Quoting::Double:
        if (c == '\\') escape_ = true;
        if (c == '"') quoting_ = Quoting::None;
        break;
    }
  }

 private:
  Quoting quoting_ = Quoting::None;
  bool escape_ = false;
};

// The folder as it is written at a place of the line with that quoting, so
// that splitting the line gives it back as part of the word around it.
std::string FolderText(const std::string& folder, Quoting quoting) {
  if (!NeedsQuoting(folder)) return folder;
  switch (quoting) {
    case Quoting::None:
      return QuoteCommandWord(folder);
    case Quoting::Single:
      return ReplaceEach(folder, "'", "'\\''", true);
    case Quoting::Double:
      break;
  }
  std::string escaped;
  for (const char c : folder) {
    if (kDoubleQuoteEscapes.find(c) != std::string_view::npos) escaped.push_back('\\');
    escaped.push_back(c);
  }
  return escaped;
}

const FolderWord* FolderWordAt(std::string_view text, std::size_t at) {
  for (const FolderWord& w : kFolderWords) {
    if (EqualsNoCase(text.substr(at, w.word.size()), w.word)) return &w;
  }
  return nullptr;
}

// Replaces the folder words of `text` in one pass from left to right; a
// folder put in is not searched again. A folder begins and ends with
// characters that no word holds, so no word can form across its edges:
// this gives what replacing the words one after the other gives, except
// that a folder holding a later word ("/home/rootdir/HTML/") stays whole.
std::string InsertFolders(const ProjectContext& context, std::string_view text) {
  std::string line;
  QuoteTracker quoting;
  std::size_t i = 0;
  while (i < text.size()) {
    if (const FolderWord* w = FolderWordAt(text, i)) {
      // A backslash before the word escaped a plain letter: it meant
      // nothing, and before a quoted folder it would break the quoting.
      if (quoting.EscapePending()) {
        line.pop_back();
        quoting.DropEscape();
      }
      line += FolderText(context.*w->folder, quoting.Context());
      i += w->word.size();
      continue;
    }
    quoting.Take(text[i]);
    line.push_back(text[i]);
    ++i;
  }
  return line;
}

}  // namespace

std::vector<std::string> AnswerExtensions(AppState& app) {
  std::vector<std::string> extensions;
  const int count = ProjectInteger(app, "AnswerExt", "Count");
  for (int n = 1; n <= count; ++n) {
    extensions.push_back(ProjectString(app, "AnswerExt", IntToText(n)));
  }
  return extensions;
}

ExternalButtons ReadExternalButtons(AppState& app) {
  ExternalButtons buttons;
  for (int n = 1; n <= kExternalPrograms; ++n) {
    const std::string section = ExternalSection(n);
    ExternalButton& b = buttons[static_cast<std::size_t>(n - 1)];
    b.Shown = !ProjectString(app, section, "FullPathToExe").empty();
    b.Caption = ProjectString(app, section, "ButtonText");
    if (b.Caption.empty()) b.Caption = section;
  }
  return buttons;
}

int AdvancedHeightTwips(const ExternalButtons& buttons) {
  const bool any =
      std::any_of(buttons.begin(), buttons.end(), [](const ExternalButton& b) { return b.Shown; });
  return any ? kAdvancedHeightWithExternals : kAdvancedHeightPlain;
}

AdvancedSettingsView ReadAdvancedSettings(AppState& app) {
  AdvancedSettingsView view;
  view.Externals = ReadExternalButtons(app);
  view.HeightTwips = AdvancedHeightTwips(view.Externals);
  const int chosen = ProjectInteger(app, "AnswerExt", "Default");
  const auto offered = static_cast<int>(AnswerExtensions(app).size());
  view.Selected = chosen >= 1 && chosen <= offered ? chosen - 1 : -1;
  view.HtmlEditor = ProjectString(app, "App", "HTMLEditor");
  app.Context.HtmlEditor = view.HtmlEditor;
  return view;
}

bool SaveAdvancedSettings(AppState& app, int selected, const std::string& htmlEditor) {
  return RunReported(app, "frmAdvancedSettings:cmdSave_Click", [&] {
    {
      SettingsBatch batch(app);
      const std::string stored = ProjectString(app, "AnswerExt", "Default");
      const bool keepStored =
          selected < 0 && !stored.empty() && !ProjectString(app, "AnswerExt", stored).empty();
      if (!keepStored) WriteProjectSetting(app, "AnswerExt", "Default", IntToText(selected + 1));
      WriteProjectSetting(app, "App", "HTMLEditor", htmlEditor);
      MarkSiteOutdated(app);
      batch.Commit();
    }
    ReadINI(app);
  });
}

std::string ExternalCommandLine(AppState& app, int n) {
  const std::string section = ExternalSection(n);
  const std::string program = ProjectString(app, section, "FullPathToExe");
  if (program.empty()) return {};
  std::string parameters = " ";
  for (int p = 1; p <= kParameters; ++p) {
    parameters += ProjectString(app, section, "Parm" + IntToText(p)) + " ";
  }
  const ProjectContext& c = app.Context;
  // A program whose path splitting would cut apart stays one word.
  const std::string path = InsertFolders(c, program);
  if (NeedsQuoting(path) && FileExists(path)) {
    return QuoteCommandWord(path) + InsertFolders(c, parameters);
  }
  return InsertFolders(c, program + parameters);
}

void RunExternalProgram(AppState& app, int n) {
  RunReported(app, "frmAdvancedSettings:cmdExternalProgram" + IntToText(n) + "_Click", [&] {
    const std::string line = ExternalCommandLine(app, n);
    if (line.empty()) return;
    if (ProjectString(app, "App", "DebugExternals") == "1") {
      app.host.ShowMessage(
          std::string("About to shell the following command:") + kCrLf + kCrLf + line,
          kProgramTitle);
    }
    if (!app.host.StartProgram(line, WindowMode::Normal)) {
      throw AppError(ErrorNumber::FileNotFound, "Can't start the program: " + line);
    }
  });
}

}  // namespace tavrik
