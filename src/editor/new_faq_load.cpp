/*
 * Collects what the answer editor needs on opening from project settings, starter files and the
 * tables in AppState, and returns it as plain values. The functions do not depend on one another,
 * but ReadTagListItems also reloads the shared tag table as it goes.
 */
#include "editor/new_faq_load.h"

#include "core/app_state.h"
#include "core/date_format.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tag_tables.h"
#include "core/text.h"

namespace tavrik {

NewFaqOptions ReadNewFaqOptions(AppState& app) {
  NewFaqOptions o;
  o.OmitSaveButton = ProjectInteger(app, "App", "OmitSaveButton") == 1;
  o.EnableSpellCheck = ProjectInteger(app, "App", "EnableSpellCheck") == 1;
  const int size = ProjectInteger(app, "App", "EditorFontSize");
  o.EditorFontSize = size < 1 ? 10 : size;
  const std::string face = ProjectString(app, "App", "EditorFont");
  // An unset font leaves the struct's default in place.
  if (!face.empty()) o.EditorFont = face;
  o.NewFAQHold = ProjectString(app, "App", "NewFAQHold") == "1";
  o.FocusAnswer = ToUpper(ProjectString(app, "App", "NewFAQFocus")) == "ANSWER";
  return o;
}

StarterTexts ReadStarterTexts(AppState& app) {
  // The clock is read once, so the question and the answer carry the same time even if it ticks
  // over between the two files.
  const DateTime now = app.Now();
  auto starter = [&](const char* name) -> std::optional<std::string> {
    const std::string path = app.Context.FaqDir + name;
    // A missing file gives no value, which the caller can tell apart from a file that is there but
    // empty.
    if (!FileExists(path)) return std::nullopt;
    std::string text;
    ReadWholeFile(path, text);
    ReplaceAll(text, ":TIME:", FormatTimeValue(app, now), false);
    ReplaceAll(text, ":DATE:", FormatDateValue(app, now), false);
    return text;
  };
  StarterTexts s;
  s.Answer = starter("ANSWER.TXT");
  s.Question = starter("QUESTION.TXT");
  return s;
}

std::vector<std::string> CrossReferenceItems(const AppState& app) {
  std::vector<std::string> items;
  items.reserve(app.List.size());
  for (const FaqEntry& e : app.List) {
    items.push_back(ReplaceEach(e.ListText(), "\t", "     ", true));
  }
  return items;
}

TagListItems ReadTagListItems(AppState& app) {
  LoadHTMLTags(app);
  TagListItems t;
  t.Items.push_back("Select a tag");
  for (int i = 0; i < app.HtmlTags.Count; ++i) t.Items.push_back(app.HtmlTags.Rows[i].Name);
  const int last = ProjectInteger(app, "Editor", "LastHTMLTag");
  // The prompt takes index 0, so tag numbers count from 1 and row i sits at i + 1. With 5 tags, 5
  // selects the last one and 6 falls back to the prompt.
  t.Selected = last > 0 && last <= app.HtmlTags.Count ? last : 0;
  return t;
}

bool IsProjectTemplate(AppState& app, std::string_view path) {
  const std::string name = GetNamePart(path);
  for (const char* key : {"Main", "Answer", "FullFaq"}) {
    const std::string templateName = ProjectString(app, "Templates", key);
    // An unset template is skipped, or a path without a file name would match it.
    if (!templateName.empty() && EqualsNoCase(name, templateName)) return true;
  }
  return false;
}

}  // namespace tavrik
