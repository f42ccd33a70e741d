// Turning an answer file, plain text with HTML mixed in, into the HTML of its
// pages: paragraphs, line breaks, block regions copied as they stand, and
// "<INCLUDE" lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

struct AppState;
class ReadScope;

// One answer being turned into HTML.
struct AnswerInProgress {
  std::string html;
  // 1 or more inside a block; may go negative after stray closing tags.
  int depth = 0;
  // The messages of "<INCLUDE" files that could not be read, in order: the
  // page that uses this answer again shows them again.
  std::vector<std::string> includeMessages;
};

// What becomes of the message of an include that cannot be read: shown at
// once (generation), or only kept in includeMessages for the caller to show
// its own way (the editor's preview, which must not raise a box as the user
// types).
enum class IncludeMessages { Show, KeepOnly };

// Processes one line of an answer file (without its line break) and appends
// its HTML. An include names a file of the FAQ folder that must lie inside
// `scope`; "Can't locate INCLUDE file: " + name is shown for one that cannot
// be read, with the reason on a line of its own when it leads outside. The
// HTML does not depend on `messages`.
void ProcessAnswerLine(AppState& app, const ReadScope& scope, AnswerInProgress& answer,
                       std::string_view line, IncludeMessages messages = IncludeMessages::Show);

// Every line of an answer file's bytes through ProcessAnswerLine, from depth
// 0, letting pending window events run before each line.
AnswerInProgress AnswerToHtml(AppState& app, const ReadScope& scope,
                              std::string_view answerFileBytes,
                              IncludeMessages messages = IncludeMessages::Show);

}  // namespace tavrik
