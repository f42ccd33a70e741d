/*
 * Gathers from the project, the settings and the disk the plain texts that the editor's text tools
 * work on. A tag's opening text may come from a file: candidate paths are listed in order, each is
 * checked against the read scope, and the first one found is read and decoded to UTF-8. Link texts
 * fall back to defaults, and a cross-reference is built from one entry of the list.
 */
#include "editing/html_tool_inputs.h"

#include <vector>

#include "content/project_files.h"
#include "core/app_state.h"
#include "core/encoding.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tag_tables.h"
#include "core/text.h"
#include "generator/placeholders.h"

namespace tavrik {

namespace {

constexpr std::string_view kFileTag = "FILE";
constexpr const char* kTagFolder = "FAQ";

// The project's folders plus the program's FAQ folders, which the tag
// files shipped with the program live in.
ReadScope TagFileScope(AppState& app) {
  std::vector<std::string> folders = ReadScope::ForProject(app).folders();
  for (const std::string& dir : app.paths.DataDirs) {
    folders.push_back(dir + kTagFolder + kPathSeparator);
  }
  return ReadScope(folders);
}

// The project's FAQ folder comes first, so a file there takes the place of a shipped one with the
// same name.
std::vector<std::string> TagFileCandidates(AppState& app, const std::string& name) {
  if (name.find(kPathSeparator) != std::string::npos) return {name};
  std::vector<std::string> candidates = {app.Context.FaqDir + name};
  const std::string shipped = std::string(kTagFolder) + kPathSeparator + name;
  // With an empty name the shipped path would be the FAQ folder itself, so no lookup is made.
  if (!name.empty()) {
    if (std::optional<std::string> found = app.paths.FindDataFile(shipped)) {
      candidates.push_back(*found);
    }
  }
  return candidates;
}

std::string TagFileText(AppState& app, const std::string& name) {
  const ReadScope scope = TagFileScope(app);
  // The first refusal is kept while later candidates are tried; it is shown only when none of them
  // is found.
  std::string refusal;
  for (const std::string& candidate : TagFileCandidates(app, name)) {
    const ReadScope::Lookup found = scope.Look(candidate);
    if (found.result == ReadScope::Lookup::Result::Found) {
      std::string content;
      ReadWholeFile(found.path, content);
      return DecodeToUtf8(content);
    }
    if (found.result == ReadScope::Lookup::Result::Outside && refusal.empty()) {
      refusal = found.reason;
    }
  }
  if (!refusal.empty()) {
    app.host.ShowMessage("The tag file " + name + " is left out (" + refusal + ").");
  }
  return "MISSING FILE: " + name;
}

std::string LinkSetting(AppState& app, const char* key, const std::string& fallback) {
  std::string value = ProjectString(app, "Links", key);
  return value.empty() ? fallback : value;
}

}  // namespace

TagTexts ReadTagTexts(AppState& app, const HtmlTag& tag) {
  TagTexts t;
  // The rest after the four letters is the name as it stands: FILEnote.txt reads note.txt.
  t.opening = StartsWithNoCase(tag.BeginTag, kFileTag)
                  ? TagFileText(app, tag.BeginTag.substr(kFileTag.size()))
                  : tag.BeginTag;
  t.between = tag.LineBreak == kCrLf ? kCrLf : "";
  t.closing = tag.EndTag;
  return t;
}

LinkTexts ReadLinkTexts(AppState& app, LinkUse use) {
  LinkTexts l;
  l.before =
      LinkSetting(app, "AHREFBefore", use == LinkUse::TwoLineLink ? "<a href=\"" : "<a href=");
  l.middle = LinkSetting(app, "AHREFMiddle", "\">");
  l.after = LinkSetting(app, "AHREFAfter", "</a>");
  return l;
}

std::optional<CrossReference> CrossReferenceFor(AppState& app, const EntryList& entries, int item) {
  // The sign is checked before the cast to size_t below, which would turn a negative item into a
  // huge index.
  if (item <= 0 || item >= static_cast<int>(entries.size())) return std::nullopt;
  const FaqEntry& entry = entries[static_cast<std::size_t>(item)];
  if (entry.IsHeld()) return std::nullopt;
  const std::string reference = TrimSpaces(entry.ReferenceLine);
  CrossReference x;
  if (StartsWith(reference, "@")) {
    x.target = app.Context.IndexFileName + "#" + ApplySpaceReplace(app, entry.ListText());
  } else {
    x.target = reference + "." + app.Context.AnswerExt;
  }
  // Tabs become five spaces before the trim, so tabs at either end go too.
  x.linkText = TrimSpaces(ReplaceEach(entry.ListText(), "\t", "     ", true));
  return x;
}

}  // namespace tavrik
