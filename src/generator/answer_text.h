// Turning an answer file, plain text with HTML mixed in, into the HTML of its
// pages: paragraphs, line breaks, block regions copied as they stand, and
// "<INCLUDE" lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

struct AppState;

// One answer being turned into HTML.
struct AnswerInProgress {
  std::string html;
  // 1 or more inside a block; may go negative after stray closing tags.
  int depth = 0;
  // Names of "<INCLUDE" files that could not be read, in order: the page
  // that uses this answer again shows their messages again.
  std::vector<std::string> missingIncludes;
};

// Processes one line of an answer file (without its line break) and appends
// its HTML. Shows "Can't locate INCLUDE file: " + name for an include that
// cannot be read.
void ProcessAnswerLine(AppState& app, AnswerInProgress& answer, std::string_view line);

// Every line of an answer file's bytes through ProcessAnswerLine, from depth
// 0, letting pending window events run before each line.
AnswerInProgress AnswerToHtml(AppState& app, std::string_view answerFileBytes);

}  // namespace tavrik
