/*
 * Turns the fields of a DateTime into a day count, from which the weekday and the ordering by
 * seconds both follow. The count takes its fields as they are, so a month outside 1-12 has to be
 * kept out beforehand, for instance with IsValidDate.
 */
#include "core/date_time.h"

namespace tavrik {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  // The month test has to precede DaysInMonth, which indexes its table with m - 1.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

long long DateTime::DayNumber() const {
  // Days from 1 January of year 1, proleptic Gregorian calendar.
  long long y = year - 1;
  long long days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + (day - 1);
}

int DateTime::DayOfWeek() const {
  // 1 January of year 1 was a Monday.
  return static_cast<int>((DayNumber() + 1) % 7) + 1;
}

int DateTime::DayOfYear() const {
  // 1 March 2024 gives 1 + 31 + 29 = 61.
  int n = day;
  for (int m = 1; m < month; ++m) n += DaysInMonth(year, m);
  return n;
}

long long DateTime::SecondsSinceEpochLocal() const {
  return DayNumber() * 86400LL + hour * 3600LL + minute * 60LL + second;
}

bool operator<(const DateTime& a, const DateTime& b) {
  return a.SecondsSinceEpochLocal() < b.SecondsSinceEpochLocal();
}

DateTime DateTimeFromTimeT(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DateTime CurrentDateTime() { return DateTimeFromTimeT(std::time(nullptr)); }

}  // namespace tavrik
