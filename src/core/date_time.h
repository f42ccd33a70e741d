// A local calendar date and time, and the date and time texts of pages, the
// log and the project file.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

struct DateTime {
  int year = 1899;
  int month = 12;  // 1-12
  int day = 30;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool HasTimePart() const { return hour != 0 || minute != 0 || second != 0; }
  // Days since 1 January 1 (proleptic Gregorian), for comparisons and weeks.
  long long DayNumber() const;
  int DayOfWeek() const;                     // 1 = Sunday ... 7 = Saturday
  int DayOfYear() const;                     // 1-366
  long long SecondsSinceEpochLocal() const;  // for ordering only

  friend bool operator==(const DateTime&, const DateTime&) = default;
};
bool operator<(const DateTime& a, const DateTime& b);

DateTime DateTimeFromTimeT(std::time_t t);  // local time
DateTime CurrentDateTime();
bool IsValidDate(int year, int month, int day);

// Where the program gets "now"; tests give a fixed clock.
using Clock = std::function<DateTime()>;

// Formats with a pattern of the classic date and time codes: d dd ddd dddd
// ddddd dddddd, w ww, m mm mmm mmmm (minutes after h or before s), q, y yy
// yyyy, h hh H HH, n nn, s ss, ttttt, c, AM/PM am/pm A/P a/p AMPM, "/" and
// ":" separators, "quoted" literals and \ escapes. Also the named forms
// "General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
// "Medium Time", "Short Time" (letter case ignored). Weeks begin on Sunday
// and week 1 is the week that holds 1 January.
std::string FormatWithPattern(const DateTime& value, std::string_view pattern);

// The default text forms: short date "M/d/yyyy", long time "h:mm:ss AM/PM".
std::string DefaultShortDate(const DateTime& value);
std::string DefaultLongTime(const DateTime& value);
// Short date, followed by a space and the long time when the value has a
// time part.
std::string DefaultGeneralDate(const DateTime& value);

// `pattern` empty: DefaultGeneralDate; otherwise FormatWithPattern.
std::string FormatDateText(const DateTime& value, std::string_view pattern);
// `pattern` empty: DefaultLongTime; otherwise FormatWithPattern.
std::string FormatTimeText(const DateTime& value, std::string_view pattern);

// Reads a date and time as the default forms write it ("12/22/2026
// 1:19:21 AM", a date alone, 24-hour times, and ISO "2026-12-22 01:19:21").
// Nothing when the text is not a date and time.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace tavrik
