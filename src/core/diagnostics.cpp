/*
 * Writes the diagnostics log and shows errors to the user through the host. The report functions
 * show their box first and log afterwards, so the user learns of the error even when the log
 * cannot be written. Logging goes through LogQuietly, which turns a failure of the log into
 * another box instead of a new exception. RunReported ties this together by running a procedure
 * and reporting what escapes it.
 */
#include "core/diagnostics.h"

#include "core/app_state.h"
#include "core/date_time.h"
#include "core/files.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"

namespace tavrik {

// The folder is worked out anew for each entry, so the log follows the project being opened or
// closed. ProjectDir is joined as it stands and has to end with its separator.
std::string LogFilePath(const AppState& app) {
  const std::string name = std::string(kProjectBaseName) + ".LOG";
  if (app.Context.FaqLoaded && !app.Context.ProjectDir.empty())
    return app.Context.ProjectDir + name;
  return CurrentFolder() + name;
}

void WriteLog(AppState& app, std::string_view text) {
  // Tested first, so that outside diagnostics mode neither the clock nor the disk is touched.
  if (!app.Context.DebugMode) return;
  const DateTime now = app.Now();
  std::string entry = DefaultShortDate(now) + " " + DefaultLongTime(now) + ": ";
  entry += text;
  entry += kCrLf;
  // Raises an AppError when the file cannot be written; code that is already reporting an error
  // calls LogQuietly instead.
  AppendToFile(LogFilePath(app), entry);
}

void DebugMessage(AppState& app, std::string_view text) {
  if (!app.Context.DebugMode) return;
  app.host.ShowMessage(std::string(text), kProgramTitle);
}

namespace {

std::string InName(const AppError& error, std::string_view procedureName) {
  return "Error: " + std::to_string(error.number()) + " in: " + std::string(procedureName);
}

// A log that cannot be written is one more error of the procedure being
// reported; it is shown, but not logged again.
void LogQuietly(AppState& app, std::string_view procedureName, std::string_view text) {
  try {
    WriteLog(app, text);
  } catch (const AppError& e) {
    app.host.ShowErrorReport(InName(e, procedureName) + kCrLf + e.DescriptionAndDetail(),
                             kProgramTitle);
  }
}

}  // namespace

void ReportError(AppState& app, std::string_view procedureName, const AppError& error) {
  const std::string head = InName(error, procedureName);
  app.host.ShowErrorReport(head + kCrLf + error.DescriptionAndDetail(), kProgramTitle);
  LogQuietly(app, procedureName, head);
  // The detail gets an entry of its own, after the one with just the number and name.
  if (!error.Detail().empty()) LogQuietly(app, procedureName, head + ": " + error.Detail());
}

void ReportErrorWithoutDescription(AppState& app, std::string_view procedureName,
                                   const AppError& error) {
  // The short form leaves the description out; the file and the system's
  // reason, when known, still follow on a line of their own.
  const std::string head = InName(error, procedureName);
  const std::string detail = error.Detail();
  app.host.ShowErrorReport(detail.empty() ? head : head + kCrLf + detail, kProgramTitle);
  LogQuietly(app, procedureName, head);
  if (!detail.empty()) LogQuietly(app, procedureName, head + ": " + detail);
}

void ReportUploadError(AppState& app, std::string_view procedureName, const AppError& error) {
  app.host.ShowErrorReport(error.description() + kCrLf +
                               "(Error #: " + std::to_string(error.number()) +
                               " in: " + std::string(procedureName) + ")",
                           kProgramTitle);
  LogQuietly(app, procedureName, InName(error, procedureName) + kCrLf + error.description());
}

bool RunReported(AppState& app, std::string_view procedureName, const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (...) {
    // The conversion works on the exception being handled, so it has to be called inside this
    // handler.
    ReportError(app, procedureName, CurrentExceptionAsAppError());
    return false;
  }
}

}  // namespace tavrik
