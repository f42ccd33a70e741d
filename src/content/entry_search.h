// Finding entries for the find window: in the questions, in the answers or
// by answer file number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

struct AppState;

enum class FindScope { Questions, Answers, FaqNumber };

struct FindMatch {
  std::string listText;  // the entry as the main list shows it
  int index = 0;         // 0-based position in the main list
};

struct FindOutcome {
  // False when the search did not run: an empty search text, or a number
  // search whose number is 0 (the search box is then to be emptied).
  bool searched = false;
  bool clearSearchBox = false;
  std::vector<FindMatch> matches;
};

// Runs one search, beeping when it has run. A search text that converts to a
// 16-bit integer is always a number search. Raises AppError when a number
// does not fit the 5 digits of answer file names.
FindOutcome FindEntries(AppState& app, const std::string& searchText, FindScope scope);

// True when the text converts to a 16-bit integer the way the classic
// integer conversion does it (spaces around it, a sign, a fraction that
// rounds, an exponent).
bool ConvertsToInteger16(std::string_view text);
// The value of the text's leading number in decimal ("12" for " 12abc",
// "12.5" for "12.50", "0" when the text has no leading number).
std::string LeadingNumberText(std::string_view text);

// The reference-line text a number search looks for: the base name and the
// number, padded to 5 digits unless ReallyArcaneStuff/PadAnswerFileNumbers
// is "NO". Raises AppError for a number of more than 5 digits when padding.
std::string FaqNumberReference(AppState& app, const std::string& number);

}  // namespace tavrik
