#include "project/template_sets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <span>

#include "content/numbering.h"
#include "content/project_files.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/project_settings.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {
namespace {

// The marker blocks of today's templates that the old-form markers stand for.
constexpr std::string_view kListOfLinksBlock[] = {
    "<a name=\"ListOfLinks\"></a>",
    "<START>",
    "<a href=\":answerhtmlfile:\">:question:</a>",
    "<br>",
    "<END>",
};
constexpr std::string_view kAnswerBlock[] = {":answer:"};
constexpr std::string_view kFullFaqAnswersBlock[] = {
    "<hr>",           "<STARTFFA>", "<a name=\":question:\"></a>",
    ":question:<br>", ":answer:",   "<a href=\"#TOP\">Back to top</a>",
    "<hr>",           "<ENDFFA>",
};
constexpr std::string_view kFullFaqQuestionsBlock[] = {
    "<a name=\"TOP\"></a>",
    "<STARTFFQ>",
    "<ul>",
    "<li><a href=\"#:question:\">:question:</a></li>",
    "</ul>",
    "<ENDFFQ>",
};

struct MarkerRule {
  TemplateKind kind;
  std::string_view marker;
  std::span<const std::string_view> block;
};

// In the order they are replaced.
constexpr MarkerRule kMarkerRules[] = {
    {TemplateKind::Main, ":MYQUESTIONS:", kListOfLinksBlock},
    {TemplateKind::Answer, ":MYANSWERS:", kAnswerBlock},
    {TemplateKind::FullFaq, ":MYFULLFAQANSWERS:", kFullFaqAnswersBlock},
    {TemplateKind::FullFaq, ":MYFULLFAQQUESTIONS:", kFullFaqQuestionsBlock},
};

constexpr TemplateKind kKinds[] = {TemplateKind::Main, TemplateKind::Answer, TemplateKind::FullFaq};

std::string Joined(std::span<const std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    if (!text.empty()) text += kCrLf;
    text += line;
  }
  return text;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A numbered group's keys for entry n are prefix + n + each suffix.
struct TakeOverRow {
  const char* section;
  std::span<const char* const> keys = {};
  std::span<const char* const> numbered = {};
  const char* prefix = "";
  // The group stays as the project has it when the set says Edited=YES.
  bool keptWhenEdited = false;
};

constexpr const char* kIndexKeys[] = {"IndexFile"};
constexpr const char* kAnswerExtKeys[] = {"Default"};
constexpr const char* kAppearanceKeys[] = {"Font", "FontSize", "MainBGImage", "AnswerBGImage"};
constexpr const char* kFaqKeys[] = {"Title", "Heading", "Home", "HomeLinkText"};
constexpr const char* kAppKeys[] = {"AutoLocations"};
// The password as stored: scrambled, and taken over so.
constexpr const char* kWebSiteKeys[] = {"FTPSite", "UserName", "Password", "UploadTo", "URLPrefix"};
constexpr const char* kNumberOnly[] = {""};
constexpr const char* kTagSuffixes[] = {"", "Tag1", "Tag2", "CR", "Strip", "StripContent"};
constexpr const char* kFormatSuffixes[] = {"", "Before", "After"};

// The settings a set's project file hands on, in the order they are taken.
constexpr TakeOverRow kTakeOver[] = {
    {.section = "IO", .keys = kIndexKeys},
    {.section = "AnswerExt", .keys = kAnswerExtKeys, .numbered = kNumberOnly},
    {.section = "Appearance", .keys = kAppearanceKeys},
    {.section = "FAQ", .keys = kFaqKeys},
    {.section = "App", .keys = kAppKeys},
    {.section = "WebSite", .keys = kWebSiteKeys},
    {.section = "Upload", .numbered = kNumberOnly},
    {.section = "HTMLTags", .numbered = kTagSuffixes, .keptWhenEdited = true},
    {.section = "UserCMDS", .numbered = kFormatSuffixes, .prefix = "CMD", .keptWhenEdited = true},
};

// One set being applied: where it is, whether it may be brought up to date
// in place, and its files, which must be its own.
class SetBeingApplied {
 public:
  SetBeingApplied(AppState& app, std::string_view setDir)
      : app_(app), dir_(WithTrailingSeparator(setDir)), scope_({dir_}) {
    const std::string own = RealPath(app.paths.SettingsDir() + "TEMPLATE") + kPathSeparator;
    userOwned_ = LiesIn(RealPath(dir_), own);
  }

