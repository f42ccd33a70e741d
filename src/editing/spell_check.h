// Spell checking an answer with Hunspell: the language number of
// APP/SpellCheckLanguage picks the dictionary, and the spelling dialog (a
// Host call) walks the misspelled words of the text between HTML tags.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "editing/spell_checker.h"

namespace tavrik {

struct AppState;

// Who started the check: the SpellCheck button logs more than Ctrl+S does.
enum class SpellCheckCaller { Button, Keys };

// The dictionary for APP/SpellCheckLanguage ("1033" when empty), with the
// personal word list.
struct SpellCheckerChoice {
  std::unique_ptr<SpellChecker> checker;  // nullptr: no dictionary at all
  std::string language;                   // the language number as set
  // No dictionary is installed for `language`; `checker` is then the one of
  // language 1033 when that is installed.
  bool languageMissing = false;
};
SpellCheckerChoice OpenSpellChecker(AppState& app);
// "Unable to set the spell check to use language id " + the number, when
// the choice had to fall back for want of the language's dictionary.
void SayWhenLanguageMissing(AppState& app, const SpellCheckerChoice& choice);

// The text after the user has walked its misspelled words; the text as it
// stood when the check could not run. Opens the dictionary as
// OpenSpellChecker does and, when the language has none, says "Unable to set
// the spell check to use language id " + the number before going on with
// language 1033 (or returning the text when that is missing too).
std::string SpellCheckText(AppState& app, std::string_view text);

// The walk alone, with a checker that lives on (the editor's, whose Ignore
// All and personal words then last for the editor's session). Each
// misspelled word is put to Host::AskSpelling in text order; Change All also
// changes the later occurrences of the word without asking; Cancel ends the
// walk and keeps the changes made before it. Line breaks stay as they are.
std::string SpellCheckText(AppState& app, std::string_view text, SpellChecker& checker);

// The end of a check: "Spell check made no changes" when `after` equals
// `before`, else (for the button) the original and returned texts in the
// diagnostics log.
void ReportSpellCheck(AppState& app, std::string_view before, std::string_view after,
                      SpellCheckCaller caller);

}  // namespace tavrik
