// The diagnostics log, debug message boxes and the fixed forms in which the
// program reports unexpected errors.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/app_error.h"

namespace tavrik {

class Host;
struct AppState;

// ProjectDir + "Tavrik.LOG", or "Tavrik.LOG" in the current folder when no
// project is open.
std::string LogFilePath(const AppState& app);

// In diagnostics mode, appends one entry: short date, a space, long time,
// ": " and the text, ended by CR LF. Otherwise does nothing.
void WriteLog(AppState& app, std::string_view text);

// In diagnostics mode, shows the text in a message box. Otherwise nothing.
void DebugMessage(AppState& app, std::string_view text);

// The report of a user-started procedure: the box "Error: " + number +
// " in: " + name + CR LF + description, and the log line without the
// description.
void ReportError(AppState& app, std::string_view procedureName, const AppError& error);

// The support routines' form: box "Error: " + number + ". " + description,
// titled with the routine's name; no log line.
void ReportRoutineError(Host& host, std::string_view routineName, const AppError& error);

// The short form of answer-file numbering: "Error: " + number + " in: " +
// name, both as the box and as the log line; the file and the system's
// reason follow when the error has them.
void ReportErrorWithoutDescription(AppState& app, std::string_view procedureName,
                                   const AppError& error);

// The upload form: the description, a line break, then "(Error #: " + number
// + " in: " + name + ")"; the log gets "Error: " + number + " in: " + name +
// a line break + the description.
void ReportUploadError(AppState& app, std::string_view procedureName, const AppError& error);

// Runs `body` as the user-started procedure `procedureName`: an error that
// escapes it is reported with ReportError. True when it ran to its end.
bool RunReported(AppState& app, std::string_view procedureName, const std::function<void()>& body);

}  // namespace tavrik