  const std::string& dir() const { return dir_; }

  // The set's file of that name as spelt on disk; nothing when it has none,
  // or when it is a link leading out of the set (logged).
  std::optional<std::string> Find(std::string_view name) const {
    const ReadScope::Lookup found = scope_.Look(dir_ + std::string(name));
    if (found.result == ReadScope::Lookup::Result::Found) return found.path;
    if (found.result == ReadScope::Lookup::Result::Outside) {
      WriteLog(app_, "Template set file skipped: " + found.path + " leads to " + found.real +
                         ", outside its set");
    }
    return std::nullopt;
  }

  // Writes the converted template back over the set's file when the set is
  // the user's own and may be written; otherwise (or when the write fails)
  // the set stays as it is and only the copy is converted.
  void UpdateInPlace(const std::string& file, const std::string& text) const {
    if (!userOwned_ || !IsWritableFile(file) || ::access(dir_.c_str(), W_OK) != 0) return;
    try {
      WriteTextFile(file, text);
    } catch (const AppError& e) {
      WriteLog(app_, "Template set not brought up to date: " + e.DescriptionAndDetail());
    }
  }

 private:
  AppState& app_;
  std::string dir_;
  ReadScope scope_;
  bool userOwned_ = false;
};

// Keeps the project's template as its ".bak" file (replacing an older one),
// then puts the set's in its place.
void InstallTemplate(AppState& app, const SetBeingApplied& set, TemplateKind kind) {
  const std::string base = TemplateKindName(kind);
  const std::optional<std::string> file = set.Find(base + ".tpl");
  if (!file) return;
  std::string text;
  ReadWholeFile(*file, text);
  std::optional<std::string> converted;
  if (HasOldFormMarkers(text)) {
    converted = ReplaceOldFormMarkers(kind, std::move(text));
    set.UpdateInPlace(*file, *converted);
  }
  const std::string target = app.Context.FaqDir + base + ".tpl";
  if (FileExists(target)) CopyFileTo(target, app.Context.FaqDir + base + ".bak");
  if (converted) {
    WriteTextFile(target, *converted);
  } else {
    CopyFileTo(*file, target);
  }
}

// Copies a set's file over a file of the project's, which is kept as its
// name + ".bak" first unless it holds the same bytes already.
void CopyKeepingBackup(const std::string& from, const std::string& to) {
  const std::string bytes = ReadFileBytes(from);
  if (FileExists(to)) {
    const std::string old = ReadFileBytes(to);
    if (old == bytes) return;
    WriteFileAtomic(ResolvePath(to) + ".bak", old);
  }
  WriteFileAtomic(to, bytes);
}

// The wizard's picture of the set belongs to the set, not to the site.
bool IsSetPreview(const std::string& name) { return ToUpper(name) == "PREVIEW.GIF"; }

// The set's files of each of the project's Upload types go into HtmlDir.
void CopyCompanionFiles(AppState& app, const SetBeingApplied& set) {
  const int count = ProjectInteger(app, "Upload", "Count");
  for (int n = 1; n <= count; ++n) {
    const std::string ext = ProjectString(app, "Upload", IntToText(n));
    if (ext.empty()) continue;
    for (const std::string& name : ListFolder(set.dir(), "*." + ext, true)) {
      if (IsSetPreview(name)) continue;
      if (std::optional<std::string> file = set.Find(name)) {
        CopyKeepingBackup(*file, app.Context.HtmlDir + name);
      }
    }
  }
}

void WriteTemplateKeys(AppState& app) {
  const ProjectContext& c = app.Context;
  app.ini.Write(c.ProjectFilePath, "Templates", "Main", EncodeSettingValue(c.FaqDir + "main.tpl"));
  app.ini.Write(c.ProjectFilePath, "Templates", "Answer",
                EncodeSettingValue(c.FaqDir + "answer.tpl"));
  app.ini.Write(c.ProjectFilePath, "Templates", "Fullfaq",
                EncodeSettingValue(c.FaqDir + "fullfaq.tpl"));
}

// Values move as stored, line-break codes and scrambling included.
class SettingsTakeOver {
 public:
  SettingsTakeOver(AppState& app, std::string setFile) : app_(app), from_(std::move(setFile)) {}

