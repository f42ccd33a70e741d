// Opening the project's templates and other files for editing from the main
// window's menus: the three page templates (with placeholders of the older
// template format converted first), the style sheet, the search-and-replace
// file. Side files themselves open through BeginEditSideFile.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

struct AppState;

// The side files of the FAQ menu and the names given to BeginEditSideFile.
struct SideFileCommand {
  const char* Caption;  // "Keywords"
  const char* Name;     // "METAKEYS"
};
inline constexpr SideFileCommand kSideFileCommands[] = {
    {"Keywords", "METAKEYS"},
    {"Description", "METADESC"},
    {"Text before", "PREPOST"},
    {"Text after", "POSTPOST"},
};

// The template text with the older placeholders of template `key` ("Main",
// "Answer", "FullFAQ"; letter case ignored in both) replaced by the current
// markers, CR LF between their lines. Older placeholders of the other
// templates stay as they are. Nothing when the text holds none of the four
// older placeholders (of any template): it need not be written back.
std::optional<std::string> ConvertOldPlaceholders(std::string_view key, std::string_view text);

// Resolves Templates/<key> as generation does (ResolveProjectFile), converts
// and writes back (WriteTextFile) a template holding older placeholders, and
// returns the template's full path to open with BeginEditSideFile. Nothing,
// after its message, when the key is not set (the project file then opens
// in the text editor) or the file does not exist. Reports under
// "frmMAIN:EditTemplate".
std::optional<std::string> BeginEditTemplate(AppState& app, std::string_view key);

// "Edit CSS File": the style sheet FAQ/CSSFile, resolved as template names
// are (relative names: the project folder, else the FAQ folder), in the
// editor FAQ/CSSEditor, else Editors/CSSEditor of the application settings,
// else the text editor. A message and nothing started when CSSFile is not
// set or names no file. Reports under "frmMAIN:mnuEditCSSFile_Click".
void EditCssFile(AppState& app);

// "Edit Search/Replace file": the rules file of SearchAndReplace/
// SearchAndReplaceFile (found as SearchReplaceFilePath finds it) in the text
// editor; nothing when that key is not set. A file that is missing, or that
// the user may not write (shipped in a read-only data folder), becomes the
// user's own copy in the settings folder, where the search finds it first:
// empty, or with the shipped rules. Reports under
// "frmMAIN:mnuEditSearchReplaceFile_Click".
void EditSearchReplaceFile(AppState& app);

}  // namespace tavrik
