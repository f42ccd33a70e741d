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
// "Answer", "FullFAQ") converted, letter case ignored; nothing when the text
// holds none of the four older placeholders (of any template).
std::optional<std::string> ConvertOldPlaceholders(std::string_view key, std::string_view text);

// Resolves Templates/<key>, converts and writes back a template holding older
// placeholders, and returns the path to edit. Nothing, after its message,
// when the key is not set (the project file then opens in the text editor)
// or the file does not exist. Reports under "frmMAIN:EditTemplate".
std::optional<std::string> BeginEditTemplate(AppState& app, std::string_view key);

// "Edit CSS File": FAQ/CSSFile in FAQ/CSSEditor, Editors/CSSEditor of the
// application settings, or the text editor.
void EditCssFile(AppState& app);

// "Edit Search/Replace file": the file of SearchAndReplace/
// SearchAndReplaceFile in the text editor; nothing when that is not set.
void EditSearchReplaceFile(AppState& app);

}  // namespace tavrik
