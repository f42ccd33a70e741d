// The date formatter with any pattern, on any calendar date and time: the
// codes that name one field give what a plain calendar computes, the
// default form reads back as the same value (App/LastDate is written in it
// and read again), and any text read as a date is a real date.
//
// Input: four bytes of day number and three of time, then the pattern.
#include <algorithm>
#include <string>

#include "core/date_time.h"
#include "fuzz_support.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using tavrik::DateTime;

// The civil date of a day count from 1 January of year 1 (a Monday), by
// the era arithmetic of the proleptic Gregorian calendar.
DateTime FromDayNumber(long long n, int secondOfDay) {
  long long z = n + 719468 - 719162;  // days from 1 March of year 0
  const long long era = z / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return DateTime{year, month, day, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60};
}

// The day count of a civil date, the other way round.
long long DaysFromCivil(int year, int month, int day) {
  const long long y = year - (month <= 2 ? 1 : 0);
  const long long era = y / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + 719162;
}

constexpr long long kDays = 3652059;  // 1 January of 1 to 31 December of 9999

const char* const kDayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};
const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

std::string Pad(int value, std::size_t width) {
  std::string text = std::to_string(value);
  return std::string(width - std::min(width, text.size()), '0') + text;
}

void Expect(const DateTime& value, const char* pattern, const std::string& text) {
  if (tavrik::FormatWithPattern(value, pattern) != text) tavrik::fuzzing::Mismatch();
}

// The codes of one field each, against the day count the value came from.
void CheckFields(const DateTime& v, long long dayNumber) {
  Expect(v, "dddd", kDayNames[dayNumber % 7]);
  Expect(v, "w", std::to_string((dayNumber + 1) % 7 + 1));  // Sunday is 1
  Expect(v, "mmmm", kMonthNames[v.month - 1]);
  Expect(v, "d/m/yyyy",
         std::to_string(v.day) + "/" + std::to_string(v.month) + "/" + Pad(v.year, 4));
  Expect(v, "dd.mm.yy", Pad(v.day, 2) + "." + Pad(v.month, 2) + "." + Pad(v.year % 100, 2));
  Expect(v, "q", std::to_string((v.month + 2) / 3));
  const long long newYear = DaysFromCivil(v.year, 1, 1);
  Expect(v, "y", std::to_string(dayNumber - newYear + 1));
  const long long firstSunday = newYear - (newYear + 1) % 7;  // the Sunday of week 1
  Expect(v, "ww", std::to_string((dayNumber - firstSunday) / 7 + 1));
  const int hour12 = v.hour % 12 == 0 ? 12 : v.hour % 12;
  const std::string minutes = ":" + Pad(v.minute, 2) + ":" + Pad(v.second, 2);
  Expect(v, "h:mm:ss a/p", std::to_string(hour12) + minutes + (v.hour < 12 ? " a" : " p"));
  Expect(v, "hh:nn:ss", Pad(v.hour, 2) + minutes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrik;
  FuzzedDataProvider input(data, size);
  const long long dayNumber = input.ConsumeIntegralInRange<long long>(0, kDays - 1);
  const int secondOfDay = input.ConsumeIntegralInRange<int>(0, 86399);
  const DateTime value = FromDayNumber(dayNumber, secondOfDay);
  if (!IsValidDate(value.year, value.month, value.day) || value.DayNumber() != dayNumber) {
    fuzzing::Mismatch();
  }
  const std::string pattern = input.ConsumeRemainingBytesAsString();

  FormatWithPattern(value, pattern);
  CheckFields(value, dayNumber);
  if (ParseDateTime(DefaultGeneralDate(value)) != value) fuzzing::Mismatch();
  if (const std::optional<DateTime> read = ParseDateTime(pattern)) {
    if (!IsValidDate(read->year, read->month, read->day) || read->hour > 23 || read->minute > 59 ||
        read->second > 59) {
      fuzzing::Mismatch();
    }
    if (ParseDateTime(DefaultGeneralDate(*read)) != *read) fuzzing::Mismatch();
  }
  return 0;
}
