#include "editing/template_edits.h"

#include "core/app_state.h"

namespace tavrik {

std::optional<std::string> ConvertOldPlaceholders(std::string_view key, std::string_view text) {
  (void)key;
  (void)text;
  return std::nullopt;
}

std::optional<std::string> BeginEditTemplate(AppState& app, std::string_view key) {
  (void)app;
  (void)key;
  return std::nullopt;
}

void EditCssFile(AppState& app) { (void)app; }

void EditSearchReplaceFile(AppState& app) { (void)app; }

}  // namespace tavrik
