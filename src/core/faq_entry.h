// One entry of the question list: its stored text and its reference line.
#pragma once

#include <string>
#include <vector>

namespace tavrik {

struct FaqEntry {
  // The display text as the question list file stores it: a held question
  // begins with "*". The main window's list shows a question indented by one
  // TAB (see ListText).
  std::string Text;
  // The answer file name without ".TXT" for a question; "@" + a command or
  // special text format name for any other entry.
  std::string ReferenceLine;

  bool IsQuestion() const { return ReferenceLine.empty() || ReferenceLine[0] != '@'; }
  bool IsHeld() const { return IsQuestion() && !Text.empty() && Text[0] == '*'; }
  // The text as the main window lists it: TAB + Text for a question, Text
  // for any other entry.
  std::string ListText() const { return IsQuestion() ? "\t" + Text : Text; }
  // The reference line's command or format name, without its "@".
  std::string CommandName() const { return IsQuestion() ? std::string() : ReferenceLine.substr(1); }

  friend bool operator==(const FaqEntry&, const FaqEntry&) = default;
};

using EntryList = std::vector<FaqEntry>;

// One row of the question table: a question entry's stored text (with its
// "*" when held, and any "|" part) and its reference line.
struct QuestionRow {
  std::string Question;
  std::string ReferenceLine;
};

inline constexpr int kQuestionTableCapacity = 1024;

}  // namespace tavrik
