/*
 * Checks UTF-8 words against a Hunspell dictionary that may use another character set.
 * SpellChecker keeps the personal list and its file, while the nested Dictionary owns Hunspell,
 * the two converters and a cache of answers. A word is converted on the way in and suggestions are
 * converted back on the way out. Ignored and personal words both go through Dictionary::Accept,
 * which adds them to the loaded Hunspell object and empties the cache.
 */
#include "editing/spell_checker.h"

#include <iconv.h>

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "core/app_paths.h"
#include "core/encoding.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/text.h"

#include <hunspell.hxx>

namespace tavrik {

namespace {

// The iconv name of a dictionary's SET ("ISO8859-1", "microsoft-cp1251",
// "KOI8-R" ...).
std::string IconvName(std::string set) {
  // Drops the ten characters of the prefix, so "microsoft-cp1251" becomes "cp1251".
  if (StartsWithNoCase(set, "microsoft-")) set = set.substr(10);
  return set;
}

// Converts between UTF-8 and one other character set; nothing when a text
// cannot be converted.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : handle_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (Usable()) iconv_close(handle_);
  }
  // A copy would close the same iconv handle a second time.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // iconv_open's failure value is (iconv_t)-1.
  bool Usable() const {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return handle_ != reinterpret_cast<iconv_t>(-1);
  }

  // Call only when Usable() is true, as the handle goes to iconv unchecked.
  std::optional<std::string> operator()(std::string_view text) const {
    // Four output bytes for each input byte, plus eight spare: a five-byte word gets 28. The
    // unused tail is cut off after the conversion.
    std::string out(text.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* put = out.data();
    std::size_t outLeft = out.size();
    // Puts the handle back in its initial state, so that a conversion that failed halfway leaves
    // nothing behind for the next word.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(handle_, &in, &inLeft, &put, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t handle_;
};

}  // namespace

std::string PersonalWordListPath(const AppPaths& paths) {
  return paths.SettingsDir() + kPersonalWordListName;
}

// Hunspell in the dictionary's own character set, behind UTF-8 words.
class SpellChecker::Dictionary {
 public:
  explicit Dictionary(const DictionaryFiles& files)
      : hunspell_(files.affixPath.c_str(), files.wordsPath.c_str()) {
    std::string set = hunspell_.get_dict_encoding();
    if (!EqualsNoCase(set, "UTF-8") && !set.empty()) {
      toDictionary_ = std::make_unique<Converter>(IconvName(set), "UTF-8");
      fromDictionary_ = std::make_unique<Converter>("UTF-8", IconvName(set));
      // The converters are kept as a pair or not at all. Without them ToDictionary passes words on
      // unchanged and FromDictionary uses DecodeToUtf8.
      if (!toDictionary_->Usable() || !fromDictionary_->Usable()) {
        toDictionary_.reset();
        fromDictionary_.reset();
      }
    }
  }

  std::optional<std::string> ToDictionary(std::string_view word) const {
    if (!toDictionary_) return std::string(word);
    return (*toDictionary_)(word);
  }
  std::string FromDictionary(const std::string& word) const {
    if (!fromDictionary_) return DecodeToUtf8(word);
    return (*fromDictionary_)(word).value_or(std::string());
  }

  bool IsCorrect(std::string_view word) {
    auto known = answers_.find(std::string(word));
    if (known != answers_.end()) return known->second;
    std::optional<std::string> inSet = ToDictionary(word);
    // A word that cannot be converted counts as correct, so the user is not asked about a word the
    // dictionary could not contain.
    bool correct = !inSet || hunspell_.spell(*inSet);
    answers_.emplace(word, correct);
    return correct;
  }

  std::vector<std::string> Suggestions(std::string_view word) {
    std::vector<std::string> out;
    std::optional<std::string> inSet = ToDictionary(word);
    if (!inSet) return out;
    for (const std::string& s : hunspell_.suggest(*inSet)) {
      std::string utf8 = FromDictionary(s);
      // FromDictionary returns an empty string for a suggestion it cannot convert; such
      // suggestions are left out.
      if (!utf8.empty()) out.push_back(std::move(utf8));
    }
    return out;
  }

  void Accept(std::string_view word) {
    // Hunspell's add changes only the dictionary in memory, not its files. A word that cannot be
    // converted is skipped, as IsCorrect accepts it anyway.
    if (std::optional<std::string> inSet = ToDictionary(word)) hunspell_.add(*inSet);
    answers_.clear();  // other letter cases of the word may now be right too
  }

 private:
  Hunspell hunspell_;
  std::unique_ptr<Converter> toDictionary_;
  std::unique_ptr<Converter> fromDictionary_;
  // Answers by UTF-8 word, exact in letter case. They hold only until the next accepted word, so
  // whatever adds to hunspell_ must clear them.
  std::unordered_map<std::string, bool> answers_;
};

SpellChecker::SpellChecker(const DictionaryFiles& dictionary, std::string personalListPath)
    : dictionary_(std::make_unique<Dictionary>(dictionary)),
      personalListPath_(std::move(personalListPath)) {
  // A list that cannot be read leaves the personal words empty and is no error here. Blank lines
  // are skipped, and each word is also given to Hunspell, which knows nothing of the list.
  if (std::optional<std::string> bytes = TryReadFileBytes(personalListPath_)) {
    for (const std::string& line : SplitLines(DecodeToUtf8(*bytes))) {
      std::string word = TrimBlanks(line);
      if (word.empty()) continue;
      personalWords_.push_back(word);
      dictionary_->Accept(word);
    }
  }
}

// Defined here because the header only declares Dictionary, and unique_ptr needs the complete type
// to delete it.
SpellChecker::~SpellChecker() = default;

bool SpellChecker::IsCorrect(std::string_view word) const { return dictionary_->IsCorrect(word); }

std::vector<std::string> SpellChecker::Suggestions(std::string_view word) const {
  return dictionary_->Suggestions(word);
}

void SpellChecker::IgnoreAll(std::string_view word) { dictionary_->Accept(word); }

void SpellChecker::AddToPersonalList(std::string_view word) {
  // Accepted before the file is written, so a failed write still leaves the word accepted in this
  // session.
  dictionary_->Accept(word);
  // A word already listed returns without writing the file again. The comparison is exact, so
  // "Tavrik" and "tavrik" are two entries.
  if (std::find(personalWords_.begin(), personalWords_.end(), word) != personalWords_.end()) {
    return;
  }
  personalWords_.emplace_back(word);
  CreateFolders(GetPathPart(personalListPath_));
  // The whole list is rewritten each time from personalWords_, not appended to the file.
  WriteFileAtomic(personalListPath_, JoinLines(personalWords_) + kCrLf);
}

}  // namespace tavrik
