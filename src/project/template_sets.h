// Template sets: folders of page templates, style sheets and pictures that
// give a FAQ its look, with an optional project file of settings to take
// over, notes, and a preview text and picture. Listing them for the wizard,
// and applying one to the open project.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

struct AppPaths;
struct AppState;

struct TemplateSet {
  std::string Name;  // the folder's name, as the list shows it
  std::string Dir;   // the folder, with trailing separator
};

// The sets in the "TEMPLATE" folder of each of AppPaths::DataDirs (the
// user's settings folder first, then the program's), each subfolder one set.
// One entry per name, letter case ignored: a set of the user's own hides the
// program's set of that name. Sorted by name, letter case ignored. Hidden
// folders (a name beginning with ".") are no sets.
std::vector<TemplateSet> ListTemplateSets(const AppPaths& paths);

// The text of the set's "PREVIEW.TXT" as ReadWholeFile gives it; empty when
// the set has none. Raises AppError when it cannot be read.
std::string TemplatePreviewText(std::string_view setDir);
// The path of the set's "PREVIEW.GIF", or nothing when it has none.
std::optional<std::string> TemplatePreviewPicture(std::string_view setDir);

// The three templates of a set, in the order they are applied.
enum class TemplateKind { Main, Answer, FullFaq };
// "main", "answer", "fullfaq": the base of the kind's file names.
const char* TemplateKindName(TemplateKind kind);

// True when the text holds any of the old-form markers (":MYQUESTIONS:",
// ":MYANSWERS:", ":MYFULLFAQANSWERS:", ":MYFULLFAQQUESTIONS:"), in any letter
// case.
bool HasOldFormMarkers(std::string_view text);
// The text with the old-form markers of its kind replaced, letter case
// ignored, by the marker blocks of today's templates (lines joined by CR LF,
// no line break after the last).
std::string ReplaceOldFormMarkers(TemplateKind kind, std::string text);

// The message ApplyTemplateSet shows when no project is open.
extern const char* const kNoProjectForSet;

// Applies the set in `setDir` to the open project (without one, it shows
// kNoProjectForSet and does nothing):
// - each template the set has ("main.tpl", "answer.tpl", "fullfaq.tpl") is
//   brought up to today's markers and copied into FaqDir; the project's
//   previous template of that kind is kept as kind + ".bak" first (an older
//   ".bak" is replaced), and no template is replaced without it. A set in
//   the user's settings folder that may be written is brought up to date in
//   place; any other set (the program's, or one that may not be written) is
//   converted on the way only, without a message;
// - the set's files of the project's Upload types go into HtmlDir, where a
//   different file of the same name is kept as its name + ".bak" first;
// - Templates Main, Answer and Fullfaq name FaqDir's three files in full;
// - the settings of the set's "Tavrik.TQA" are taken over (empty values are
//   skipped, except in the numbered groups of AnswerExt, Upload, HTMLTags
//   and UserCMDS, where an empty value removes the key; HTMLTags and
//   UserCMDS stay as they are when the set's section says Edited=YES; the
//   password in its stored, scrambled form);
// - the site is marked out of date, the set's "NOTES.TXT" is opened in the
//   text editor, and the project's settings are loaded again.
// Only plain files of the set itself are used: a file that is a link leading
// out of the set is skipped (and logged), and nothing is written outside
// FaqDir, HtmlDir and the project file. Errors are reported under
// "cmdTemplateOK_Click"; what was done before one stays done. True when it
// ran to its end.
bool ApplyTemplateSet(AppState& app, std::string_view setDir);

}  // namespace tavrik
