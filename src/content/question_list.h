// The question list file and the answer files: reading them into the main
// window's list and writing the list back.
#pragma once

#include <string>
#include <string_view>

#include "core/faq_entry.h"
#include "core/question_list_file.h"

namespace tavrik {

struct AppState;

// Replaces app.List by the entries of the question list file and tells the
// view. Reports under "QfileToList"; a file that ends in the middle of an
// entry is reported as "Input past end of file" after the complete entries
// have been loaded.
void QfileToList(AppState& app);
// Replaces the question list file by app.List. Reports under
// "QfileFromList"; true when the file was written.
bool QfileFromList(AppState& app);
// The same without the report, for callers with their own: raises AppError.
void WriteQuestionList(AppState& app);

// Recomputes app.HeldQuestionCount and app.ReleasedQuestionCount.
void CountQuestions(AppState& app);

// True when a question's reference line is a plain file name: not empty,
// not "." or "..", and without "/" or "\". Any other reference line would
// name a file outside the project's folders.
bool IsSafeAnswerName(std::string_view referenceLine);

// FaqDir + reference line + ".TXT".
std::string AnswerFilePath(const AppState& app, std::string_view referenceLine);
// HtmlDir + reference line + "." + AnswerExt.
std::string AnswerPagePath(const AppState& app, std::string_view referenceLine);

// An answer as the editor shows it: the file's lines joined with CR LF and
// one final CR LF removed. Raises AppError when it cannot be read.
std::string ReadAnswer(std::string_view path);

}  // namespace tavrik
