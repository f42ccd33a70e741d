/*
 * Carries out the upload commands: it checks settings, asks for confirmation, builds the list of
 * files and hands it over for sending. The button's path goes from the modifier keys either to the
 * selected entry's page or through UploadAll to the whole site. Both end in an UploadJob for
 * FTPUploadFiles, except that a whole-site upload may go to the command-line client instead. The
 * progress window is up and the other windows are disabled between BeginUploadWindows and
 * EndUploadWindows. The two public upload functions catch exceptions, report them and return
 * Failed.
 */
#include "publish/upload.h"

#include <curl/curl.h>

#include "content/question_list.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/text.h"
#include "publish/upload_list.h"
#include "publish/upload_script.h"

namespace tavrik {

namespace {

constexpr const char* kButtonProc = "frmMAIN:cmdUpload_MouseUp";
constexpr const char* kUploadAllProc = "frmMAIN:UploadAll";

// The progress window up, the main and find windows disabled.
void BeginUploadWindows(AppState& app, const std::string& caption, const std::string& label) {
  // Saved before the window is touched, since EndUploadWindows shows or hides the find window by
  // this value.
  app.FindWasVisible = app.view->FindWindowVisible();
  app.FindWasEnabled = app.view->FindWindowEnabled();
  app.host.ShowCancelButton(false);
  app.host.ShowProgress();
  app.host.SetProgressCaption(caption);
  app.host.SetProgress(label);
  app.view->SetMainWindowState(true, false);
  app.view->SetFindWindowState(app.FindWasVisible, false);
  app.host.PumpEvents();
}

// Runs on normal ends and from both exception handlers, so an error cannot leave the main window
// disabled.
void EndUploadWindows(AppState& app) {
  app.host.HideProgress();
  app.view->SetMainWindowState(true, true);
  app.view->SetFindWindowState(app.FindWasVisible, true);
}

bool ConfirmWholeSite(AppState& app, bool allFiles) {
  // Any text in the setting skips the question, even "0"; only an empty one asks.
  if (!ProjectString(app, "Confirm", "Upload").empty()) return true;
  const char* text = allFiles ? "Upload your entire FAQ (ALL FILES)?" : "Upload your entire FAQ?";
  return app.host.Ask(text, "Upload FAQ?", Buttons::OKCancel) == Answer::OK;
}

bool UploadOutdatedHtml(AppState& app) {
  // Only the exact value "1" marks the HTML as outdated; anything else goes on without a question.
  if (ProjectString(app, "App", "OldHTML") != "1") return true;
  return app.host.Ask(std::string("You haven't generated HTML since you last added to/edited "
                                  "your FAQ information.") +
                          kCrLf + "Do you still want to upload?",
                      "You're about to upload outdated HTML", Buttons::YesNo) == Answer::Yes;
}

// True when the command-line client must do the upload: the project asks for it (in any letter
// case), there is no transfer factory, or the address is plain FTP and libcurl was built without
// it.
bool UseCommandLineClient(AppState& app, const TransferFactory& transfers,
                          const UploadSettings& settings) {
  const std::string scheme = ParseServerAddress(settings.FTPSite).scheme;
  const bool script = ToUpper(ProjectString(app, "App", "UploadMethod")) == "SCRIPT" ||
                      !transfers || (scheme == "ftp" && !TransferLibraryOffers("ftp"));
  // The client handles "ftp" only. An "sftp" address with UploadMethod "Script", or without a
  // factory, therefore raises an error rather than being sent another way.
  if (script && scheme != "ftp") {
    throw AppError(ErrorNumber::InvalidCall,
                   "The command-line FTP client cannot upload to " + settings.FTPSite);
  }
  return script;
}

// Used for whole-site and single-page uploads alike, so that both place the same page at the same
// remote path.
RemoteRoot RemoteRootOf(const UploadSettings& settings) {
  return ParseServerAddress(settings.FTPSite).scheme == "sftp" ? RemoteRoot::Login
                                                               : RemoteRoot::Server;
}

// Failed is not produced here: it comes only from the exception handlers.
UploadEnd EndOf(SessionEnd end) {
  return end == SessionEnd::Done ? UploadEnd::Done : UploadEnd::Stopped;
}

std::string JoinTypes(const std::vector<std::string>& types) {
  std::string joined;
  // {"html", "gif"} gives "html, gif"; an empty list gives an empty text.
  for (const std::string& type : types) joined += (joined.empty() ? "" : ", ") + type;
  return joined;
}

UploadEnd SendWholeSite(AppState& app, const TransferFactory& transfers, StaleFiles stale) {
  // The question and the settings check come before the progress window, so these early returns
  // have no windows to restore.
  if (!UploadOutdatedHtml(app)) return UploadEnd::Stopped;
  // Read here even though the button has read them already, because UploadAll can also be called
  // directly.
  UploadSettings settings = ReadUploadSettings(app);
  if (!settings.Complete()) {
    ShowMissingSettings(app);
    return UploadEnd::Stopped;
  }
  const std::vector<std::string> types = FileTypeList(app);
  BeginUploadWindows(app, "Uploading your FAQ", "Preparing upload list");
  UploadJob job;
  job.rows = BuildUploadList(app.Context.HtmlDir, settings.UploadTo, types, RemoteRootOf(settings));
  if (job.rows.empty()) {
    // The windows are restored before the message box, and the same is done before the client
    // takes over below.
    EndUploadWindows(app);
    app.host.ShowMessage("There is nothing to upload: " + app.Context.HtmlDir +
                             " holds no file of the types " + JoinTypes(types) + ".",
                         kProgramTitle);
    return UploadEnd::Stopped;
  }
  if (UseCommandLineClient(app, transfers, settings)) {
    EndUploadWindows(app);
    // The client gets the settings and types, not the rows built above; those have only shown that
    // there is something to send.
    return UploadWithClient(app, settings, types) ? UploadEnd::Done : UploadEnd::Stopped;
  }
  job.address = "ftp://" + settings.FTPSite + "/" + settings.UploadTo + "/";
  job.trustNewHostKey = AskAboutNewHostKey(app);
  // Either source is enough: the caller can ask for removal, but cannot switch it off when the
  // project's setting is "1".
  const bool remove =
      stale == StaleFiles::Remove || ProjectString(app, "Upload", "RemoveStale") == "1";
  job.removeStale = remove ? RemoveStale::Yes : RemoveStale::No;
  const SessionEnd end = FTPUploadFiles(app, transfers, settings, job);
  EndUploadWindows(app);
  return EndOf(end);
}

// The page of the selected entry alone; nothing for a heading, a command or
// no selection. `settings` are the checked upload settings.
UploadEnd UploadSelectedEntry(AppState& app, const TransferFactory& transfers,
                              UploadSettings settings) {
  const FaqEntry* selected = app.SelectedEntry();
  // Ends silently: a heading has no reference line and a command's begins with "@", so neither has
  // a page to send.
  if (!selected || selected->ReferenceLine.empty() || selected->ReferenceLine.starts_with('@')) {
    return UploadEnd::Stopped;
  }
  const std::string& ref = selected->ReferenceLine;
  const std::string page = AnswerPagePath(app, ref);
  // A reference line that names a place outside the project never got a
  // page there; nothing outside is sent.
  if (!IsSafeAnswerName(ref) || !FileExists(page)) {
    app.host.ShowMessage("Can't locate file: " + page, kProgramTitle);
    return UploadEnd::Stopped;
  }
  // Reference "intro" with extension "html" gives "intro.html", the page's name on the server.
  const std::string name = ref + "." + app.Context.AnswerExt;
  BeginUploadWindows(app, "Uploading the file:", page);
  UploadJob job;
  // One row: the local page and its full remote path.
  job.rows = {{page, RemotePath(settings.UploadTo, name, RemoteRootOf(settings))}};
  job.address = "ftp://" + settings.FTPSite + "/" + settings.UploadTo + "/" + name;
  job.trustNewHostKey = AskAboutNewHostKey(app);
  const SessionEnd end = FTPUploadFiles(app, transfers, settings, job);
  EndUploadWindows(app);
  return EndOf(end);
}

}  // namespace

// Each test wants exactly that key state, so a combination such as Ctrl+Shift gives Nothing
// instead of one of the two actions.
UploadButtonAction UploadButtonActionFor(KeyModifiers keys) {
  if (keys.None()) return UploadButtonAction::ChangedFiles;
  if (keys.ShiftOnly()) return UploadButtonAction::SelectedEntry;
  if (keys.CtrlOnly()) return UploadButtonAction::AllFiles;
  return UploadButtonAction::Nothing;
}

UploadEnd UploadButtonMouseUp(AppState& app, KeyModifiers keys, const TransferFactory& transfers) {
  try {
    UploadSettings settings = ReadUploadSettings(app);
    // Checked before the keys are looked at, so missing settings are reported even for a key
    // combination that does nothing.
    if (!settings.Complete()) {
      ShowMissingSettings(app);
      return UploadEnd::Stopped;
    }
    const UploadButtonAction action = UploadButtonActionFor(keys);
    switch (action) {
      case UploadButtonAction::Nothing:
        return UploadEnd::Stopped;
      case UploadButtonAction::SelectedEntry:
        return UploadSelectedEntry(app, transfers, std::move(settings));
      case UploadButtonAction::ChangedFiles:
      case UploadButtonAction::AllFiles:
        break;
    }
    const bool allFiles = action == UploadButtonAction::AllFiles;
    if (!ConfirmWholeSite(app, allFiles)) return UploadEnd::Stopped;
    // UploadAll has no parameter for this choice, so it must be stored in the shared state before
    // the call.
    app.UploadAllFiles = allFiles;
    return UploadAll(app, transfers);
  } catch (...) {
    // UploadAll handles its own exceptions, so this handler sees those from the settings, the
    // confirmation and the single-page upload.
    ReportUploadError(app, kButtonProc, CurrentExceptionAsAppError());
    EndUploadWindows(app);
    return UploadEnd::Failed;
  }
}

UploadEnd UploadAll(AppState& app, const TransferFactory& transfers, StaleFiles stale) {
  try {
    return SendWholeSite(app, transfers, stale);
  } catch (...) {
    // The exception is turned into an AppError while the handler is still active, the only place
    // where the current exception can be read.
    ReportUploadError(app, kUploadAllProc, CurrentExceptionAsAppError());
    EndUploadWindows(app);
    return UploadEnd::Failed;
  }
}

bool TransferLibraryOffers(const std::string& protocol) {
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  // Without version data the answer is no, which sends plain FTP to the command-line client.
  if (!info || !info->protocols) return false;
  // libcurl ends the list of protocol names with a null pointer.
  for (const char* const* p = info->protocols; *p; ++p) {
    if (EqualsNoCase(*p, protocol)) return true;
  }
  return false;
}

}  // namespace tavrik
