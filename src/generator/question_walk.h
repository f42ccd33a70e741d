// The question list as generation reads it: pairs of a question line and a
// reference line, where empty lines and ";" comment lines are skipped
// wherever a line is expected, and the end of the file ends the list
// cleanly, also in the middle of a pair.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

struct WalkEntry {
  std::string QuestionLine;
  std::string ReferenceLine;

  bool IsQuestion() const { return ReferenceLine[0] != '@'; }
  bool IsHeld() const { return !QuestionLine.empty() && QuestionLine[0] == '*'; }
  // "@INSERT" and "@MAKEFULLFAQ", in any letter case.
  bool IsInsert() const;
  bool IsFullFaqLink() const;
  // The special text format a heading entry names: its reference line
  // without the "@".
  std::string FormatName() const { return ReferenceLine.substr(1); }
};

std::vector<WalkEntry> WalkQuestionList(std::string_view bytes);

}  // namespace tavrik
