#include "editing/side_files.h"

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/edit_mode.h"
#include "core/files.h"
#include "core/process.h"
#include "core/text.h"

namespace tavrik {

namespace {

constexpr const char* kBuiltInEditor = "(DEFAULT)";

std::string SideFilePath(const AppState& app, std::string_view name) {
  if (FileExists(name)) return std::string(name);
  return app.Context.FaqDir + std::string(name) + ".TXT";
}

// Drops one line break (CR LF, LF or CR) at the end of the text.
void DropFinalLineBreak(std::string& text) {
  if (text.ends_with(kCrLf)) {
    text.resize(text.size() - 2);
  } else if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
}

// The file's text as the editor shows it: without the line break that ends
// its last line, and without one more when the text still ends with one (a
// text of one character is left as it is then).
std::string EditorText(const std::string& path) {
  std::string text = ReadFileBytes(path);
  DropFinalLineBreak(text);
  if (text.size() > 1) DropFinalLineBreak(text);
  return text;
}

}  // namespace

std::optional<SideFileEdit> BeginEditSideFile(AppState& app, std::string_view name) {
  std::optional<SideFileEdit> edit;
  RunReported(app, "EditSideFile", [&] {
    const std::string path = SideFilePath(app, name);
    if (!FileExists(path)) WriteFileAtomic(path, "");
    const std::string& editor = app.Context.HtmlEditor;
    if (!editor.empty() && editor != kBuiltInEditor) {
      StartEditor(app, editor, path);
      return;
    }
    std::string text = EditorText(path);
    app.EditAnyPath = path;
    app.EditMode = EditMode::EditAny;
    edit = SideFileEdit{std::move(text), std::string(name), "Editing " + std::string(name)};
  });
  return edit;
}

void StartEditor(AppState& app, const std::string& editor, const std::string& path) {
  if (editor.empty()) {
    if (!app.host.OpenInTextEditor(path)) {
      throw AppError(ErrorNumber::FileNotFound, "Can't start the text editor for " + path);
    }
    return;
  }
  const std::string commandLine = editor + " " + QuoteCommandWord(path);
  if (!app.host.StartProgram(commandLine, WindowMode::Normal)) {
    throw AppError(ErrorNumber::FileNotFound, "Can't start the editor: " + commandLine);
  }
}

}  // namespace tavrik
