// The project settings and side files that one generation run uses, read
// once when the run starts: the main window is disabled while it runs, so
// nothing can change them, and a site of thousands of pages would otherwise
// look each one up thousands of times.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/tag_tables.h"

namespace tavrik {

struct AppServices;
struct AppState;

// One row of the UserPlaceholders section whose placeholder is not empty.
struct UserPlaceholder {
  std::string Placeholder;
  std::string Replacement;
};

struct SiteSettings {
  // Templates: Main, Answer, FullFAQ (names as stored).
  std::string MainTemplateName;
  std::string AnswerTemplateName;
  std::string FullFaqTemplateName;

  // FAQ: Title, Heading, Home, HomeLinkText.
  std::string Title;
  std::string Heading;
  std::string Home;
  std::string HomeLinkText;
  // Appearance: Font, FontSize, MainBGImage, AnswerBGImage.
  std::string Font;
  std::string FontSize;
  std::string MainBGImage;
  std::string AnswerBGImage;

  // App.
  std::string DateFormat;
  std::string TimeFormat;
  std::string NewText;
  std::optional<DateTime> LastDate;  // nothing when unset or not a date
  int NextPreviousQuestionLength = 0;
  std::string SpaceReplace;
  bool MakeLinkList = false;
  bool MakeFAQList = false;
  bool AutoLocations = false;
  std::string LinkListName;  // as stored; empty means "linklist"

  // WebSite/URLPrefix; WebSite/SiteURL as SiteUrlSetting gives it.
  std::string UrlPrefix;
  std::string SiteUrl;

  std::vector<UserPlaceholder> UserPlaceholders;  // in row order
  std::vector<SpecialFormat> Formats;             // UserCMDS, in order

  // METAKEYS.TXT and METADESC.TXT of the FAQ folder, trimmed; empty when
  // missing.
  std::string MetaKeywords;
  std::string MetaDescription;
};

// Reads everything above. Settings routines report their own failures; a
// side file that cannot be read raises AppError.
SiteSettings ReadSiteSettings(AppState& app);

// The special text format named `name` (the last one when several are);
// empty texts when none is.
SpecialFormat FindFormat(const SiteSettings& settings, std::string_view name, bool ignoreCase);

// Dates and times as pages show them: in the project's pattern, or the
// default forms.
std::string FormatSiteDate(const SiteSettings& settings, const DateTime& value);
std::string FormatSiteTime(const SiteSettings& settings, const DateTime& value);
// ":DATE:" (today, no time part) and ":TIME:" (the time of day alone).
std::string CurrentDateText(const AppServices& app, const SiteSettings& settings);
std::string CurrentTimeText(const AppServices& app, const SiteSettings& settings);

}  // namespace tavrik
