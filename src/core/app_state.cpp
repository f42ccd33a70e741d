#include "core/app_state.h"

namespace tavrik {

AppState::AppState(Host& hostRef, AppPaths appPaths)
    : host(hostRef), paths(std::move(appPaths)), clock(CurrentDateTime), view(&headlessView) {}

FaqEntry* AppState::SelectedEntry() {
  if (ListIndex < 0 || ListIndex >= static_cast<int>(List.size())) return nullptr;
  return &List[static_cast<std::size_t>(ListIndex)];
}

const FaqEntry* AppState::SelectedEntry() const {
  if (ListIndex < 0 || ListIndex >= static_cast<int>(List.size())) return nullptr;
  return &List[static_cast<std::size_t>(ListIndex)];
}

}  // namespace tavrik
