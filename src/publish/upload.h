// The Upload commands of the main window: the button (it acts when a mouse
// button is released over it, by the modifier keys held), the menu command,
// the whole-site upload and the single-entry upload. Errors are reported in
// the upload form (ReportUploadError) under "frmMAIN:cmdUpload_MouseUp" or
// "frmMAIN:UploadAll".
#pragma once

#include "core/key_modifiers.h"
#include "publish/ftp_upload.h"

namespace tavrik {

struct AppState;

// What the button does with the keys held: none uploads the changed files,
// Ctrl every file, Shift the selected entry's page; anything else nothing.
enum class UploadButtonAction { Nothing, ChangedFiles, AllFiles, SelectedEntry };
UploadButtonAction UploadButtonActionFor(KeyModifiers keys);

// How an upload ended, for the command line's exit status: Stopped covers a
// refusal, a No or Cancel, an empty password and a cancelled transfer.
enum class UploadEnd { Done, Stopped, Failed };

// Whether the files Tavrik sent that are gone locally are deleted on the
// server after a successful whole-site upload.
enum class StaleFiles { AsSet, Remove };  // AsSet: Upload/RemoveStale = 1

// The button: checks the settings, then acts by the keys. The whole-site
// uploads ask "Upload your entire FAQ?" first unless Confirm/Upload is set,
// and set UploadAllFiles.
UploadEnd UploadButtonMouseUp(AppState& app, KeyModifiers keys, const TransferFactory& transfers);

// The whole-site upload, as the menu command runs it: no confirmation,
// UploadAllFiles as the button last set it. It sends by the command-line
// FTP client instead when App/UploadMethod is "SCRIPT", when `transfers` is
// empty, or when libcurl offers no FTP.
UploadEnd UploadAll(AppState& app, const TransferFactory& transfers,
                    StaleFiles stale = StaleFiles::AsSet);

// True when the libcurl the program runs with offers the protocol.
bool TransferLibraryOffers(const std::string& protocol);

}  // namespace tavrik