  void Take(const TakeOverRow& row) {
    for (const char* key : row.keys) {
      const std::string value = Stored(row.section, key);
      if (!value.empty()) Put(row.section, key, value);
    }
    if (row.numbered.empty()) return;
    if (row.keptWhenEdited && EqualsNoCase(Stored(row.section, "Edited"), "YES")) return;
    const std::string countText = Stored(row.section, "Count");
    bool ok = false;
    const int count = ParseSettingInteger(countText, ok);
    if (!ok || count <= 0) return;
    Put(row.section, "Count", countText);
    for (int n = 1; n <= count; ++n) {
      for (const char* suffix : row.numbered) {
        const std::string key = row.prefix + IntToText(n) + suffix;
        // Empty too: the key goes, as the set has none.
        Put(row.section, key, Stored(row.section, key));
      }
    }
  }

 private:
  std::string Stored(std::string_view section, std::string_view key) {
    return app_.ini.Read(from_, section, key).value_or("");
  }
  void Put(std::string_view section, std::string_view key, std::string_view value) {
    app_.ini.Write(app_.Context.ProjectFilePath, section, key, value);
  }

  AppState& app_;
  std::string from_;
};

void ApplySet(AppState& app, std::string_view setDir) {
  const SetBeingApplied set(app, setDir);
  for (TemplateKind kind : kKinds) InstallTemplate(app, set, kind);
  CopyCompanionFiles(app, set);
  {
    SettingsBatch batch(app);
    WriteTemplateKeys(app);
    if (std::optional<std::string> setFile = set.Find(std::string(kProjectBaseName) + ".TQA")) {
      SettingsTakeOver takeOver(app, *setFile);
      for (const TakeOverRow& row : kTakeOver) takeOver.Take(row);
    }
    MarkSiteOutdated(app);
    batch.Commit();
  }
  if (std::optional<std::string> notes = set.Find("NOTES.TXT")) app.host.OpenInTextEditor(*notes);
  ReadINI(app);
}

}  // namespace

const char* const kNoProjectForSet =
    "No FAQ is open.  Open or create a FAQ first, then choose its template.";

std::vector<TemplateSet> ListTemplateSets(const AppPaths& paths) {
  std::map<std::string, TemplateSet> byName;  // folded name -> first set found
  for (const std::string& dataDir : paths.DataDirs) {
    const std::string folder = WithTrailingSeparator(ResolvePath(dataDir + "TEMPLATE"));
    if (!IsFolder(folder)) continue;
    for (const std::string& name : ListFolder(folder, "*", false)) {
      if (StartsWith(name, ".") || !IsFolder(folder + name)) continue;
      byName.try_emplace(FoldCase(name), TemplateSet{name, folder + name + kPathSeparator});
    }
  }
  std::vector<TemplateSet> sets;
  sets.reserve(byName.size());
  for (auto& [folded, set] : byName) sets.push_back(std::move(set));
  return sets;
}

std::string TemplatePreviewText(std::string_view setDir) {
  std::string text;
  ReadWholeFile(WithTrailingSeparator(setDir) + "PREVIEW.TXT", text);
  return text;
}

std::optional<std::string> TemplatePreviewPicture(std::string_view setDir) {
  const std::string path = WithTrailingSeparator(setDir) + "PREVIEW.GIF";
  if (!FileExists(path)) return std::nullopt;
  return ResolvePath(path);
}

const char* TemplateKindName(TemplateKind kind) {
  switch (kind) {
    case TemplateKind::Main:
      return "main";
    case TemplateKind::Answer:
      return "answer";
    case TemplateKind::FullFaq:
      return "fullfaq";
  }
  return "main";
}

bool HasOldFormMarkers(std::string_view text) {
  return std::any_of(std::begin(kMarkerRules), std::end(kMarkerRules),
                     [text](const MarkerRule& rule) { return ContainsNoCase(text, rule.marker); });
}

std::string ReplaceOldFormMarkers(TemplateKind kind, std::string text) {
  for (const MarkerRule& rule : kMarkerRules) {
    if (rule.kind == kind) ReplaceAll(text, rule.marker, Joined(rule.block), false);
  }
  return text;
}

bool ApplyTemplateSet(AppState& app, std::string_view setDir) {
  // Without a project the set's files would have no folder to go to.
  if (!app.Context.FaqLoaded || app.Context.FaqDir.empty()) {
    app.host.ShowMessage(kNoProjectForSet, kProgramTitle);
    return false;
  }
  return RunReported(app, "cmdTemplateOK_Click", [&] { ApplySet(app, setDir); });
}

}  // namespace tavrik
