// The status report: for every entry, whether its generated page is current.
#pragma once

namespace tavrik {

struct AppState;

// Writes FaqDir + "Q-REPORT.TXT" and opens it in the plain text editor.
// The report is a generated file: a link at its name is replaced, and when
// that name is a question's answer file the report is refused with a
// message, the answer left alone. Missing pages (the main page included) are
// reported as not made yet; a missing answer file or template stops the
// report. Reports under "frmMain:CmdAddQ_MouseDown"; false when it stopped
// early.
bool WriteStatusReport(AppState& app);

}  // namespace tavrik
