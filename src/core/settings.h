// The settings-file routines that the rest of the program calls. Each reports
// its own failure in a message box titled with its name and returns a
// neutral result, so callers need no error handling for them. The same
// failure on the same file is reported once: a project file that cannot be
// read is one message, not one per key.
#pragma once

#include <string>
#include <string_view>

namespace tavrik {

struct AppState;

// The value as text with "%!CR!%" and "%!LF!%" turned back into CR and LF;
// empty when missing. Failure: box titled "INIGetSettingString", empty.
std::string INIGetSettingString(AppState& app, std::string_view section, std::string_view key,
                                std::string_view file);
// The value as a 16-bit signed integer: the optional sign and the decimal
// digits at its start (the rest is ignored); 0 when missing or not a number.
// Outside -32768..32767: box "Error: 6. Overflow" titled
// "INIGetSettingInteger", with the file, the key and the value, and 0.
int INIGetSettingInteger(AppState& app, std::string_view section, std::string_view key,
                         std::string_view file);
// Stores CR as "%!CR!%" and LF as "%!LF!%"; an empty value removes the key.
// True when the file was written. Failure: box titled "INIWriteSetting",
// false. A value reads back as it was written, except:
// - an empty value: the key is gone, a read gives the default;
// - spaces and tabs at either end are not part of a value, unless what they
//   surround begins and ends with the same quotation mark (the file then
//   holds the value in another pair of them);
// - a value holding "!CR!" or "!LF!" in any letter case: where that text,
//   with a "%" of its own or of a line break's code beside it, spells
//   "%!CR!%" or "%!LF!%", a read gives a line break.
bool INIWriteSetting(AppState& app, std::string_view section, std::string_view key,
                     std::string_view value, std::string_view file);

// The same three on the open project's file.
std::string ProjectString(AppState& app, std::string_view section, std::string_view key);
int ProjectInteger(AppState& app, std::string_view section, std::string_view key);
bool WriteProjectSetting(AppState& app, std::string_view section, std::string_view key,
                         std::string_view value);

// The same three on the application settings file.
std::string AppSettingString(AppState& app, std::string_view section, std::string_view key);
bool WriteAppSetting(AppState& app, std::string_view section, std::string_view key,
                     std::string_view value);

// Line-break coding of stored values.
std::string EncodeSettingValue(std::string_view value);
std::string DecodeSettingValue(std::string_view stored);
// The integer rule above without the report: nothing when out of range.
// `ok` is false when the value does not fit 16 bits.
int ParseSettingInteger(std::string_view value, bool& ok);

// Groups the setting writes of one procedure into one rewrite of each file
// they touch, instead of one rewrite (and one sync) per key. Commit writes
// and raises AppError; a batch that goes out of scope uncommitted (an error
// on the way) still writes what was changed, as single writes would have,
// and reports a failure in the "INIWriteSetting" form.
class SettingsBatch {
 public:
  explicit SettingsBatch(AppState& app);
  ~SettingsBatch();
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;
  void Commit();

 private:
  AppState& app_;
  bool open_ = true;
};

}  // namespace tavrik
