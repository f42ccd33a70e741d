// Text routines: letter-case folding, searching, cutting at a marker and the
// replacement routine that every text rewrite of the program uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

inline constexpr const char* kCrLf = "\r\n";

// Folds letter case without changing the length of the text: ASCII letters,
// and those UTF-8 letters whose other case has an encoding of the same
// length (Latin-1, Latin Extended-A, Greek, Cyrillic). Bytes that are not
// valid UTF-8 (Windows-1252 text) are folded as ASCII only. Byte positions in
// the folded text are therefore positions in the original.
std::string FoldCase(std::string_view text);
// Upper and lower case under the same rules, same length as the input.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
// Byte position of the first occurrence at or after `from`, or npos.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);
bool ContainsNoCase(std::string_view text, std::string_view needle);

// Leading and trailing spaces removed (spaces only, as the file formats mean).
std::string TrimSpaces(std::string_view text);
// Leading and trailing spaces and tabs removed.
std::string TrimBlanks(std::string_view text);

// The text before / after the first occurrence of the marker, found without
// regard to case; the whole text when the marker does not occur.
std::string TextBefore(std::string_view text, std::string_view marker);
std::string TextAfter(std::string_view text, std::string_view marker);

// Replaces occurrences of `search` until none is left, each search starting
// again at the first character, so that text produced by one replacement can
// take part in the next match ("  " -> " " collapses any run of spaces). When
// the replacement itself contains the search text, a single left-to-right
// pass is made instead. Runs in time linear in the amount of text scanned.
void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement,
                bool matchCase);

// Replaces every occurrence in one left-to-right pass; inserted text is not
// looked at again.
std::string ReplaceEach(std::string_view text, std::string_view search,
                        std::string_view replacement, bool matchCase);

// Splits at CR LF, LF or CR. A final line break does not start another line:
// "a\r\nb\r\n" gives {"a", "b"}; "a\r\n\r\n" gives {"a", ""}.
std::vector<std::string> SplitLines(std::string_view text);
// Joins with CR LF between the lines.
std::string JoinLines(const std::vector<std::string>& lines);

// Code-point aware helpers for length rules: never cut inside a UTF-8
// sequence. Invalid bytes count as one character each.
std::size_t CharCount(std::string_view text);
std::string LeftChars(std::string_view text, std::size_t count);

// Decimal conversions used by settings and numbering.
std::string IntToText(long long value);

}  // namespace tavrik
