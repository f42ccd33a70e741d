#include "core/tag_tables.h"

#include <unordered_set>

#include "core/app_state.h"
#include "core/case_paths.h"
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

// The reference lines that name a format or a fixed command. A line is
// known when its upper-case form occurs anywhere in the list of "@" + name,
// one a line, in upper case.
class KnownReferences {
 public:
  explicit KnownReferences(AppState& app) : list_("@MAKEFULLFAQ\r\n@INSERT\r\n@MAKETOC\r\n") {
    for (const auto& f : ReadSpecialFormats(app)) Add(f.Name);
  }
  bool Contains(std::string_view referenceLine) {
    std::string upper = ToUpper(referenceLine);
    // The list only grows, so a line found once stays known; headings
    // repeat, and the list can be long.
    if (found_.count(upper) != 0) return true;
    if (list_.find(upper) == std::string::npos) return false;
    found_.insert(std::move(upper));
    return true;
  }
  void Add(std::string_view name) { list_ += ToUpper("@" + std::string(name) + kCrLf); }

 private:
  std::string list_;
  std::unordered_set<std::string> found_;
};

// Adds format Count + 1 with the name and no texts. False when the project
// file cannot take it (the failure is reported where it happened).
bool AddUnformattedFormat(AppState& app, const std::string& name, KnownReferences& known) {
  const std::string a = std::to_string(ProjectInteger(app, kFormats, "Count") + 1);
  if (!WriteProjectSetting(app, kFormats, "Count", a) ||
      !WriteProjectSetting(app, kFormats, "CMD" + a, name)) {
    return false;
  }
  WriteProjectSetting(app, kFormats, "CMD" + a + "Before", "");
  WriteProjectSetting(app, kFormats, "CMD" + a + "After", "");
  // The name as it reads back from the file, as a list built from the file
  // would hold it.
  known.Add(ProjectString(app, kFormats, "CMD" + a));
  return true;
}

void ShowFormatAdded(AppState& app, const std::string& name) {
  app.host.ShowMessage("Undefined special text type: " + name + kCrLf + "in " + app.Context.FaqDir +
                           kProjectBaseName + ".TXT" + kCrLf + kCrLf +
                           "Tavrik has added a new unformatted " + name + " special text style." +
                           kCrLf +
                           "Please choose Special Text formats from the FAQ menu and enter "
                           "formatting.",
                       kProgramTitle);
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
    std::string badLineBreak;  // the first row without a usable flag
    for (int n = 1; n <= table.Count; ++n) {
      HtmlTag& tag = table.Rows[static_cast<std::size_t>(n - 1)];
      const std::string k = std::to_string(n);
      tag.Name = ProjectString(app, kTags, k);
      tag.BeginTag = ProjectString(app, kTags, k + "Tag1");
      const std::string flag = ProjectString(app, kTags, k + "CR");
      int cr = 0;
      if (!IsWholeNumber(flag, cr) && badLineBreak.empty()) {
        // A hand-edited row without a usable line-break flag. Loading stops
        // at it would leave the later rows empty, and the tags dialog would
        // then write those empty rows back over the user's tags; the row
        // loads without a line break instead, and the problem is reported
        // once the table is in.
        badLineBreak = "[" + std::string(kTags) + "] " + k + "CR" +
                       (flag.empty() ? " is missing" : "=" + flag + " is not a number");
      }
      tag.LineBreak = cr == 1 ? kCrLf : "";
      tag.EndTag = ProjectString(app, kTags, k + "Tag2");
      tag.Strip = std::to_string(ProjectInteger(app, kTags, k + "Strip"));
      tag.StripContent = std::to_string(ProjectInteger(app, kTags, k + "StripContent"));
    }
    // A count past the table's end explains the rows it promises but does
    // not hold: it is the one reported.
    if (count > kMaxHtmlTags) {
      throw AppError::OnFile(
          ErrorNumber::SubscriptOutOfRange, ResolvePath(app.Context.ProjectFilePath),
          "[" + std::string(kTags) + "] Count=" + std::to_string(count) + ": only the first " +
              std::to_string(kMaxHtmlTags) + " tags are loaded");
    }
    if (!badLineBreak.empty()) {
      throw AppError::OnFile(ErrorNumber::TypeMismatch, ResolvePath(app.Context.ProjectFilePath),
                             badLineBreak);
    }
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
    // Every addition goes into one rewrite of the project file at the end,
    // however many formats are missing.
    SettingsBatch batch(app);
    KnownReferences known(app);
    // A list that ends in the middle of an entry is reported by QfileToList,
    // which reads it next; the complete entries are checked here.
    bool complete = true;
    const EntryList entries =
        ParseQuestionList(ReadFileBytes(app.Context.QuestionListPath), complete);
    for (const auto& e : entries) {
      if (e.IsQuestion() || known.Contains(e.ReferenceLine)) continue;
      const std::string name = e.CommandName();
      if (!AddUnformattedFormat(app, name, known)) break;
      ShowFormatAdded(app, name);
    }
    batch.Commit();
  });
}

}  // namespace tavrik
