#include "editing/spell_check.h"

namespace tavrik {

// Placeholders until the spell check is written: the text comes back as it
// was and nothing is reported.
std::string SpellCheckText(AppState&, std::string_view text) { return std::string(text); }
void ReportSpellCheck(AppState&, std::string_view, std::string_view, SpellCheckCaller) {}

}  // namespace tavrik
