/*
 * Derives the texts that placeholders stand for from a question line or a reference line. File and
 * page names are built in steps: the entry number is cut out of the reference line, the base name
 * goes before it and the extension after it. The functions keep no state of their own; they read
 * project values from the context or the settings and return new strings.
 */
#include "generator/placeholders.h"

#include "core/app_state.h"
#include "core/settings.h"
#include "core/text.h"
#include "generator/fast_replace.h"

namespace tavrik {

std::string NormalizePlaceholderCase(std::string text, const std::vector<std::string>& known) {
  for (const std::string& name : known) {
    // The upper-case name holds the name itself, so each occurrence is
    // replaced once.
    ReplaceNoCase(text, name, ToUpper(name));
  }
  return text;
}

std::string ApplySpaceReplace(std::string_view text, std::string_view spaceReplace) {
  std::string out(text);
  if (!spaceReplace.empty()) ReplaceAll(out, " ", spaceReplace, true);
  return out;
}

std::string ApplySpaceReplace(AppState& app, std::string_view text) {
  return ApplySpaceReplace(text, ProjectString(app, "App", "SpaceReplace"));
}

// Without a bar, find gives npos and substr takes the whole line, so "Why?" is all question while
// SubQuestion gives empty text.
std::string QuestionText(std::string_view questionLine) {
  return std::string(questionLine.substr(0, questionLine.find('|')));
}

std::string SubQuestion(std::string_view questionLine) {
  const std::size_t bar = questionLine.find('|');
  return bar == std::string_view::npos ? std::string() : std::string(questionLine.substr(bar + 1));
}

// The base name counts by its length and is not compared: with the base name FAQ, ABC00012 gives
// 00012 too. The length is counted in characters and then turned into bytes, so that the cut never
// splits a character.
std::string EntryNumber(const ProjectContext& context, std::string_view referenceLine) {
  const std::size_t prefix = LeftChars(referenceLine, CharCount(context.AnswerFileBaseName)).size();
  return std::string(referenceLine.substr(prefix));
}

std::string AnswerFileName(const ProjectContext& context, std::string_view referenceLine) {
  return context.AnswerFileBaseName + EntryNumber(context, referenceLine);
}

std::string AnswerPageName(const ProjectContext& context, std::string_view referenceLine) {
  return AnswerFileName(context, referenceLine) + "." + context.AnswerExt;
}

std::string StrippedQuestion(std::string_view text, const std::vector<UserPlaceholder>& rows) {
  std::string out(text);
  // Rows work on the text the earlier rows left, so their order can change the result.
  for (const UserPlaceholder& row : rows) ReplaceNoCase(out, row.Placeholder, "");
  return out;
}

std::string ShortenedQuestion(std::string_view questionLine, int length) {
  // The sub-question is dropped first, so the length counts question characters alone.
  std::string text = QuestionText(questionLine);
  if (length < 1) return text;
  return LeftChars(text, static_cast<std::size_t>(length)) + " ...";
}

}  // namespace tavrik
