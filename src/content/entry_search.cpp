/*
 * Finds list entries by answer number, by question text or by answer text, and returns their
 * positions in app.List. FindEntries first decides whether the search text is a number, because a
 * number overrides the chosen scope. It is then normalized by LeadingNumberText and turned by
 * FaqNumberReference into the reference to look for. Text searches compare decoded text without
 * regard to letter case. Nothing here changes the list or the files.
 */
#include "content/entry_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/question_list.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/encoding.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number at text[pos]: sign, digits, optional fraction and, when
// `withExponent`, an exponent. Returns the end of the number, or pos when
// there is none.
std::size_t ScanNumber(std::string_view text, std::size_t pos, bool withExponent) {
  std::size_t i = pos;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digitsStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  // At least one digit is needed before or after the point: "5." and "-.5" are numbers, "." and
  // "+" are not.
  bool any = i > digitsStart;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    any = any || i > fractionStart;
  }
  if (!any) return pos;
  if (withExponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t expStart = j;
    while (j < text.size() && IsDigit(text[j])) ++j;
    // The exponent counts only if it has digits: in "12e+" the number ends after "12".
    if (j > expStart) i = j;
  }
  return i;
}

std::string DecodedForMatching(std::string_view bytes) {
  // Answers and lists made on Windows are Windows-1252; the search box is
  // UTF-8. Comparing decoded texts lets "é" find "é" in either.
  return DecodeToUtf8(bytes);
}

}  // namespace

bool ConvertsToInteger16(std::string_view text) {
  const std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  const std::size_t end = ScanNumber(t, 0, true);
  // The number must fill the whole text, so "12abc" is refused here although LeadingNumberText
  // would take 12 from it.
  if (end == 0 || end != t.size()) return false;
  const double value = std::strtod(t.c_str(), nullptr);
  // The classic conversion rounds halves to even.
  const double rounded = std::nearbyint(value);
  // The range is tested after rounding: 32767.5 becomes 32768 and is refused, while -32768.5
  // becomes -32768 and passes.
  return rounded >= -32768.0 && rounded <= 32767.0;
}

std::string LeadingNumberText(std::string_view text) {
  const std::string t = TrimSpaces(text);
  const std::size_t end = ScanNumber(t, 0, true);
  if (end == 0) return "0";
  double value = std::strtod(t.substr(0, end).c_str(), nullptr);
  if (value == 0.0) value = 0.0;  // no "-0"
  char buffer[64];
  // Whole numbers below 1e15 are written without point or exponent, so "007" and "7.0" both give
  // "7". Others keep up to 15 significant digits, as "1.5" does.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
  }
  return buffer;
}

std::string FaqNumberReference(AppState& app, const std::string& number) {
  std::string text = number;
  if (!EqualsNoCase(ProjectString(app, "ReallyArcaneStuff", "PadAnswerFileNumbers"), "NO")) {
    // Has to come before the padding, where 5 - text.size() would wrap around for a longer text.
    // With padding on, "42" becomes "00042".
    if (text.size() > 5) throw AppError(ErrorNumber::InvalidCall);
    text = std::string(5 - text.size(), '0') + text;
  }
  return app.Context.AnswerFileBaseName + text;
}

FindOutcome FindEntries(AppState& app, const std::string& searchText, FindScope scope) {
  FindOutcome outcome;
  if (searchText.empty()) return outcome;
  const bool isNumber = ConvertsToInteger16(searchText);
  const std::string needle = DecodedForMatching(searchText);

  auto add = [&](std::size_t i) {
    outcome.matches.push_back({app.List[i].ListText(), static_cast<int>(i)});
  };

  // Typing "42" looks for an answer number even when the scope is questions or answers.
  if (scope == FindScope::FaqNumber || isNumber) {
    const std::string number = LeadingNumberText(searchText);
    // Zero also stands for text with no leading number, such as "abc" in the FaqNumber scope. The
    // search ends with searched still false.
    if (number == "0") {
      app.host.Beep();
      outcome.clearSearchBox = true;
      return outcome;
    }
    // This can throw out of FindEntries: "123456" in the FaqNumber scope has six digits, too many
    // to pad.
    const std::string reference = FaqNumberReference(app, number);
    for (std::size_t i = 0; i < app.List.size(); ++i) {
      if (ContainsNoCase(app.List[i].ReferenceLine, reference)) add(i);
    }
  } else if (scope == FindScope::Questions) {
    for (std::size_t i = 0; i < app.List.size(); ++i) {
      if (ContainsNoCase(DecodedForMatching(app.List[i].ListText()), needle)) add(i);
    }
  } else {
    for (std::size_t i = 0; i < app.List.size(); ++i) {
      const FaqEntry& e = app.List[i];
      // Headings and commands have no answer file; a reference line that
      // would reach outside the FAQ folder is not read either.
      if (!e.IsQuestion() || !IsSafeAnswerName(e.ReferenceLine)) continue;
      std::string answer;
      try {
        if (!ReadWholeFile(AnswerFilePath(app, e.ReferenceLine), answer)) continue;
      } catch (const AppError&) {
        // One unreadable answer file is passed over, so the other entries are still searched.
        continue;
      }
      if (ContainsNoCase(DecodedForMatching(answer), needle)) add(i);
    }
  }
  // Set even when nothing matched, which lets the caller tell an empty result from a search that
  // never ran.
  outcome.searched = true;
  app.host.Beep();
  return outcome;
}

}  // namespace tavrik
