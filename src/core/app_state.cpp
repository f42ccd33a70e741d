/*
 * Sets up the services with the real clock and the built-in headless view, and guards access to
 * the selected entry.
 */
#include "core/app_state.h"

namespace tavrik {

AppServices::AppServices(Host& hostRef, AppPaths appPaths)
    : host(hostRef), paths(std::move(appPaths)), clock(CurrentDateTime), view(&headlessView) {}

FaqEntry* ListState::SelectedEntry() {
  // Covers -1 and an index left beyond a shortened list; the pointer returned lasts until List
  // reallocates.
  if (ListIndex < 0 || ListIndex >= static_cast<int>(List.size())) return nullptr;
  return &List[static_cast<std::size_t>(ListIndex)];
}

const FaqEntry* ListState::SelectedEntry() const {
  if (ListIndex < 0 || ListIndex >= static_cast<int>(List.size())) return nullptr;
  return &List[static_cast<std::size_t>(ListIndex)];
}

AppState::AppState(Host& hostRef, AppPaths appPaths) : AppServices(hostRef, std::move(appPaths)) {}

}  // namespace tavrik
