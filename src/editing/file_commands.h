// The answer editor's file commands: the file named by a selection (Ctrl+E),
// the gallery file (Ctrl+G and the main window's "Edit Gallery file"),
// picking a file (Ctrl+P) and the search-and-replace file (Ctrl+F).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

struct AppState;

// Opens the file named by `text` (a file name, a path, or an insert marker
// "<!--INSERT:name:INSERT-->") in the editor for its extension, offering to
// create a missing file whose extension is one of Editors/TextExtensions.
void EditFileFromSelection(AppState& app, std::string_view text);

// Opens FAQ/GalleryFile, or FaqDir + "Gallery.TXT", in the text editor.
void OpenGalleryFile(AppState& app);

// An open-file dialog for files ending in "." + `extension` ("*": any),
// starting in `startFolder`, else App/LastDir. The full path chosen, or empty
// text when cancelled; a choice is remembered in App/LastDir.
std::string PickFileName(AppState& app, std::string_view extension, std::string_view startFolder,
                         std::string_view title);

// The answer text through the search-and-replace file named by
// SearchAndReplace/SearchAndReplaceFile of TAVRIK.INI; nothing when no such
// file is set or exists.
std::optional<std::string> ApplyEditorSearchReplace(AppState& app, std::string_view text);

}  // namespace tavrik
