// One Hunspell dictionary together with the user's personal word list and
// the words ignored for the rest of the session. Words go in and come out as
// UTF-8 whatever character set the dictionary is written in; a word that
// the dictionary's character set cannot hold is not checked.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editing/spell_language.h"

namespace tavrik {

struct AppPaths;

// The personal word list: one word per line, in the settings folder (where
// TAVRIK.INI is).
inline constexpr const char* kPersonalWordListName = "PersonalWords.TXT";
std::string PersonalWordListPath(const AppPaths& paths);

class SpellChecker {
 public:
  // Loads the dictionary and, when it exists, the personal word list.
  SpellChecker(const DictionaryFiles& dictionary, std::string personalListPath);
  ~SpellChecker();
  SpellChecker(const SpellChecker&) = delete;
  SpellChecker& operator=(const SpellChecker&) = delete;

  // True for a word of the dictionary (in any of the letter cases it allows),
  // of the personal list, or ignored. Answers are remembered, so asking
  // about a word again is cheap.
  bool IsCorrect(std::string_view word) const;
  // Replacements proposed by the dictionary, best first.
  std::vector<std::string> Suggestions(std::string_view word) const;

  // Accepts the word for as long as this checker lives.
  void IgnoreAll(std::string_view word);
  // Accepts the word and adds it to the personal list, which is written at
  // once. Raises AppError when the list cannot be written; the word is then
  // still accepted for as long as this checker lives.
  void AddToPersonalList(std::string_view word);

  const std::vector<std::string>& PersonalWords() const { return personalWords_; }

 private:
  class Dictionary;

  std::unique_ptr<Dictionary> dictionary_;
  std::string personalListPath_;
  std::vector<std::string> personalWords_;
};

}  // namespace tavrik
