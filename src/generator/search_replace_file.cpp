/*
 * Finds the rules file and applies it to a text. The file is read anew on each call, so an edit to
 * it takes effect with the next text.
 */
#include "generator/search_replace_file.h"

#include "core/app_state.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/text_lines.h"

namespace tavrik {

std::optional<std::string> SearchReplaceFilePath(AppState& app) {
  const std::string name = AppSettingString(app, "SearchAndReplace", "SearchAndReplaceFile");
  if (name.empty()) return std::nullopt;
  return app.paths.FindDataFile(name);
}

std::string ApplySearchReplaceFile(std::string_view text, std::string_view rulesPath) {
  std::string result(text);
  const std::string rules = ReadFileBytes(rulesPath);
  ForEachLine(rules, [&](std::string_view line) {
    if (line.empty() || line[0] == ';') return;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) return;
    // Each rule works on the result of those before it: "cat=dog" followed by "dog=cow" turns cat
    // into cow. The split is at the first "=", so "a=b=c" replaces a by "b=c".
    result = ReplaceEach(result, line.substr(0, eq), line.substr(eq + 1), false);
  });
  return result;
}

}  // namespace tavrik
