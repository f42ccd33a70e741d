// The mode words of AppState::EditMode that the answer editor serves.
#pragma once

namespace tavrik {

// A question is being added; nothing comes from disk.
inline constexpr const char* kModeNewFaq = "NEWFAQ";
// An existing question and its answer file.
inline constexpr const char* kModeEditFaq = "EDITFAQ";
// A side file at AppState::EditAnyPath, edited as plain text.
inline constexpr const char* kModeEditAny = "EDITANY";

}  // namespace tavrik
