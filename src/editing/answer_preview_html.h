// The answer editor's preview: the answer box's text turned into HTML by the
// code that generation uses, wrapped in a page the preview window shows.
//
// Rules: the answer's HTML is exactly the HTML generation makes of the same
// text (the same lines, the same "<INCLUDE" files from the same folders);
// an include that cannot be read is not shown in a box but named at the top
// of the page, in generation's words; nothing is written and no window
// events are let run, so it is safe to call on every keystroke.
#pragma once

#include <string>
#include <string_view>

#include "generator/answer_text.h"

namespace tavrik {

struct AppState;
class ReadScope;

// The answer's HTML as generation makes it of `answerText` (UTF-8; lines
// end with CR LF, LF or CR), with the messages of unreadable includes kept
// rather than shown.
AnswerInProgress PreviewAnswerHtml(AppState& app, const ReadScope& scope,
                                   std::string_view answerText);

// A whole HTML document (UTF-8) around the answer's HTML: the include
// messages first, each in a paragraph of its own, then the answer.
std::string PreviewPage(const AnswerInProgress& answer);

struct AnswerPreviewPage {
  std::string html;  // the page, as PreviewPage makes it
  // The folder the page's relative links and images lead into: the
  // project's HTML output folder, where the answer's page is written (with
  // trailing separator; empty when no project is open).
  std::string baseFolder;
};

// The preview of `answerText` for the open project, reading includes from
// the folders a generation run would (the settings as they stand now).
AnswerPreviewPage MakeAnswerPreview(AppState& app, std::string_view answerText);

}  // namespace tavrik
