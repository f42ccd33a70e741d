/*
 * Checks how DateTime values are written as text and read back. Rows of FormatCase go through one
 * parameterised test of FormatWithPattern, and rows of ParseCase through another for
 * ParseDateTime, with refused texts in a list of their own. The two directions meet in the last
 * test, where the text of DefaultGeneralDate has to parse to the value it came from. The tables
 * share the constants defined first, so changing one of those means changing expected texts in
 * many rows.
 */
#include "core/date_time.h"

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// Tuesday 22 December 2026, 1:19:21 PM.
constexpr DateTime kAfternoon{2026, 12, 22, 13, 19, 21};
// Monday 5 January 2026, 9:04:07 AM.
constexpr DateTime kMorning{2026, 1, 5, 9, 4, 7};
// Sunday 1 March 2026, five past midnight.
constexpr DateTime kMidnight{2026, 3, 1, 0, 5, 0};
// Saturday 4 July 2026, noon.
constexpr DateTime kNoon{2026, 7, 4, 12, 0, 9};
// Monday 5 January 2026 with no time part.
constexpr DateTime kDateOnly{2026, 1, 5, 0, 0, 0};

// One row of the tables below. The texts are held as plain pointers, which works because the rows
// give string literals, and those live for the whole run.
struct FormatCase {
  DateTime value;
  const char* pattern;
  const char* expected;
};

// GoogleTest finds this function through the type of its argument and uses it to show a row, so it
// has to stay in the namespace of FormatCase. Without it a failing row would be shown as raw
// bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.pattern << '"'; }

class FormatWithPatternTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatWithPatternTest, WritesTheCodes) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatWithPattern(c.value, c.pattern), c.expected);
}

// The code w counts the days of the week from Sunday as 1, so Monday is 2 and Saturday 7. The code
// y is the day of the year: 334 days come before December 2026, and 334 + 22 = 356. Five d's are
// the short date and six the long one.
INSTANTIATE_TEST_SUITE_P(
    Days, FormatWithPatternTest,
    ::testing::Values(FormatCase{kMorning, "d", "5"}, FormatCase{kMorning, "dd", "05"},
                      FormatCase{kMorning, "ddd", "Mon"}, FormatCase{kMorning, "dddd", "Monday"},
                      FormatCase{kMorning, "ddddd", "1/5/2026"},
                      FormatCase{kMorning, "dddddd", "Monday, January 5, 2026"},
                      FormatCase{kAfternoon, "dddd d", "Tuesday 22"},
                      FormatCase{kMorning, "w", "2"}, FormatCase{kMidnight, "w", "1"},
                      FormatCase{kNoon, "w", "7"}, FormatCase{kMorning, "y", "5"},
                      FormatCase{kAfternoon, "y", "356"}));

// The year code yyyy is padded to four digits, so 987 becomes 0987. In the last two rows "yyy" is
// read as yy and y, the year 26 and day 5 of the year, giving 265; seven d's are the long date
// followed by the day, which puts a 5 directly after 2026.
INSTANTIATE_TEST_SUITE_P(
    MonthsQuartersYears, FormatWithPatternTest,
    ::testing::Values(FormatCase{kMorning, "m", "1"}, FormatCase{kMorning, "mm", "01"},
                      FormatCase{kMorning, "mmm", "Jan"}, FormatCase{kMorning, "mmmm", "January"},
                      FormatCase{kAfternoon, "mmm", "Dec"}, FormatCase{kMorning, "q", "1"},
                      FormatCase{kNoon, "q", "3"}, FormatCase{kAfternoon, "q", "4"},
                      FormatCase{kMorning, "yy", "26"}, FormatCase{kMorning, "yyyy", "2026"},
                      FormatCase{DateTime{2005, 6, 7, 0, 0, 0}, "yy", "05"},
                      FormatCase{DateTime{987, 6, 7, 0, 0, 0}, "yyyy", "0987"},
                      // Runs are split longest code first.
                      FormatCase{kMorning, "yyy", "265"},
                      FormatCase{kMorning, "ddddddd", "Monday, January 5, 20265"}));

