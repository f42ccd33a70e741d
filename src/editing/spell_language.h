// Which Hunspell dictionary serves a spell-check language: the Windows
// language number of APP/SpellCheckLanguage (1033 ...) names a dictionary
// (en_US ...), whose name.aff and name.dic are looked for in the dictionary
// folders in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

inline constexpr const char* kDefaultSpellLanguage = "1033";

// The dictionary name for a language number, as a text ("1033" ->
// "en_US"); nothing for a number the table does not know or for a text that
// is not a number.
std::optional<std::string> DictionaryNameForLanguage(std::string_view languageId);

// The two files of one dictionary.
struct DictionaryFiles {
  std::string affixPath;
  std::string wordsPath;
};

// The first folder that holds both name.aff and name.dic.
std::optional<DictionaryFiles> FindDictionary(std::string_view name,
                                              const std::vector<std::string>& folders);

}  // namespace tavrik
