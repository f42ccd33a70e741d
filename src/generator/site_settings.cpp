/*
 * Gathers the project's settings into one SiteSettings value and turns dates and times into page
 * text with it. ReadSiteSettings looks up each setting by section and key, converts flags, numbers
 * and the last date, then adds the user's placeholder rows, the special formats and two side
 * files. The other functions work from that value and look nothing up again, so a later change to
 * the project does not reach them.
 */
#include "generator/site_settings.h"

#include "core/app_state.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/text.h"
#include "generator/site_placeholders.h"

namespace tavrik {

namespace {

// Joins folder and name as they are, so FaqDir has to end in a path separator.
std::string SideFile(AppState& app, const char* name) {
  std::string text;
  ReadWholeFile(app.Context.FaqDir + name, text);
  return TrimSpaces(text);
}

}  // namespace

SiteSettings ReadSiteSettings(AppState& app) {
  SiteSettings s;
  s.MainTemplateName = ProjectString(app, "Templates", "Main");
  s.AnswerTemplateName = ProjectString(app, "Templates", "Answer");
  s.FullFaqTemplateName = ProjectString(app, "Templates", "FullFAQ");

  s.Title = ProjectString(app, "FAQ", "Title");
  s.Heading = ProjectString(app, "FAQ", "Heading");
  s.Home = ProjectString(app, "FAQ", "Home");
  s.HomeLinkText = ProjectString(app, "FAQ", "HomeLinkText");
  s.Font = ProjectString(app, "Appearance", "Font");
  s.FontSize = ProjectString(app, "Appearance", "FontSize");
  s.MainBGImage = ProjectString(app, "Appearance", "MainBGImage");
  s.AnswerBGImage = ProjectString(app, "Appearance", "AnswerBGImage");

  s.DateFormat = ProjectString(app, "App", "DateFormat");
  s.TimeFormat = ProjectString(app, "App", "TimeFormat");
  s.NewText = ProjectString(app, "App", "NEWTEXT");
  s.LastDate = ParseDateTime(ProjectString(app, "App", "LastDate"));
  s.NextPreviousQuestionLength = ProjectInteger(app, "App", "NextPreviousQuestionLength");
  s.SpaceReplace = ProjectString(app, "App", "SpaceReplace");
  // The three flags are on for the exact text "1"; an empty value, "true" or "01" leaves them off.
  s.MakeLinkList = ProjectString(app, "App", "MakeLinkList") == "1";
  s.MakeFAQList = ProjectString(app, "App", "MakeFAQList") == "1";
  s.AutoLocations = ProjectString(app, "App", "AutoLocations") == "1";
  s.LinkListName = ProjectString(app, "App", "LinkListName");
  s.UrlPrefix = ProjectString(app, "WebSite", "URLPrefix");
  s.SiteUrl = SiteUrlSetting(ProjectString(app, "WebSite", "SiteURL"));

  const int count = ProjectInteger(app, "UserPlaceholders", "Count");
  // Rows are numbered from 1, and a count of zero or less reads none. With a Count of 3 and an
  // empty Placeholder2, rows 1 and 3 are kept; an empty replacement does not drop its row.
  for (int n = 1; n <= count; ++n) {
    const std::string number = std::to_string(n);
    std::string placeholder = ProjectString(app, "UserPlaceholders", "Placeholder" + number);
    if (placeholder.empty()) continue;
    s.UserPlaceholders.push_back(
        {std::move(placeholder), ProjectString(app, "UserPlaceholders", "Replacement" + number)});
  }
  s.Formats = ReadSpecialFormats(app);
  s.MetaKeywords = SideFile(app, "METAKEYS.TXT");
  s.MetaDescription = SideFile(app, "METADESC.TXT");
  return s;
}

SpecialFormat FindFormat(const SiteSettings& settings, std::string_view name, bool ignoreCase) {
  const SpecialFormat* found = nullptr;
  for (const SpecialFormat& f : settings.Formats) {
    // There is no early exit: a later match overwrites an earlier one, which makes the last one
    // win.
    if (ignoreCase ? EqualsNoCase(f.Name, name) : f.Name == name) found = &f;
  }
  return found ? *found : SpecialFormat{};
}

std::string FormatSiteDate(const SiteSettings& settings, const DateTime& value) {
  return FormatDateText(value, settings.DateFormat);
}

std::string FormatSiteTime(const SiteSettings& settings, const DateTime& value) {
  return FormatTimeText(value, settings.TimeFormat);
}

std::string CurrentDateText(const AppServices& app, const SiteSettings& settings) {
  DateTime today = app.Now();
  // Midnight, so that a date pattern with time parts does not show the current time.
  today.hour = today.minute = today.second = 0;
  return FormatSiteDate(settings, today);
}

std::string CurrentTimeText(const AppServices& app, const SiteSettings& settings) {
  // The clock is read once, so hour, minute and second belong to the same moment.
  const DateTime now = app.Now();
  // A time of day carries no date of its own: it is day zero of the
  // calendar, as date patterns applied to it show.
  DateTime time;
  time.hour = now.hour;
  time.minute = now.minute;
  time.second = now.second;
  return FormatSiteTime(settings, time);
}

}  // namespace tavrik
