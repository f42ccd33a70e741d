#include "core/tag_tables.h"

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/question_list_file.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {

namespace {

constexpr const char* kTags = "HTMLTags";
constexpr const char* kFormats = "UserCMDS";

// A whole integer: optional sign and digits, blanks around allowed.
bool IsWholeNumber(std::string_view text, int& value) {
  std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return false;
  for (std::size_t j = i; j < t.size(); ++j) {
    if (t[j] < '0' || t[j] > '9') return false;
  }
  bool ok = true;
  value = ParseSettingInteger(t, ok);
  return ok;
}

std::string KnownReferenceList(AppState& app) {
  std::string known = "@MAKEFULLFAQ\r\n@INSERT\r\n@MAKETOC\r\n";
  for (const auto& f : ReadSpecialFormats(app)) known += "@" + f.Name + kCrLf;
  return ToUpper(known);
}

}  // namespace

void LoadHTMLTags(AppState& app) {
  HtmlTagTable& table = app.HtmlTags;
  for (auto& row : table.Rows) row = HtmlTag{};
  table.Count = 0;
  RunReported(app, "LoadHTMLTags", [&] {
    const int count = ProjectInteger(app, kTags, "Count");
    table.Count = count < 0 ? 0 : count;
    if (table.Count > kMaxHtmlTags) table.Count = kMaxHtmlTags;
    bool badLineBreak = false;
    for (int n = 1; n <= table.Count; ++n) {
      HtmlTag& tag = table.Rows[static_cast<std::size_t>(n - 1)];
      const std::string k = std::to_string(n);
      tag.Name = ProjectString(app, kTags, k);
      tag.BeginTag = ProjectString(app, kTags, k + "Tag1");
      int cr = 0;
      if (!IsWholeNumber(ProjectString(app, kTags, k + "CR"), cr)) {
        // A hand-edited row without a usable line-break flag. Loading stops
        // at it would leave the later rows empty, and the tags dialog would
        // then write those empty rows back over the user's tags; the row
        // loads without a line break instead, and the problem is reported
        // once the table is in.
        badLineBreak = true;
      }
      tag.LineBreak = cr == 1 ? kCrLf : "";
      tag.EndTag = ProjectString(app, kTags, k + "Tag2");
      tag.Strip = std::to_string(ProjectInteger(app, kTags, k + "Strip"));
      tag.StripContent = std::to_string(ProjectInteger(app, kTags, k + "StripContent"));
    }
    if (badLineBreak) throw AppError(ErrorNumber::TypeMismatch);
    if (count > kMaxHtmlTags) throw AppError(ErrorNumber::SubscriptOutOfRange);
  });
}

void WriteHTMLTags(AppState& app) {
  RunReported(app, "WriteHTMLTags", [&] {
    SettingsBatch batch(app);
    const HtmlTagTable& table = app.HtmlTags;
    const int stored = ProjectInteger(app, kTags, "Count");
    for (int n = 1; n <= stored; ++n) {
      const std::string k = std::to_string(n);
      for (const char* suffix : {"", "Tag1", "CR", "Tag2", "Strip", "StripContent"}) {
        WriteProjectSetting(app, kTags, k + suffix, "");
      }
    }
    WriteProjectSetting(app, kTags, "Count", std::to_string(table.Count));
    for (int n = 1; n <= table.Count; ++n) {
      const HtmlTag& tag = table.Rows[static_cast<std::size_t>(n - 1)];
      const std::string k = std::to_string(n);
      WriteProjectSetting(app, kTags, k, tag.Name);
      WriteProjectSetting(app, kTags, k + "Tag1", tag.BeginTag);
      WriteProjectSetting(app, kTags, k + "CR", tag.LineBreak == kCrLf ? "1" : "0");
      WriteProjectSetting(app, kTags, k + "Tag2", tag.EndTag);
      WriteProjectSetting(app, kTags, k + "Strip", tag.Strip);
      WriteProjectSetting(app, kTags, k + "StripContent", tag.StripContent);
    }
    batch.Commit();
  });
}

std::vector<SpecialFormat> ReadSpecialFormats(AppState& app) {
  std::vector<SpecialFormat> formats;
  const int count = ProjectInteger(app, kFormats, "Count");
  for (int n = 1; n <= count; ++n) {
    const std::string k = "CMD" + std::to_string(n);
    formats.push_back({ProjectString(app, kFormats, k), ProjectString(app, kFormats, k + "Before"),
                       ProjectString(app, kFormats, k + "After")});
  }
  return formats;
}

SpecialFormat FindSpecialFormat(AppState& app, const std::string& name, bool ignoreCase) {
  SpecialFormat found;
  for (auto& f : ReadSpecialFormats(app)) {
    if (ignoreCase ? EqualsNoCase(f.Name, name) : f.Name == name) found = std::move(f);
  }
  return found;
}

void ValidateSpecialFormats(AppState& app) {
  RunReported(app, "ValidateSpecialFormats", [&] {
    std::string known = KnownReferenceList(app);
    // A list that ends in the middle of an entry is reported by QfileToList,
    // which reads it next; the complete entries are checked here.
    bool complete = true;
    const EntryList entries =
        ParseQuestionList(ReadFileBytes(app.Context.QuestionListPath), complete);
    for (const auto& e : entries) {
      if (e.IsQuestion()) continue;
      if (known.find(ToUpper(e.ReferenceLine)) != std::string::npos) continue;
      const std::string name = e.CommandName();
      const std::string a = std::to_string(ProjectInteger(app, kFormats, "Count") + 1);
      SettingsBatch batch(app);
      WriteProjectSetting(app, kFormats, "Count", a);
      WriteProjectSetting(app, kFormats, "CMD" + a, name);
      WriteProjectSetting(app, kFormats, "CMD" + a + "Before", "");
      WriteProjectSetting(app, kFormats, "CMD" + a + "After", "");
      batch.Commit();
      app.host.ShowMessage("Undefined special text type: " + name + kCrLf + "in " +
                               app.Context.FaqDir + kProjectBaseName + ".TXT" + kCrLf + kCrLf +
                               "Tavrik has added a new unformatted " + name +
                               " special text style." + kCrLf +
                               "Please choose Special Text formats from the FAQ menu and enter "
                               "formatting.",
                           kProgramTitle);
      known = KnownReferenceList(app);
    }
  });
}

}  // namespace tavrik