// Here n stands for minutes whatever is around it, which m does not. The long time writes hour 0
// as 12 AM. The code c gives date and time but leaves out a time of midnight, so kDateOnly comes
// out as the date alone.
INSTANTIATE_TEST_SUITE_P(
    Times, FormatWithPatternTest,
    ::testing::Values(FormatCase{kMorning, "h", "9"}, FormatCase{kMorning, "hh", "09"},
                      FormatCase{kAfternoon, "h", "13"}, FormatCase{kMidnight, "hh", "00"},
                      FormatCase{kMorning, "n", "4"}, FormatCase{kMorning, "nn", "04"},
                      FormatCase{kMorning, "s", "7"}, FormatCase{kMorning, "ss", "07"},
                      FormatCase{kMorning, "hh:nn:ss", "09:04:07"},
                      FormatCase{kMorning, "ttttt", "9:04:07 AM"},
                      FormatCase{kMidnight, "ttttt", "12:05:00 AM"},
                      FormatCase{kNoon, "ttttt", "12:00:09 PM"},
                      // The long time keeps its own clock and does not switch "HH" to 12 hours.
                      FormatCase{kAfternoon, "HH ttttt", "13 1:19:21 PM"},
                      FormatCase{kAfternoon, "c", "12/22/2026 1:19:21 PM"},
                      FormatCase{kDateOnly, "c", "1/5/2026"}));

// An m or mm means minutes when the code before it is an hour or the code after it is seconds;
// otherwise it is the month. Plain text in between does not count, quoted or not. In "dd/mm hh:mm"
// the first mm stands between a day and an hour and is the month, 01, while the second follows the
// hour and gives 04. AM/PM is a code too, so it cuts the link.
INSTANTIATE_TEST_SUITE_P(
    MinutesOrMonth, FormatWithPatternTest,
    ::testing::Values(FormatCase{kMorning, "h:m", "9:4"}, FormatCase{kMorning, "hh:mm", "09:04"},
                      FormatCase{kMorning, "m:ss", "4:07"}, FormatCase{kMorning, "mm ss", "04 07"},
                      FormatCase{kMorning, "h \"and\" m", "9 and 4"},
                      FormatCase{kMorning, "mm's'", "04'7'"},
                      FormatCase{kMorning, "mm/dd/yyyy", "01/05/2026"},
                      FormatCase{kMorning, "dd/mm hh:mm", "05/01 09:04"},
                      FormatCase{kMorning, "yyyy.mm.dd", "2026.01.05"},
                      // Month names are never minutes, and another code in between breaks the link.
                      FormatCase{kMorning, "h mmm", "9 Jan"},
                      FormatCase{kMorning, "h d m", "9 5 1"},
                      FormatCase{kMorning, "h AM/PM m", "9 AM 1"}));

// Capitals and small letters mean the same codes here. WW gives 2 for Monday 5 January 2026
// because 1 January was a Thursday: week 1 ended on Saturday the 3rd.
INSTANTIATE_TEST_SUITE_P(LetterCase, FormatWithPatternTest,
                         ::testing::Values(FormatCase{kMorning, "DD/MM/YYYY", "05/01/2026"},
                                           FormatCase{kMorning, "HH:NN:SS", "09:04:07"},
                                           FormatCase{kMorning, "H:MM", "9:04"},
                                           FormatCase{kMorning, "DDDD", "Monday"},
                                           FormatCase{kMorning, "Q W WW Y", "1 2 2 5"},
                                           FormatCase{kMorning, "TTTTT", "9:04:07 AM"},
                                           FormatCase{kMorning, "C", "1/5/2026 9:04:07 AM"}));

