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

std::string WithoutFinalLineBreak(std::string text) {
  if (text.size() > 1 && text.ends_with(kCrLf)) {
    text.resize(text.size() - 2);
  } else if (text.size() > 1 && (text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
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
      const std::string commandLine = editor + " " + QuoteCommandWord(path);
      if (!app.host.StartProgram(commandLine, WindowMode::Normal)) {
        throw AppError(ErrorNumber::FileNotFound, "Can't start the editor: " + commandLine);
      }
      return;
    }
    std::string text;
    ReadWholeFile(path, text);
    app.EditAnyPath = path;
    app.EditMode = EditMode::EditAny;
    edit = SideFileEdit{WithoutFinalLineBreak(std::move(text)), std::string(name),
                        "Editing " + std::string(name)};
  });
  return edit;
}

}  // namespace tavrik
