/*
 * Walks the misspelled words of a text past the user and returns the text with the chosen
 * replacements. OpenSpellChecker finds a dictionary, the shorter SpellCheckText overload reports a
 * missing language and hands over to the longer one, and SpellingWalk does the work. The walk
 * copies the text piece by piece into an output string, deciding on one word at a time, so the
 * word positions found in the original stay valid however long the replacements are.
 * ReportSpellCheck is a separate step for the caller, who must have kept the text from before the
 * check.
 */
#include "editing/spell_check.h"

#include <map>

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/encoding.h"
#include "core/settings.h"
#include "editing/spell_words.h"

namespace tavrik {

namespace {

constexpr const char* kFallbackDictionary = "en_US";
// How much of the line the dialog shows on each side of the word, in
// characters.
constexpr std::size_t kContextReach = 80;

// The start of the text `reach` characters before `end` (never inside a
// character).
std::size_t BackBy(std::string_view text, std::size_t end, std::size_t reach) {
  // Steps back over whole UTF-8 characters: bytes of the form 10xxxxxx continue a character, so
  // the inner loop goes on to its first byte. Stops at 0 when fewer than `reach` characters come
  // before.
  std::size_t p = end;
  for (std::size_t n = 0; n < reach && p > 0; ++n) {
    --p;
    while (p > 0 && (static_cast<unsigned char>(text[p]) & 0xC0) == 0x80) --p;
  }
  return p;
}

// The end of the text `reach` characters after `start`.
std::size_t ForwardBy(std::string_view text, std::size_t start, std::size_t reach) {
  std::size_t p = start;
  for (std::size_t n = 0; n < reach && p < text.size(); ++n) NextCodePoint(text, p);
  return p;
}

// The words of one text put to the user in order, building the changed text
// as it goes.
class SpellingWalk {
 public:
  // Keeps only a view of the text, so the caller's text must outlive the walk.
  SpellingWalk(Host& host, SpellChecker& checker, std::string_view text)
      : host_(host), checker_(checker), text_(text) {}

  // Can run once per object, since it moves the output string out at the end. `copied` is the
  // position in the original up to which everything has been dealt with.
  std::string Run() {
    std::size_t copied = 0;
    for (const TextWord& w : CheckableWords(text_)) {
      out_.append(text_, copied, w.start - copied);
      // Moved past the word before Visit, which appends the word or its replacement itself. After
      // a cancel the final append therefore starts right behind the kept word and neither repeats
      // nor drops it.
      copied = w.start + w.length;
      std::string_view word = text_.substr(w.start, w.length);
      if (!Visit(word, copied)) break;
    }
    out_.append(text_.substr(copied));
    return std::move(out_);
  }

 private:
  // Appends the word or what replaces it; false when the user cancelled
  // (the word is then kept).
  bool Visit(std::string_view word, std::size_t after) {
    // Looked up before the checker is asked, so that a Change All answer settles later occurrences
    // without a question. The match is exact in letter case: a rule for "teh" does not touch
    // "Teh".
    if (auto change = changeAll_.find(word); change != changeAll_.end()) {
      out_ += change->second;
      return true;
    }
    if (checker_.IsCorrect(word)) {
      out_ += word;
      return true;
    }
    SpellingAnswer answer = host_.AskSpelling(Question(word, after));
    switch (answer.action) {
      case SpellingAction::ChangeAll:
        changeAll_.emplace(std::string(word), answer.replacement);
        [[fallthrough]];
      case SpellingAction::Change:
        out_ += answer.replacement;
        return true;
      case SpellingAction::IgnoreAll:
        // The checker accepts the word from now on, so later occurrences pass IsCorrect; this
        // occurrence is appended unchanged below the switch.
        checker_.IgnoreAll(word);
        break;
      case SpellingAction::AddToDictionary:
        Add(word);
        break;
      case SpellingAction::Ignore:
        break;
      case SpellingAction::Cancel:
        out_ += word;
        return false;
    }
    out_ += word;
    return true;
  }

