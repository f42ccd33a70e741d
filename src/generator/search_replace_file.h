// The program-wide search-and-replace rules file: one "search=replacement"
// rule a line, applied to a text in file order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

struct AppState;

// The rules file named by the application settings (SearchAndReplace /
// SearchAndReplaceFile), relative to the program's data folders, tried in
// their order (AppPaths::DataDirs): the settings folder first, so that the
// user's own copy wins over a shipped one, then the program folder and the
// shared data folders. Nothing when the key is empty or no such file exists:
// there are no rules then.
std::optional<std::string> SearchReplaceFilePath(AppState& app);

// The text with every rule of the file applied in order. A rule is a line
// holding "=" that does not begin with ";": the text before its first "="
// is replaced, letter case ignored, by everything after it, in one pass that
// does not look at replaced text again. Neither side is trimmed; an empty
// search text changes nothing. Raises AppError when the file cannot be read.
std::string ApplySearchReplaceFile(std::string_view text, std::string_view rulesPath);

}  // namespace tavrik
