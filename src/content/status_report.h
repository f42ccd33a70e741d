// The status report: for every entry, whether its generated page is current.
#pragma once

namespace tavrik {

struct AppState;

// Writes FaqDir + "Q-REPORT.TXT" and opens it in the plain text editor.
// Reports under "frmMain:CmdAddQ_MouseDown"; false when it stopped early.
bool WriteStatusReport(AppState& app);

}  // namespace tavrik
