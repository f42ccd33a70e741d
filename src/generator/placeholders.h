// Template placeholders: their letter case, and the values derived from a
// question entry that entry substitution and the page pass put in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generator/site_settings.h"

namespace tavrik {

struct AppState;
struct ProjectContext;

// Every occurrence of a known placeholder or marker, found without regard to
// letter case, in upper case; other text as it is. `known` is the program's
// list of names (AppState::KnownPlaceholders).
std::string NormalizePlaceholderCase(std::string text, const std::vector<std::string>& known);

// Every space of the text replaced by App/SpaceReplace; unchanged when that
// is empty. Used for the anchor names of headings.
std::string ApplySpaceReplace(std::string_view text, std::string_view spaceReplace);
std::string ApplySpaceReplace(AppState& app, std::string_view text);

// A question line is "question|sub-question"; either part may be missing.
std::string QuestionText(std::string_view questionLine);
std::string SubQuestion(std::string_view questionLine);

// The reference line without the answer file base name's length of
// characters (FAQ00012 gives 00012).
std::string EntryNumber(const ProjectContext& context, std::string_view referenceLine);
// AnswerFileBaseName + entry number.
std::string AnswerFileName(const ProjectContext& context, std::string_view referenceLine);
// The answer file name, ".", AnswerExt: the page name the page pass links to.
std::string AnswerPageName(const ProjectContext& context, std::string_view referenceLine);

// The text with every user placeholder removed (letter case ignored, rows in
// order).
std::string StrippedQuestion(std::string_view text, const std::vector<UserPlaceholder>& rows);

// A next or previous question as its link shows it: the question text, and
// with a length of 1 or more its first `length` characters and " ...".
std::string ShortenedQuestion(std::string_view questionLine, int length);

}  // namespace tavrik