// With a marker in the pattern hour 13 becomes 1, hour 0 becomes 12 and noon stays 12. The
// marker's letter case carries over to the output. In "h Am/Pm" there is no marker, so the hour is
// 13; the first m follows the hour and gives minute 19, the second follows a minute code and gives
// month 12, with A, the slash and P copied between them.
INSTANTIATE_TEST_SUITE_P(
    AmPm, FormatWithPatternTest,
    ::testing::Values(FormatCase{kMorning, "h AM/PM", "9 AM"},
                      FormatCase{kAfternoon, "h AM/PM", "1 PM"},
                      FormatCase{kAfternoon, "h am/pm", "1 pm"},
                      FormatCase{kMorning, "h am/pm", "9 am"},
                      FormatCase{kAfternoon, "h A/P", "1 P"}, FormatCase{kMorning, "h a/p", "9 a"},
                      FormatCase{kAfternoon, "hh:nn AMPM", "01:19 PM"},
                      FormatCase{kMidnight, "h:nn AM/PM", "12:05 AM"},
                      FormatCase{kNoon, "h:nn AM/PM", "12:00 PM"},
                      // A code anywhere in the pattern switches every hour to 12-hour form.
                      FormatCase{kAfternoon, "AM/PM h", "PM 1"},
                      // Only the listed spellings are codes: "Am/Pm" is plain text around
                      // an "m" that follows "h" (minutes) and one that does not (month).
                      FormatCase{kAfternoon, "h Am/Pm", "13 A19/P12"},
                      // Quoted or escaped, it is text and does not change the hour.
                      FormatCase{kAfternoon, "h \"AM/PM\"", "13 AM/PM"}));

// An opening quote without its partner runs to the end of the pattern, and a backslash at the very
// end writes nothing. Letters that form no code, such as tt, are copied. In the last row the M is
// still a code and becomes month 12, while the two bytes of the accented letter and the "rz" pass
// through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Literals, FormatWithPatternTest,
    ::testing::Values(FormatCase{kAfternoon, "\"Today is\" dddd", "Today is Tuesday"},
                      FormatCase{kAfternoon, "\\d\\a\\y d", "day 22"},
                      FormatCase{kAfternoon, "d \"open", "22 open"},
                      FormatCase{kAfternoon, "d\\", "22"}, FormatCase{kAfternoon, "", ""},
                      FormatCase{kAfternoon, "d-x,b!", "22-x,b!"},
                      FormatCase{kAfternoon, "tt ttttt", "tt 1:19:21 PM"},
                      FormatCase{kAfternoon, "d. M\xC3\xA4rz", "22. 12\xC3\xA4rz"}));

// The names have to be recognised before the pattern is read as codes, since letters such as the
// S, h and D of "Short Date" are codes themselves. They are matched in any letter case. Medium
// Time pads the hour to two digits where Long Time does not, and Short Time uses the 24-hour
// clock.
INSTANTIATE_TEST_SUITE_P(
    NamedForms, FormatWithPatternTest,
    ::testing::Values(FormatCase{kAfternoon, "General Date", "12/22/2026 1:19:21 PM"},
                      FormatCase{kDateOnly, "general date", "1/5/2026"},
                      FormatCase{kAfternoon, "Long Date", "Tuesday, December 22, 2026"},
                      FormatCase{kAfternoon, "MEDIUM DATE", "22-Dec-26"},
                      FormatCase{kMorning, "Short Date", "1/5/2026"},
                      FormatCase{kAfternoon, "Long Time", "1:19:21 PM"},
                      FormatCase{kAfternoon, "Medium Time", "01:19 PM"},
                      FormatCase{kMorning, "medium time", "09:04 AM"},
                      FormatCase{kAfternoon, "Short Time", "13:19"}));

// Weeks begin on Sunday; week 1 is the week that holds 1 January.
INSTANTIATE_TEST_SUITE_P(
    WeeksAroundNewYear, FormatWithPatternTest,
    ::testing::Values(
        FormatCase{DateTime{2022, 1, 1, 0, 0, 0}, "ww", "1"},     // a Saturday
        FormatCase{DateTime{2022, 1, 2, 0, 0, 0}, "ww", "2"},     // the next day, a Sunday
        FormatCase{DateTime{2023, 1, 1, 0, 0, 0}, "ww", "1"},     // a Sunday
        FormatCase{DateTime{2023, 1, 7, 0, 0, 0}, "ww", "1"},     // Saturday of that week
        FormatCase{DateTime{2023, 1, 8, 0, 0, 0}, "ww", "2"},     //
        FormatCase{DateTime{2026, 12, 31, 0, 0, 0}, "ww", "53"},  // a Thursday
        FormatCase{DateTime{2027, 1, 1, 0, 0, 0}, "ww", "1"},     // the Friday after
        FormatCase{DateTime{2028, 12, 30, 0, 0, 0}, "ww", "53"},  // leap year begun on Saturday
        FormatCase{DateTime{2028, 12, 31, 0, 0, 0}, "ww", "54"}));

