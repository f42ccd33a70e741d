// Date and time texts: the classic format codes users carry in their
// projects' date and time settings, the default forms, and reading back what
// the default forms write.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/text.h"

namespace tavrik {

namespace {

// Sunday comes first because DayName indexes this table with DayOfWeek() - 1, where 1 is Sunday.
// The short names are the first three letters of these, so the spelling here decides both forms.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

struct NamedForm {
  const char* name;
  const char* codes;
};

// The named forms spelled out in codes; "Short Time" has no AM/PM code and so
// stays on the 24-hour clock.
constexpr NamedForm kNamedForms[] = {
    {"General Date", "c"},   {"Long Date", "dddddd"}, {"Medium Date", "dd-mmm-yy"},
    {"Short Date", "ddddd"}, {"Long Time", "ttttt"},  {"Medium Time", "hh:mm AM/PM"},
    {"Short Time", "hh:mm"},
};

// What one piece of a pattern stands for. Tokenize reads every m or mm as a month; only
// ResolveMinutes turns some of them into minutes, while n and nn are minutes from the start.
enum class Code {
  kLiteral,
  kDay,
  kDay2,
  kDayNameShort,
  kDayNameLong,
  kShortDate,
  kLongDate,
  kDayOfWeek,
  kWeekOfYear,
  kMonth,
  kMonth2,
  kMonthNameShort,
  kMonthNameLong,
  kQuarter,
  kDayOfYear,
  kYear2,
  kYear4,
  kHour,
  kHour2,
  kMinute,
  kMinute2,
  kSecond,
  kSecond2,
  kLongTime,
  kGeneralDate,
  kAmPmUpper,  // AM/PM and AMPM
  kAmPmLower,  // am/pm
  kApUpper,    // A/P
  kApLower,    // a/p
};

// The literal is a view into the pattern, not a copy, so the pattern's text must outlive the
// tokens.
struct Token {
  Code code;
  std::string_view literal;  // the text written for kLiteral
};

bool IsAmPm(Code code) {
  return code == Code::kAmPmUpper || code == Code::kAmPmLower || code == Code::kApUpper ||
         code == Code::kApLower;
}

// Changes only A to Z, whatever the locale; bytes of non-ASCII characters pass through as they
// are.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Counts upper and lower case together, so "Dd" is one run of two. `lower` must be given in lower
// case.
std::size_t RunLength(std::string_view pattern, std::size_t pos, char lower) {
  std::size_t end = pos;
  while (end < pattern.size() && LowerAscii(pattern[end]) == lower) ++end;
  return end - pos;
}

// Splits a run of one code letter into codes, longest first: seven d's are
// the long date and a day, three y's are the two-digit year and the day of
// the year.
void AddRun(std::vector<Token>& tokens, char lower, std::size_t count) {
  while (count > 0) {
    // How many letters this code uses up. It is at least 1 and at most count, so the loop ends and
    // count cannot wrap below zero.
    std::size_t take = 1;
    Code code = Code::kLiteral;
    switch (lower) {
      case 'd': {
        static constexpr Code kDays[] = {Code::kDay,         Code::kDay2,      Code::kDayNameShort,
                                         Code::kDayNameLong, Code::kShortDate, Code::kLongDate};
        // Capped at the length of the table, which is indexed by the number of letters less one:
        // "ddd" takes the third entry, the short day name.
        take = std::min<std::size_t>(count, 6);
        code = kDays[take - 1];
        break;
      }
      case 'm': {
        static constexpr Code kMonths[] = {Code::kMonth, Code::kMonth2, Code::kMonthNameShort,
                                           Code::kMonthNameLong};
        // Five m's give the long month name and then a month of one letter.
        take = std::min<std::size_t>(count, 4);
        code = kMonths[take - 1];
        break;
      }
      case 'y':
        // Only runs of 4, 2 and 1 are codes, so "yyyyy" is the four-digit year followed by the day
        // of the year.
        take = count >= 4 ? 4 : count >= 2 ? 2 : 1;
        code = take == 4 ? Code::kYear4 : take == 2 ? Code::kYear2 : Code::kDayOfYear;
        break;
      case 'w':
        take = std::min<std::size_t>(count, 2);
        code = take == 2 ? Code::kWeekOfYear : Code::kDayOfWeek;
        break;
      case 'h':
        take = std::min<std::size_t>(count, 2);
        code = take == 2 ? Code::kHour2 : Code::kHour;
        break;
      case 'n':
        take = std::min<std::size_t>(count, 2);
        code = take == 2 ? Code::kMinute2 : Code::kMinute;
        break;
      case 's':
        take = std::min<std::size_t>(count, 2);
        code = take == 2 ? Code::kSecond2 : Code::kSecond;
        break;
      case 'q':
        code = Code::kQuarter;
        break;
      case 'c':
        code = Code::kGeneralDate;
        break;
      default:
        break;
    }
    tokens.push_back({code, {}});
    count -= take;
  }
}

std::vector<Token> Tokenize(std::string_view pattern) {
  static constexpr struct {
    std::string_view text;
    Code code;
  } kAmPmCodes[] = {{"AM/PM", Code::kAmPmUpper},
                    {"am/pm", Code::kAmPmLower},
                    {"AMPM", Code::kAmPmUpper},
                    {"A/P", Code::kApUpper},
                    {"a/p", Code::kApLower}};

  std::vector<Token> tokens;
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    const char c = pattern[pos];
    if (c == '"') {
      std::size_t close = pattern.find('"', pos + 1);
      // An unclosed quote runs to the end of the pattern.
      if (close == std::string_view::npos) close = pattern.size();
      // The quotes themselves are not written. After an unclosed quote, pos ends up one past the
      // size, which the loop's condition allows for.
      tokens.push_back({Code::kLiteral, pattern.substr(pos + 1, close - pos - 1)});
      pos = close + 1;
      continue;
    }
    if (c == '\\') {
      // The character after a backslash is written as it is, even a code letter or a quote. A
      // backslash at the very end gives an empty literal, since substr accepts a start equal to
      // the size.
      tokens.push_back({Code::kLiteral, pattern.substr(pos + 1, 1)});
      pos += 2;
      continue;
    }
    if (c == 'A' || c == 'a') {
      bool matched = false;
      for (const auto& amPm : kAmPmCodes) {
        // Compared with letter case kept, because the case of the code chooses the case of the
        // output. Near the end substr gives a shorter piece, which simply does not match.
        if (pattern.substr(pos, amPm.text.size()) == amPm.text) {
          tokens.push_back({amPm.code, {}});
          pos += amPm.text.size();
          matched = true;
          break;
        }
      }
      if (!matched) {
        // Only this one letter becomes text; reading goes on at the next, which may well be a
        // code. Words in a pattern therefore need quotes.
        tokens.push_back({Code::kLiteral, pattern.substr(pos, 1)});
        ++pos;
      }
      continue;
    }
    const char lower = LowerAscii(c);
    if (lower == 't') {
      // Only five t's are a code (the long time); other t's are plain text.
      std::size_t count = RunLength(pattern, pos, 't');
      // Seven t's are one long time and then the text "tt", in the spelling of the pattern.
      std::size_t codes = count / 5;
      for (std::size_t i = 0; i < codes; ++i) tokens.push_back({Code::kLongTime, {}});
      if (count % 5 != 0) {
        tokens.push_back({Code::kLiteral, pattern.substr(pos + codes * 5, count % 5)});
      }
      pos += count;
      continue;
    }
    if (std::string_view("dmywhnsqc").find(lower) != std::string_view::npos) {
      // q and c do not form longer codes: "qq" writes the quarter twice, one pass of the loop for
      // each.
      std::size_t count = (lower == 'q' || lower == 'c') ? 1 : RunLength(pattern, pos, lower);
      AddRun(tokens, lower, count);
      pos += count;
      continue;
    }
    // Anything else is copied byte by byte; the tokens keep their order, so a character of several
    // bytes comes out whole.
    tokens.push_back({Code::kLiteral, pattern.substr(pos, 1)});
    ++pos;
  }
  return tokens;
}

bool IsHourCode(Code code) { return code == Code::kHour || code == Code::kHour2; }
bool IsSecondCode(Code code) { return code == Code::kSecond || code == Code::kSecond2; }

// "m" and "mm" are minutes when the code before them is an hour or the code
// after them is a second; plain text in between does not count, so "h:mm"
// and "mm's'" both mean minutes.
void ResolveMinutes(std::vector<Token>& tokens) {
  // The nearest code in the direction of `step`, or kLiteral when there is none. The index is
  // signed so that stepping back from the first token gives -1 and ends the loop.
  auto neighbour = [&](std::size_t i, int step) -> Code {
    for (auto j = static_cast<std::ptrdiff_t>(i) + step;
         j >= 0 && j < static_cast<std::ptrdiff_t>(tokens.size()); j += step) {
      Code code = tokens[static_cast<std::size_t>(j)].code;
      if (code != Code::kLiteral) return code;
    }
    return Code::kLiteral;
  };
  // Runs from left to right and sees its own changes: in "h:m:m" the first m becomes minutes, and
  // the second, now preceded by minutes and not by an hour, stays a month.
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Code& code = tokens[i].code;
    if (code != Code::kMonth && code != Code::kMonth2) continue;
    if (IsHourCode(neighbour(i, -1)) || IsSecondCode(neighbour(i, 1))) {
      code = code == Code::kMonth ? Code::kMinute : Code::kMinute2;
    }
  }
}

