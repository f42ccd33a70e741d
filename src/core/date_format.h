// Dates and times in pages, with the project's format settings.
#pragma once

#include <string>

#include "core/date_time.h"

namespace tavrik {

struct AppState;

// With App/DateFormat set: the value in that pattern; otherwise the default
// form (short date, and the long time when the value has a time part).
std::string FormatDateValue(AppState& app, const DateTime& value);
// With App/TimeFormat set: the value in that pattern; otherwise the long time.
std::string FormatTimeValue(AppState& app, const DateTime& value);

}  // namespace tavrik
