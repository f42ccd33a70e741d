// Turning the open project into its web site.
#pragma once

#include <string>

namespace tavrik {

struct AppState;

// Generates the site: every page (only-current false) or the main page and
// the selected entry's answer page (only-current true). With the view prompt
// the user is asked before the result is shown; without it, it is shown at
// once. Reports under "frmMAIN:MakeTemplateFAQ". True when the run reached
// its end.
bool MakeTemplateFAQ(AppState& app, bool viewPrompt, bool htmlOnlyOne);

// The end of a successful run: gives the windows back and offers the page.
void DoneWannaView(AppState& app, bool viewPrompt, bool htmlOnlyOne, const std::string& page);
// Closes the progress window and gives the main and find windows back.
void LosefrmCreatingHTML(AppState& app);

// True when the file is gone afterwards (also when it never existed); a
// read-only file is made writable first.
bool DeleteOutputFile(const std::string& path);

}  // namespace tavrik
