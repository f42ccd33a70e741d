/*
 * Fetches the project's pattern on each call and passes it on; an empty pattern selects the
 * default form there.
 */
#include "core/date_format.h"

#include "core/app_state.h"
#include "core/settings.h"

namespace tavrik {

std::string FormatDateValue(AppState& app, const DateTime& value) {
  return FormatDateText(value, ProjectString(app, "App", "DateFormat"));
}

std::string FormatTimeValue(AppState& app, const DateTime& value) {
  return FormatTimeText(value, ProjectString(app, "App", "TimeFormat"));
}

}  // namespace tavrik
