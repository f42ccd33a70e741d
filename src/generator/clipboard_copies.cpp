#include "generator/clipboard_copies.h"

#include "core/app_state.h"

namespace tavrik {

std::optional<std::string> StripHTML(const HtmlTagTable& tags, std::string_view text) {
  (void)tags;
  return std::string(text);
}

void SelectionToClipboard(AppState& app) { (void)app; }

void URLToClipboard(AppState& app) { (void)app; }

}  // namespace tavrik
