/*
 * Reads and writes settings through app.ini, turning failures into reports and neutral results.
 * The project and application helpers supply the file's path and pass on to the INI routines,
 * which catch the exceptions. Text is encoded before it is written and decoded after it is read,
 * ahead of any number parsing. SettingsBatch works on the same app.ini, so the ordinary write
 * routines need no change to take part in a batch; a failure of the grouped rewrite surfaces in
 * Commit or in the destructor.
 */
#include "core/settings.h"

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/text.h"

namespace tavrik {

namespace {

constexpr const char* kCrCode = "%!CR!%";
constexpr const char* kLfCode = "%!LF!%";

// The support routines' report, once for the same failure on the same
// file: one unreadable project file is one message, not one per key.
void ReportSettingsFailure(AppState& app, std::string_view routineName, const AppError& error) {
  if (app.ini.IsNewFailure(error)) ReportRoutineError(app.host, routineName, error);
}

}  // namespace

std::string EncodeSettingValue(std::string_view value) {
  std::string stored;
  stored.reserve(value.size());
  // CR and LF are coded separately, so each kind of line break survives: "a", CR, LF, "b" is
  // stored as "a%!CR!%%!LF!%b".
  for (char c : value) {
    if (c == '\r') {
      stored += kCrCode;
    } else if (c == '\n') {
      stored += kLfCode;
    } else {
      stored.push_back(c);
    }
  }
  return stored;
}

std::string DecodeSettingValue(std::string_view stored) {
  std::string value(stored);
  // Both codes contain "%", so a value without one needs no replacing.
  if (value.find('%') == std::string::npos) return value;
  ReplaceAll(value, kCrCode, "\r", false);
  ReplaceAll(value, kLfCode, "\n", false);
  return value;
}

int ParseSettingInteger(std::string_view value, bool& ok) {
  ok = true;
  std::size_t pos = value.find_first_not_of(" \t");
  // Blank text counts as 0 with ok still true, and so does text without leading digits, such as
  // "abc". "-12px" gives -12.
  if (pos == std::string_view::npos) return 0;
  bool negative = false;
  if (value[pos] == '+' || value[pos] == '-') {
    negative = value[pos] == '-';
    ++pos;
  }
  // Digits past the 16-bit range only need to be seen, not added up.
  long magnitude = 0;
  for (; pos < value.size() && value[pos] >= '0' && value[pos] <= '9'; ++pos) {
    // The test must let 32768 through: that is a valid magnitude for a negative number, and a
    // further digit has to push it out of range. "-327680" reaches 327680 and is refused; with a
    // stricter test it would stop at 32768 and pass. Growth ends at 327689 at most, so a long
    // digit string cannot overflow.
    if (magnitude <= 32768) magnitude = magnitude * 10 + (value[pos] - '0');
  }
  long result = negative ? -magnitude : magnitude;
  if (result < -32768 || result > 32767) {
    ok = false;
    return 0;
  }
  return static_cast<int>(result);
}

std::string INIGetSettingString(AppState& app, std::string_view section, std::string_view key,
                                std::string_view file) {
  try {
    std::optional<std::string> stored = app.ini.Read(file, section, key);
    // A missing key and a failed read both give empty text, which callers such as ReadINI take as
    // a cue for their default.
    return stored ? DecodeSettingValue(*stored) : std::string();
  } catch (...) {
    ReportSettingsFailure(app, "INIGetSettingString", CurrentExceptionAsAppError());
    return {};
  }
}

int INIGetSettingInteger(AppState& app, std::string_view section, std::string_view key,
                         std::string_view file) {
  try {
    std::optional<std::string> stored = app.ini.Read(file, section, key);
    if (!stored) return 0;
    const std::string text = DecodeSettingValue(*stored);
    bool ok = true;
    int value = ParseSettingInteger(text, ok);
    // Thrown into this function's own catch, so an overflow takes the same report path as a failed
    // read and also yields 0.
    if (!ok) {
      // The key and its value, so that the user can find and mend it.
      throw AppError::OnFile(ErrorNumber::Overflow, ResolvePath(file),
                             "[" + std::string(section) + "] " + std::string(key) + "=" + text +
                                 " is not a number from -32768 to 32767");
    }
    return value;
  } catch (...) {
    ReportSettingsFailure(app, "INIGetSettingInteger", CurrentExceptionAsAppError());
    return 0;
  }
}

bool INIWriteSetting(AppState& app, std::string_view section, std::string_view key,
                     std::string_view value, std::string_view file) {
  try {
    app.ini.Write(file, section, key, EncodeSettingValue(value));
    return true;
  } catch (...) {
    ReportSettingsFailure(app, "INIWriteSetting", CurrentExceptionAsAppError());
    return false;
  }
}

std::string ProjectString(AppState& app, std::string_view section, std::string_view key) {
  return INIGetSettingString(app, section, key, app.Context.ProjectFilePath);
}

int ProjectInteger(AppState& app, std::string_view section, std::string_view key) {
  return INIGetSettingInteger(app, section, key, app.Context.ProjectFilePath);
}

bool WriteProjectSetting(AppState& app, std::string_view section, std::string_view key,
                         std::string_view value) {
  return INIWriteSetting(app, section, key, value, app.Context.ProjectFilePath);
}

std::string AppSettingString(AppState& app, std::string_view section, std::string_view key) {
  return INIGetSettingString(app, section, key, app.paths.AppSettingsPath);
}

bool WriteAppSetting(AppState& app, std::string_view section, std::string_view key,
                     std::string_view value) {
  // The user's settings folder does not exist before the first setting is
  // kept; a removal has nothing to keep and makes nothing.
  std::string folder = app.paths.SettingsDir();
  if (!value.empty() && !folder.empty() && !FolderExists(folder)) CreateFolders(folder);
  return INIWriteSetting(app, section, key, value, app.paths.AppSettingsPath);
}

// Each BeginBatch is paired with one EndBatch, called by Commit or else by the destructor; open_
// tells which.
SettingsBatch::SettingsBatch(AppState& app) : app_(app) { app_.ini.BeginBatch(); }

SettingsBatch::~SettingsBatch() {
  if (!open_) return;
  // An exception leaving a destructor would end the program, so an AppError is turned into a
  // report here. Callers that must know whether the write worked have to call Commit.
  try {
    app_.ini.EndBatch();
  } catch (const AppError& e) {
    ReportSettingsFailure(app_, "INIWriteSetting", e);
  }
}

void SettingsBatch::Commit() {
  if (!open_) return;
  // Cleared before EndBatch, which may throw: the destructor then finds the batch closed and does
  // not end it a second time. A repeated Commit does nothing.
  open_ = false;
  app_.ini.EndBatch();
}

}  // namespace tavrik
