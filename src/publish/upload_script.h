// The command-line method of the whole-site upload: a script for the
// system's FTP client (tnftp, Debian's "ftp"), fed to it on its standard
// input. It is taken when libcurl offers no FTP, or when App/UploadMethod
// is "SCRIPT".
//
// Rules:
// - The script holds the password, so it is never written into the HTML
//   folder (which is what gets published) and never left on disk in the
//   clear: with App/DebugUpload = 1 a copy is kept as ProjectDir +
//   "UPLOAD.SCR" with the password line masked.
// - Lines end with LF; arguments with blanks, quotation marks or
//   backslashes have them escaped by a backslash, which the client reads
//   as part of the word.
// - Nothing is marked as sent: change marks and LastUploadDate stay as
//   they were, and every file of the listed types is sent, with the files
//   Create made for the site.
#pragma once

#include <string>
#include <vector>

#include "publish/upload_settings.h"

namespace tavrik {

struct AppState;

inline constexpr const char* kScriptCopyName = "UPLOAD.SCR";

// Which password line the script gets: the password, or a mask for the
// kept copy.
enum class PasswordLine { Clear, Masked };

// The script's lines: "open" with the host (and the port, when FTPSite has
// one), the user name, the password, "mkdir" of each level of UploadTo
// and "cd" to it, "binary", "prompt";
// with `deleteFirst` "mdel *.TYPE" and "mdel *.type" for each type; "lcd"
// to the HTML folder and "mput" of "*." + each type (its letters matched in
// either case); "put" of each file of SiteFilesBesideTypes; "bye".
std::vector<std::string> UploadScript(const UploadSettings& settings, const std::string& htmlDir,
                                      const std::vector<std::string>& types, bool deleteFirst,
                                      PasswordLine password = PasswordLine::Clear);

// The lines as the client reads them: each ended by LF.
std::string ScriptText(const std::vector<std::string>& lines);

// Runs the method: the password prompt when asked for, the "Are you
// connected?" question when Upload/ConnectWarning is "1", then the client,
// with frmUploadingFAQ shown and the main and find windows hidden until it
// exits. False when it stopped before the client ran. Raises AppError when
// no client can be started.
bool UploadWithClient(AppState& app, UploadSettings& settings,
                      const std::vector<std::string>& types);

}  // namespace tavrik