  // A personal list that cannot be written is reported here and the walk goes on; letting the
  // error out would lose the changes made so far.
  void Add(std::string_view word) {
    try {
      checker_.AddToPersonalList(word);
    } catch (const AppError& e) {
      ReportRoutineError(host_, "SpellCheckText", e);
    }
  }

  // The word in its line as it stands now: the changed text before it, the
  // original after it.
  SpellingQuestion Question(std::string_view word, std::size_t after) const {
    // The line's start is sought in the output and its end in the original, because the two differ
    // in length once a word has been replaced. For "a teh b" with nothing changed yet, the output
    // is "a ", lineStart is 0 and wordStart is 2.
    std::size_t lineStart = out_.find_last_of("\r\n");
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    std::size_t lineEnd = text_.find_first_of("\r\n", after);
    if (lineEnd == std::string_view::npos) lineEnd = text_.size();
    std::string line = out_.substr(lineStart) + std::string(word);
    std::size_t wordStart = out_.size() - lineStart;
    line.append(text_.substr(after, lineEnd - after));

    // Cuts a long line down around the word. In an ASCII line of 300 characters with a five-letter
    // word at 200, from is 120 and to is 285, so the word starts at 80 in the context. The offsets
    // count bytes, not characters.
    std::size_t from = BackBy(line, wordStart, kContextReach);
    std::size_t to = ForwardBy(line, wordStart + word.size(), kContextReach);
    SpellingQuestion q;
    q.word = std::string(word);
    q.context = line.substr(from, to - from);
    q.wordStart = wordStart - from;
    q.suggestions = checker_.Suggestions(word);
    return q;
  }

  Host& host_;
  SpellChecker& checker_;
  std::string_view text_;
  std::string out_;
  // Misspelled word to replacement, for this walk only; std::less<> allows a lookup by string_view
  // without building a string.
  std::map<std::string, std::string, std::less<>> changeAll_;
};

}  // namespace

SpellCheckerChoice OpenSpellChecker(AppState& app) {
  SpellCheckerChoice choice;
  choice.language = ProjectString(app, "APP", "SpellCheckLanguage");
  if (choice.language.empty()) choice.language = kDefaultSpellLanguage;
  const std::vector<std::string>& folders = app.paths.DictionaryDirs;
  std::optional<DictionaryFiles> files;
  // A language number without a dictionary name leaves `files` empty, just like a name whose files
  // are not found, so both take the fallback below.
  if (std::optional<std::string> name = DictionaryNameForLanguage(choice.language)) {
    files = FindDictionary(*name, folders);
  }
  if (!files) {
    choice.languageMissing = true;
    files = FindDictionary(kFallbackDictionary, folders);
  }
  // The checker stays null when the fallback dictionary is not found either; callers must test it
  // before use.
  if (files) {
    choice.checker = std::make_unique<SpellChecker>(*files, PersonalWordListPath(app.paths));
  }
  return choice;
}

void SayWhenLanguageMissing(AppState& app, const SpellCheckerChoice& choice) {
  if (!choice.languageMissing) return;
  app.host.ShowMessage("Unable to set the spell check to use language id " + choice.language,
                       kProgramTitle);
}

std::string SpellCheckText(AppState& app, std::string_view text) {
  SpellCheckerChoice choice = OpenSpellChecker(app);
  SayWhenLanguageMissing(app, choice);
  if (!choice.checker) return std::string(text);
  return SpellCheckText(app, text, *choice.checker);
}

std::string SpellCheckText(AppState& app, std::string_view text, SpellChecker& checker) {
  return SpellingWalk(app.host, checker, text).Run();
}

void ReportSpellCheck(AppState& app, std::string_view before, std::string_view after,
                      SpellCheckCaller caller) {
  if (before == after) {
    app.host.ShowMessage("Spell check made no changes", kProgramTitle);
    return;
  }
  // Changed text started from the keys ends here without a message or a log entry.
  if (caller != SpellCheckCaller::Button) return;
  WriteLog(app, "Original text:");
  WriteLog(app, before);
  WriteLog(app, "Returned by spell checker:");
  WriteLog(app, after);
}

}  // namespace tavrik