TEST(DefaultDateTextTest, WritesTheDefaultForms) {
  EXPECT_EQ(DefaultShortDate(kAfternoon), "12/22/2026");
  EXPECT_EQ(DefaultLongTime(kAfternoon), "1:19:21 PM");
  EXPECT_EQ(DefaultLongTime(kMidnight), "12:05:00 AM");
  EXPECT_EQ(DefaultLongTime(kNoon), "12:00:09 PM");
  EXPECT_EQ(DefaultGeneralDate(kAfternoon), "12/22/2026 1:19:21 PM");
  EXPECT_EQ(DefaultGeneralDate(kDateOnly), "1/5/2026");
}

TEST(DefaultDateTextTest, EmptyPatternMeansTheDefaultForm) {
  // With an empty pattern the two functions part ways: FormatDateText writes the general date,
  // FormatTimeText the long time.
  EXPECT_EQ(FormatDateText(kAfternoon, ""), "12/22/2026 1:19:21 PM");
  EXPECT_EQ(FormatDateText(kDateOnly, ""), "1/5/2026");
  EXPECT_EQ(FormatDateText(kAfternoon, "yyyy-mm-dd"), "2026-12-22");
  EXPECT_EQ(FormatTimeText(kAfternoon, ""), "1:19:21 PM");
  // Midnight is written out here, although the general date of the same value leaves it out; a
  // time text would otherwise have nothing to show.
  EXPECT_EQ(FormatTimeText(kDateOnly, ""), "12:00:00 AM");
  EXPECT_EQ(FormatTimeText(kAfternoon, "Short Time"), "13:19");
}

// A text that must be accepted and the value it gives. Refusals cannot be rows of this table,
// because expected has no way to say that there is no value.
struct ParseCase {
  const char* text;
  DateTime expected;
};

// The quotes make blanks at either end of the text visible when a row fails.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseDateTimeTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTimeTest, ReadsTheForm) {
  std::optional<DateTime> value = ParseDateTime(GetParam().text);
  // Asserted, so that the next line never reads an empty optional.
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, GetParam().expected);
}

// Slashed dates are read as month, day, year and dashed ones as year, month, day; only the dashed
// form is shown with a T before the time. Seconds may be missing, and blanks or tabs at the ends
// are ignored. With a marker 12 AM is hour 0 and 12 PM is hour 12. The zero date of the last rows
// is 30 December 1899.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseDateTimeTest,
    ::testing::Values(ParseCase{"12/22/2026 1:19:21 PM", kAfternoon},
                      ParseCase{"  12/22/2026 1:19:21 PM\t", kAfternoon},
                      ParseCase{"12/22/2026 1:19:21 pm", kAfternoon},
                      ParseCase{"12/22/2026 13:19:21", kAfternoon},
                      ParseCase{"2026-12-22 13:19:21", kAfternoon},
                      ParseCase{"2026-12-22T13:19:21", kAfternoon},
                      ParseCase{"3/1/2026 12:05:00 AM", kMidnight},
                      ParseCase{"7/4/2026 12:00:09 PM", kNoon}, ParseCase{"1/5/2026", kDateOnly},
                      ParseCase{"01/05/2026", kDateOnly}, ParseCase{"2026-01-05", kDateOnly},
                      ParseCase{"2/29/2028", DateTime{2028, 2, 29, 0, 0, 0}},
                      ParseCase{"12/22/2026 13:05", DateTime{2026, 12, 22, 13, 5, 0}},
                      // A time alone keeps the zero date.
                      ParseCase{"13:05", DateTime{1899, 12, 30, 13, 5, 0}},
                      ParseCase{"13:05:09", DateTime{1899, 12, 30, 13, 5, 9}},
                      ParseCase{"1:19:21 AM", DateTime{1899, 12, 30, 1, 19, 21}}));