// Pads 0 to 9 only; a negative or longer number is written in full.
std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  if (value >= 0 && value < 10) text.insert(0, 1, '0');
  return text;
}

// Pads to four digits, so the year 99 is "0099"; a year of five digits is not cut.
std::string FourDigitYear(int year) {
  std::string text = std::to_string(year);
  if (year >= 0 && text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return text;
}

// Names are looked up defensively: a value that is not a calendar date gets
// an empty name instead of reading past the table.
std::string DayName(const DateTime& value, bool abbreviated) {
  int dayOfWeek = value.DayOfWeek();
  if (dayOfWeek < 1 || dayOfWeek > 7) return {};
  std::string name = kDayNames[static_cast<std::size_t>(dayOfWeek - 1)];
  return abbreviated ? name.substr(0, 3) : name;
}

std::string MonthName(const DateTime& value, bool abbreviated) {
  if (value.month < 1 || value.month > 12) return {};
  std::string name = kMonthNames[static_cast<std::size_t>(value.month - 1)];
  return abbreviated ? name.substr(0, 3) : name;
}

// Hours 0 and 12 both give 12, and 13 gives 1.
int TwelveHour(int hour) {
  int h = hour % 12;
  return h == 0 ? 12 : h;
}

// Weeks begin on Sunday and week 1 is the week that holds 1 January.
int WeekOfYear(const DateTime& value) {
  DateTime newYear{value.year, 1, 1, 0, 0, 0};
  // Counts the days since 1 January plus the days of its week that came before it. In a year that
  // begins on a Wednesday (day 4), Saturday 4 January gives (3 + 3) / 7 + 1 = 1 and Sunday 5
  // January gives (4 + 3) / 7 + 1 = 2.
  return (value.DayOfYear() - 1 + newYear.DayOfWeek() - 1) / 7 + 1;
}

std::string LongDate(const DateTime& value) {
  return DayName(value, false) + ", " + MonthName(value, false) + " " + std::to_string(value.day) +
         ", " + FourDigitYear(value.year);
}

// Writes one token. `twelveHour` concerns only the hour codes; the long time and the general date
// keep their own AM/PM form whatever the rest of the pattern holds.
std::string TokenText(const DateTime& value, const Token& token, bool twelveHour) {
  const bool pm = value.hour >= 12;
  const int hour = twelveHour ? TwelveHour(value.hour) : value.hour;
  switch (token.code) {
    case Code::kLiteral:
      return std::string(token.literal);
    case Code::kDay:
      return std::to_string(value.day);
    case Code::kDay2:
      return TwoDigits(value.day);
    case Code::kDayNameShort:
      return DayName(value, true);
    case Code::kDayNameLong:
      return DayName(value, false);
    case Code::kShortDate:
      return DefaultShortDate(value);
    case Code::kLongDate:
      return LongDate(value);
    case Code::kDayOfWeek:
      return std::to_string(value.DayOfWeek());
    case Code::kWeekOfYear:
      return std::to_string(WeekOfYear(value));
    case Code::kMonth:
      return std::to_string(value.month);
    case Code::kMonth2:
      return TwoDigits(value.month);
    case Code::kMonthNameShort:
      return MonthName(value, true);
    case Code::kMonthNameLong:
      return MonthName(value, false);
    case Code::kQuarter:
      // Integer division groups the months by three: March gives 2 / 3 + 1 = 1, April 3 / 3 + 1 =
      // 2.
      return std::to_string((value.month - 1) / 3 + 1);
    case Code::kDayOfYear:
      return std::to_string(value.DayOfYear());
    case Code::kYear2:
      // The second remainder keeps the result within 0 to 99 for a negative year too, where %
      // alone would be negative: -1 gives 99.
      return TwoDigits(((value.year % 100) + 100) % 100);
    case Code::kYear4:
      return FourDigitYear(value.year);
    case Code::kHour:
      return std::to_string(hour);
    case Code::kHour2:
      return TwoDigits(hour);
    case Code::kMinute:
      return std::to_string(value.minute);
    case Code::kMinute2:
      return TwoDigits(value.minute);
    case Code::kSecond:
      return std::to_string(value.second);
    case Code::kSecond2:
      return TwoDigits(value.second);
    case Code::kLongTime:
      return DefaultLongTime(value);
    case Code::kGeneralDate:
      return DefaultGeneralDate(value);
    case Code::kAmPmUpper:
      return pm ? "PM" : "AM";
    case Code::kAmPmLower:
      return pm ? "pm" : "am";
    case Code::kApUpper:
      return pm ? "P" : "A";
    case Code::kApLower:
      return pm ? "p" : "a";
  }
  return {};
}

// A cursor over the text being read as a date and time.
class Reader {
 public:
  // Holds a view only: the text must outlive the reader.
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  std::size_t pos() const { return pos_; }
  // `pos` must come from pos(), so that the cursor stays within the text.
  void Rewind(std::size_t pos) { pos_ = pos; }

  bool Take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Takes the whole word or moves nothing.
  bool TakeNoCase(std::string_view word) {
    if (!StartsWithNoCase(text_.substr(pos_), word)) return false;
    pos_ += word.size();
    return true;
  }

  // True when at least one blank was skipped.
  bool SkipBlanks() {
    std::size_t start = pos_;
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    return pos_ > start;
  }

  // Reads a number of `minDigits` to `maxDigits` digits; a longer run of
  // digits is not a number of this field.
  bool Number(std::size_t minDigits, std::size_t maxDigits, int& value,
              std::size_t* digitCount = nullptr) {
    std::size_t start = pos_;
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') ++end;
    std::size_t count = end - start;
    // On refusal neither the cursor nor `value` has changed. With a maximum of 4, "12345" is
    // refused outright and not read as 1234.
    if (count < minDigits || count > maxDigits) return false;
    value = 0;
    // Cannot overflow an int, as the callers ask for four digits at most.
    for (std::size_t i = start; i < end; ++i) value = value * 10 + (text_[i] - '0');
    pos_ = end;
    if (digitCount) *digitCount = count;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Tells the two date forms apart because only the ISO form may be joined to its time by a "T".
enum class DateRead { kNone, kUsual, kIso };

// M/d/yyyy or yyyy-mm-dd. The year is always four digits, so that a
// two-digit year is refused rather than read as a year of the first century.
DateRead ReadDate(Reader& reader, int& year, int& month, int& day) {
  const std::size_t start = reader.pos();
  int first = 0;
  std::size_t firstDigits = 0;
  // The first number may be a month or a year; its digit count and the sign after it decide. Three
  // digits fit neither form.
  if (reader.Number(1, 4, first, &firstDigits)) {
    if (firstDigits <= 2 && reader.Take('/')) {
      if (reader.Number(1, 2, day) && reader.Take('/') && reader.Number(4, 4, year)) {
        month = first;
        return DateRead::kUsual;
      }
    } else if (firstDigits == 4 && reader.Take('-')) {
      if (reader.Number(1, 2, month) && reader.Take('-') && reader.Number(1, 2, day)) {
        year = first;
        return DateRead::kIso;
      }
    }
  }
  // Back to the start, so that the caller can try the same text as a time: "3:04" gets as far as
  // the 3 here. The output numbers may have been written by then and mean nothing after kNone.
  reader.Rewind(start);
  return DateRead::kNone;
}

// h:mm, h:mm:ss, either followed by AM or PM (12-hour) or not (24-hour).
bool ReadTime(Reader& reader, DateTime& value) {
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (!reader.Number(1, 2, hour) || !reader.Take(':') || !reader.Number(2, 2, minute)) {
    return false;
  }
  // Once a second colon is there, the seconds must follow: "3:04:" is refused.
  if (reader.Take(':') && !reader.Number(2, 2, second)) return false;
  const std::size_t afterTime = reader.pos();
  reader.SkipBlanks();
  bool am = reader.TakeNoCase("AM");
  bool pm = !am && reader.TakeNoCase("PM");
  if (am || pm) {
    if (hour < 1 || hour > 12) return false;
    // Makes 12 count as 0 before the afternoon is added: 12 AM is hour 0, 12 PM is 12 and 3 PM is
    // 15.
    hour %= 12;
    if (pm) hour += 12;
  } else {
    // Gives back the blanks skipped in the search for AM or PM.
    reader.Rewind(afterTime);
    if (hour > 23) return false;
  }
  if (minute > 59 || second > 59) return false;
  // Stored only after every check, so a refused time leaves `value` as it was.
  value.hour = hour;
  value.minute = minute;
  value.second = second;
  return true;
}

}  // namespace

std::string FormatWithPattern(const DateTime& value, std::string_view pattern) {
  for (const NamedForm& form : kNamedForms) {
    // A named form counts only as the whole pattern; within a longer one its letters are read as
    // codes.
    if (EqualsNoCase(pattern, form.name)) {
      pattern = form.codes;
      break;
    }
  }
  std::vector<Token> tokens = Tokenize(pattern);
  ResolveMinutes(tokens);
  bool twelveHour = false;
  // The entire pattern is searched before anything is written, since an AM/PM code usually stands
  // after the hour it affects: 15:05 in "h:nn AM/PM" is "3:05 PM".
  for (const Token& token : tokens) twelveHour = twelveHour || IsAmPm(token.code);
  std::string out;
  for (const Token& token : tokens) out += TokenText(value, token, twelveHour);
  return out;
}

std::string DefaultShortDate(const DateTime& value) {
  return std::to_string(value.month) + "/" + std::to_string(value.day) + "/" +
         FourDigitYear(value.year);
}

// Always on the 12-hour clock: five minutes past midnight is "12:05:00 AM".
std::string DefaultLongTime(const DateTime& value) {
  return std::to_string(TwelveHour(value.hour)) + ":" + TwoDigits(value.minute) + ":" +
         TwoDigits(value.second) + (value.hour >= 12 ? " PM" : " AM");
}

// The time is left out when the value has no time part, so midnight shows as the date alone.
std::string DefaultGeneralDate(const DateTime& value) {
  std::string text = DefaultShortDate(value);
  if (value.HasTimePart()) text += " " + DefaultLongTime(value);
  return text;
}

std::string FormatDateText(const DateTime& value, std::string_view pattern) {
  return pattern.empty() ? DefaultGeneralDate(value) : FormatWithPattern(value, pattern);
}

std::string FormatTimeText(const DateTime& value, std::string_view pattern) {
  return pattern.empty() ? DefaultLongTime(value) : FormatWithPattern(value, pattern);
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  // Kept in a local because the reader only views it.
  const std::string trimmed = TrimBlanks(text);
  Reader reader(trimmed);
  DateTime value;  // a time alone keeps the zero date, 12/30/1899
  int year = 0;
  int month = 0;
  int day = 0;
  DateRead date = ReadDate(reader, year, month, day);
  if (date != DateRead::kNone) {
    // A date that reads well but is not valid ends the attempt; it is not tried again as a time.
    if (!IsValidDate(year, month, day)) return std::nullopt;
    value.year = year;
    value.month = month;
    value.day = day;
    if (reader.AtEnd()) return value;
    // A time must be set off from the date: "2024-03-05T14:30" and "3/5/2024 14:30" are read,
    // "3/5/2024T14:30" is not.
    bool separated = (date == DateRead::kIso && reader.Take('T')) || reader.SkipBlanks();
    if (!separated) return std::nullopt;
  }
  // The whole text must be used up, so "3:04 PM x" gives no value.
  if (!ReadTime(reader, value) || !reader.AtEnd()) return std::nullopt;
  return value;
}

}  // namespace tavrik
