// The replacement rule of ReplaceAll written out as plainly as it reads:
// find the first occurrence from the first character, cut it out, put the
// replacement in, and start again; a single left-to-right pass when the
// replacement itself holds the search text. Slow on purpose: it is the
// oracle the fast routines are checked against. Letter case is ignored
// through FoldCase of the whole text as it stands at each search.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"

namespace tavrik::fuzzing {

// How much scanning one literal replacement may do before it gives up: a
// replacement that keeps making new occurrences would never end, and one
// that ends only after a long time says nothing more than a short one.
inline constexpr std::size_t kLiteralBudget = 256u << 10;

class LiteralReplacer {
 public:
  explicit LiteralReplacer(std::size_t budget = kLiteralBudget) : budget_(budget) {}

  // The text after the rule, or nothing when the budget ran out first.
  std::optional<std::string> ReplaceAll(std::string text, std::string_view search,
                                        std::string_view replacement, bool matchCase) {
    if (text.empty() || search.empty()) return text;
    if (!Spend(text.size())) return std::nullopt;
    if (FoldCase(text).find(FoldCase(search)) == std::string::npos) return text;
    const std::string pattern = Key(search, matchCase);
    if (Key(replacement, matchCase).find(pattern) != std::string::npos) {
      return SinglePass(text, pattern, replacement, matchCase);
    }
    for (;;) {
      if (!Spend(text.size() + replacement.size())) return std::nullopt;
      const std::size_t at = Key(text, matchCase).find(pattern);
      if (at == std::string::npos) return text;
      text = text.substr(0, at) + std::string(replacement) + text.substr(at + pattern.size());
    }
  }

  bool exhausted() const { return spent_ > budget_; }

 private:
  static std::string Key(std::string_view text, bool matchCase) {
    return matchCase ? std::string(text) : FoldCase(text);
  }

  std::string SinglePass(const std::string& text, const std::string& pattern,
                         std::string_view replacement, bool matchCase) {
    // Occurrences of the text as it stood before the pass, left to right.
    const std::string hay = Key(text, matchCase);
    std::string out;
    std::size_t from = 0;
    for (;;) {
      const std::size_t at = hay.find(pattern, from);
      if (at == std::string::npos) break;
      out += text.substr(from, at - from);
      out += replacement;
      from = at + pattern.size();
    }
    out += text.substr(from);
    return out;
  }

  bool Spend(std::size_t amount) {
    spent_ += amount;
    return spent_ <= budget_;
  }

  std::size_t budget_;
  std::size_t spent_ = 0;
};

}  // namespace tavrik::fuzzing
