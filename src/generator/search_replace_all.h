// "Search && Replace All": the rules file applied to every answer file.
#pragma once

namespace tavrik {

struct AppState;

// Applies the program's search-and-replace rules to every answer file
// ("FAQ*.TXT" in the FAQ folder), with the main and find windows disabled
// meanwhile. Does nothing, and says nothing, without a rules file. Reports
// under "frmMAIN:mnuSearchReplaceAll_Click".
void SearchAndReplaceAll(AppState& app);

}  // namespace tavrik
