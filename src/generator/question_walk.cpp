/*
 * Pairs up the lines of a question list with a single pending entry: the first usable line fills
 * its question, the next its reference, and the full entry is stored.
 */
#include "generator/question_walk.h"

#include "core/text.h"
#include "core/text_lines.h"

namespace tavrik {

bool WalkEntry::IsInsert() const { return EqualsNoCase(ReferenceLine, "@INSERT"); }
bool WalkEntry::IsFullFaqLink() const { return EqualsNoCase(ReferenceLine, "@MAKEFULLFAQ"); }

std::vector<WalkEntry> WalkQuestionList(std::string_view bytes) {
  std::vector<WalkEntry> entries;
  WalkEntry pending;
  bool haveQuestion = false;
  ForEachLine(bytes, [&](std::string_view line) {
    if (line.empty() || line[0] == ';') return;
    if (!haveQuestion) {
      pending.QuestionLine = line;
      haveQuestion = true;
      return;
    }
    pending.ReferenceLine = line;
    entries.push_back(std::move(pending));
    pending = WalkEntry{};
    haveQuestion = false;
  });
  // A question still pending here is dropped, so each returned entry has a reference line that is
  // not empty; FormatName needs that, as substr(1) throws on an empty string.
  return entries;
}

}  // namespace tavrik
