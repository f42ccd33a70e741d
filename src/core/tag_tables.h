// The custom HTML tag table and the special text formats of the project file.
#pragma once

#include <string>
#include <vector>

namespace tavrik {

struct AppState;

inline constexpr int kMaxHtmlTags = 200;

struct HtmlTag {
  std::string Name;          // key n
  std::string BeginTag;      // key n + "Tag1"
  std::string LineBreak;     // CR LF for a two-line tag, else empty; key n + "CR"
  std::string EndTag;        // key n + "Tag2"
  std::string Strip;         // key n + "Strip", decimal text of the integer
  std::string StripContent;  // key n + "StripContent", decimal text
};

struct HtmlTagTable {
  HtmlTagTable() : Rows(kMaxHtmlTags) {}
  std::vector<HtmlTag> Rows;  // always kMaxHtmlTags rows; 0..Count-1 in use
  int Count = 0;
};

// One special text format: a name and the texts placed around an entry.
struct SpecialFormat {
  std::string Name;
  std::string Before;
  std::string After;
};

// Reads section HTMLTags into app.HtmlTags. Reports under "LoadHTMLTags".
void LoadHTMLTags(AppState& app);
// Writes app.HtmlTags back, renumbering the rows in table order and removing
// the keys of rows no longer in use. Reports under "WriteHTMLTags".
void WriteHTMLTags(AppState& app);

// The special text formats of section UserCMDS, in order (read at the moment
// of use, never cached).
std::vector<SpecialFormat> ReadSpecialFormats(AppState& app);
// The format whose name equals `name` (exactly, or letter case ignored);
// when several match, the last one counts. Empty texts when none does.
SpecialFormat FindSpecialFormat(AppState& app, const std::string& name, bool ignoreCase);

// Makes sure every format named in the question list exists in section
// UserCMDS, adding unformatted ones with a message. Reports under
// "ValidateSpecialFormats".
void ValidateSpecialFormats(AppState& app);

}  // namespace tavrik
