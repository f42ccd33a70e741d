/*
 * Feeds the answer text line by line through the generator's ProcessAnswerLine, which gathers HTML
 * and include messages in one AnswerInProgress, then wraps both in a fixed page shell.
 * MakeAnswerPreview runs these two steps in that order with a read scope made anew for each call,
 * and pairs the page with the HTML output folder. Messages are escaped as they are added; the
 * answer's HTML goes in as it is.
 */
#include "editing/answer_preview_html.h"

#include "content/project_files.h"
#include "core/app_state.h"
#include "core/text_lines.h"

namespace tavrik {

namespace {

constexpr std::string_view kPageStart =
    "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head><body>\r\n";
constexpr std::string_view kPageEnd = "</body></html>\r\n";
constexpr std::string_view kMessageStart = "<p style=\"color:#b00000\">";

// A message as HTML text: markup characters escaped, line breaks as <br>.
void AppendMessage(std::string& html, std::string_view message) {
  html += kMessageStart;
  for (std::size_t k = 0; k < message.size(); ++k) {
    const char c = message[k];
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '\r':
        // CR LF is one break: the LF is skipped here, so a, CR LF, b gives one br tag, not two.
        if (k + 1 < message.size() && message[k + 1] == '\n') ++k;
        html += "<br>";
        break;
      case '\n':
        html += "<br>";
        break;
      default:
        html += c;
    }
  }
  html += "</p>\r\n";
}

}  // namespace

AnswerInProgress PreviewAnswerHtml(AppState& app, const ReadScope& scope,
                                   std::string_view answerText) {
  AnswerInProgress answer;
  // Only a guess at the size; longer HTML still fits, at the cost of a reallocation.
  answer.html.reserve(answerText.size() + answerText.size() / 4 + 64);
  ForEachLine(answerText, [&](std::string_view line) {
    ProcessAnswerLine(app, scope, answer, line, IncludeMessages::KeepOnly);
  });
  return answer;
}

std::string PreviewPage(const AnswerInProgress& answer) {
  std::string page;
  page.reserve(kPageStart.size() + answer.html.size() + kPageEnd.size() + 256);
  page += kPageStart;
  for (const std::string& message : answer.includeMessages) AppendMessage(page, message);
  page += answer.html;
  page += kPageEnd;
  return page;
}

AnswerPreviewPage MakeAnswerPreview(AppState& app, std::string_view answerText) {
  const ReadScope scope = ReadScope::ForProject(app);
  return {PreviewPage(PreviewAnswerHtml(app, scope, answerText)), app.Context.HtmlDir};
}

}  // namespace tavrik