TEST(ParseDateTimeRefusalTest, RefusesWhatIsNotADateAndTime) {
  // Mostly near misses of the accepted forms. 29 February fails because 2026 is no leap year,
  // years need exactly four digits, and minutes need two, so 1:5 is refused. With AM or PM the
  // hour has to lie between 1 and 12, which rules out both 0:30 AM and 13:05 PM. Text left over
  // after a complete value refuses the whole, and a single A is no marker when reading, although
  // the pattern a/p can write one.
  const char* const kRefused[] = {"",
                                  "   ",
                                  "abc",
                                  "2/30/2026",
                                  "2/29/2026",
                                  "13/1/2026",
                                  "0/1/2026",
                                  "1/0/2026",
                                  "2026-02-29",
                                  "0000-01-01",
                                  "1/1/26",
                                  "1/1/20261",
                                  "123/1/2026",
                                  "12-22-2026",
                                  "2026/12/22",
                                  "1.5.2026",
                                  "12/22/2026x",
                                  "12/22/2026T13:05",
                                  "2026-12-22T",
                                  "12/22/2026 24:00",
                                  "12/22/2026 12:60",
                                  "12/22/2026 12:05:60",
                                  "12/22/2026 1:5",
                                  "12/22/2026 0:30 AM",
                                  "12/22/2026 13:05 PM",
                                  "12/22/2026 1:19:21 XM",
                                  "12/22/2026 1:19:21 AM extra",
                                  "12/22/2026 1:19:21.5",
                                  "13:05 12/22/2026",
                                  "-1/5/2026",
                                  "1/5/2026 1:19:21 A"};
  for (const char* text : kRefused) {
    // Expected, not asserted, so one run reports every text that is wrongly accepted.
    EXPECT_EQ(ParseDateTime(text), std::nullopt) << '"' << text << '"';
  }
}

// What the program writes as the date of the last generation must read back
// as the same moment, whatever the moment is.
TEST(ParseDateTimeRoundTripTest, ReadsBackTheGeneralDate) {
  std::mt19937 random(20261222);
  // Both ends of the range can be drawn.
  auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  // Fixed values come ahead of the random ones so that the edges are tried on every run: the first
  // day of year 1, the last second of year 9999, exact noon, and one second past midnight, the
  // earliest time that may not be left out.
  std::vector<DateTime> values = {kAfternoon,
                                  kMorning,
                                  kMidnight,
                                  kNoon,
                                  kDateOnly,
                                  DateTime{1, 1, 1, 0, 0, 0},
                                  DateTime{9999, 12, 31, 23, 59, 59},
                                  DateTime{2026, 12, 22, 12, 0, 0},
                                  DateTime{2026, 12, 22, 0, 0, 1}};
  for (int i = 0; i < 5000; ++i) {
    DateTime v{pick(1, 9999), pick(1, 12), 1, 0, 0, 0};
    // Drawn up to 31 for any month and then lowered until the date exists: 31 February 2026 steps
    // down to 28. Day 1 exists in every month, so the stepping ends, and the last days of short
    // months come up more often.
    v.day = pick(1, 31);
    while (!IsValidDate(v.year, v.month, v.day)) --v.day;
    // Whole hours and midnight are where the forms differ most.
    if (pick(0, 3) != 0) {
      // Reached in about three draws out of four; the others keep midnight, where the text has no
      // time part.
      v.hour = pick(0, 23);
      // Minute and second are each forced to zero about half the time, so roughly a quarter of
      // these draws are whole hours.
      v.minute = pick(0, 1) ? pick(0, 59) : 0;
      v.second = pick(0, 1) ? pick(0, 59) : 0;
    }
    values.push_back(v);
  }
  for (const DateTime& v : values) {
    // The parser refuses "1/1/26", so a year as small as 26 can only survive the trip if it is
    // written with its leading zeros.
    std::string text = DefaultGeneralDate(v);
    std::optional<DateTime> back = ParseDateTime(text);
    // Asserted, so a broken form stops at the first bad value and does not report thousands.
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(*back, v) << text;
  }
}

}  // namespace
}  // namespace tavrik
