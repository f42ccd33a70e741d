#include "editing/file_commands.h"

namespace tavrik {

// Placeholders until the file commands are written: each does nothing.
void EditFileFromSelection(AppState&, std::string_view) {}
void OpenGalleryFile(AppState&) {}
std::string PickFileName(AppState&, std::string_view, std::string_view, std::string_view) {
  return {};
}
std::optional<std::string> ApplyEditorSearchReplace(AppState&, std::string_view) { return {}; }

}  // namespace tavrik
