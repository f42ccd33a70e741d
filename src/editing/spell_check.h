// Spell checking an answer with Hunspell: the language number of
// APP/SpellCheckLanguage picks the dictionary, and the spelling dialog (a
// Host call) walks the misspelled words of the text between HTML tags.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

struct AppState;

// Who started the check: the SpellCheck button logs more than Ctrl+S does.
enum class SpellCheckCaller { Button, Keys };

// The text after the user has walked its misspelled words; the text as it
// stood when the check could not run.
std::string SpellCheckText(AppState& app, std::string_view text);

// The end of a check: "Spell check made no changes" when `after` equals
// `before`, else (for the button) the original and returned texts in the
// diagnostics log.
void ReportSpellCheck(AppState& app, std::string_view before, std::string_view after,
                      SpellCheckCaller caller);

}  // namespace tavrik
