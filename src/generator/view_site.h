// Opening the generated site in the user's browser.
#pragma once

#include <string>

namespace tavrik {

struct AppState;

// Opens `page` (empty: the main page), first warning when the site is out of
// date if `warnOutdated`. Reports under "frmMAIN:ViewMeNow".
void ViewMeNow(AppState& app, bool warnOutdated, const std::string& page);

}  // namespace tavrik
