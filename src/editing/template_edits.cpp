#include "editing/template_edits.h"

#include "content/project_files.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "editing/side_files.h"
#include "generator/search_replace_file.h"

namespace tavrik {

namespace {

constexpr const char* kEditTemplateProc = "frmMAIN:EditTemplate";
constexpr const char* kEditCssProc = "frmMAIN:mnuEditCSSFile_Click";
constexpr const char* kEditRulesProc = "frmMAIN:mnuEditSearchReplaceFile_Click";

// A placeholder of the older template format and the markers that replace
// it, in the order in which the conversion of its template applies them.
struct OldPlaceholder {
  const char* key;  // the Templates key of the template it belongs to
  const char* placeholder;
  const char* replacement;
};

constexpr OldPlaceholder kOldPlaceholders[] = {
    {"Main", ":MYQUESTIONS:",
     "<a name=\"ListOfLinks\"></a>\r\n<START>\r\n<a href=\":answerhtmlfile:\">:question:</a>\r\n"
     "<br>\r\n<END>"},
    {"Answer", ":MYANSWERS:", ":answer:"},
    {"FullFAQ", ":MYFULLFAQANSWERS:",
     "<hr>\r\n<STARTFFA>\r\n<a name=\":question:\"></a>\r\n:question:<br>\r\n:answer:\r\n"
     "<a href=\"#TOP\">Back to top</a>\r\n<hr>\r\n<ENDFFA>"},
    {"FullFAQ", ":MYFULLFAQQUESTIONS:",
     "<a name=\"TOP\"></a>\r\n<STARTFFQ>\r\n<ul>\r\n"
     "<li><a href=\"#:question:\">:question:</a></li>\r\n</ul>\r\n<ENDFFQ>"},
};

std::string CannotLocate(const std::string& path) {
  return "Can't locate file: " + std::string(kCrLf) + path + kCrLf +
         "Please try again after ensuring that file is in correct folder.";
}

// The path as the editor and its caption name it: absolute, against the
// current folder (the project folder) for a name given relative to it.
std::string FullPath(const std::string& path) {
  return !path.empty() && path.front() == kPathSeparator ? path : AbsolutePath(path);
}

std::optional<std::string> EditTemplateFile(AppState& app, std::string_view key) {
  const std::string name = ProjectString(app, "Templates", key);
  if (name.empty()) {
    app.host.ShowMessage("Nothing defined for " + std::string(key) +
                             " in TAVRIK.TQA, [Templates] section." + kCrLf +
                             "Eventually Tavrik will handle this automatically." + kCrLf +
                             "But for now, you'll have to cope.",
                         kProgramTitle);
    StartEditor(app, "", app.Context.ProjectFilePath);
    return std::nullopt;
  }
  const std::string path = ResolveProjectFile(app, name);
  if (!FileExists(path)) {
    app.host.ShowMessage(CannotLocate(path), kProgramTitle);
    return std::nullopt;
  }
  // Read without its final line break, which writing adds again.
  std::string text;
  ReadWholeFile(path, text);
  if (const std::optional<std::string> converted = ConvertOldPlaceholders(key, text)) {
    WriteTextFile(path, *converted);
  }
  return FullPath(path);
}

// The first editor named: the project's own, the user's, else the text
// editor (empty).
std::string CssEditor(AppState& app) {
  std::string editor = ProjectString(app, "FAQ", "CSSEditor");
  if (editor.empty()) editor = AppSettingString(app, "Editors", "CSSEditor");
  return editor;
}

void EditStyleSheet(AppState& app) {
  const std::string name = ProjectString(app, "FAQ", "CSSFile");
  if (name.empty()) {
    app.host.ShowMessage(
        "Please specify CSSFile=drive:\\path\\filename.css in the [FAQ] section of your "
        "TAVRIK.TQA file.",
        kProgramTitle);
    return;
  }
  const std::string path = ResolveProjectFile(app, name);
  if (!FileExists(path)) {
    app.host.ShowMessage(CannotLocate(path), kProgramTitle);
    return;
  }
  StartEditor(app, CssEditor(app), FullPath(path));
}

// True when the user may change the file in place.
bool MayWrite(const std::string& path) {
  const FileTest readOnly = IsAttrSet(path, kAttrReadOnly);
  return !readOnly.error && !readOnly.value;
}

void EditRulesFile(AppState& app) {
  const std::string name = AppSettingString(app, "SearchAndReplace", "SearchAndReplaceFile");
  if (name.empty()) return;
  const std::optional<std::string> found = SearchReplaceFilePath(app);
  // The settings folder comes first in the search, so a copy made there is
  // the file that the rules are read from from now on.
  const std::string own = ResolvePath(JoinPath(app.paths.SettingsDir(), name));
  if (found && (MayWrite(*found) || *found == own)) {
    StartEditor(app, "", *found);
    return;
  }
  CreateFolders(GetPathPart(own));
  WriteFileAtomic(own, found ? ReadFileBytes(*found) : std::string());
  StartEditor(app, "", own);
}

}  // namespace

std::optional<std::string> ConvertOldPlaceholders(std::string_view key, std::string_view text) {
  bool holdsAny = false;
  for (const OldPlaceholder& old : kOldPlaceholders) {
    holdsAny = holdsAny || ContainsNoCase(text, old.placeholder);
  }
  if (!holdsAny) return std::nullopt;
  std::string converted(text);
  for (const OldPlaceholder& old : kOldPlaceholders) {
    if (EqualsNoCase(key, old.key)) {
      converted = ReplaceEach(converted, old.placeholder, old.replacement, false);
    }
  }
  return converted;
}

std::optional<std::string> BeginEditTemplate(AppState& app, std::string_view key) {
  std::optional<std::string> path;
  RunReported(app, kEditTemplateProc, [&] { path = EditTemplateFile(app, key); });
  return path;
}

void EditCssFile(AppState& app) {
  RunReported(app, kEditCssProc, [&] { EditStyleSheet(app); });
}

void EditSearchReplaceFile(AppState& app) {
  RunReported(app, kEditRulesProc, [&] { EditRulesFile(app); });
}

}  // namespace tavrik
