#include "publish/ftp_upload.h"

#include <exception>
#include <optional>
#include <set>

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/date_time.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "publish/change_marks.h"

namespace tavrik {

namespace {

// Shown in place of the password: never its text, nor its length.
constexpr const char* kPasswordMask = "********";

void SetLabel(AppState& app, const std::string& label) {
  app.host.SetProgress(label);
  app.host.PumpEvents();
}

void ShowConnectionDetails(AppState& app, const UploadSettings& settings,
                           const std::string& address) {
  if (ToUpper(ProjectString(app, "App", "DebugFTP")) != "YES") return;
  app.host.ShowMessage("Host:\t" + address + kCrLf + "User:\t" + settings.UserName + kCrLf +
                           "Pass:\t" + kPasswordMask + kCrLf,
                       kProgramTitle);
}

// The files of the rows that are due, and the row each one is.
struct DueFiles {
  std::vector<TransferFile> files;
  std::vector<std::size_t> rows;
};

DueFiles FindDueFiles(AppState& app, ChangeMarks& marks, const std::vector<TransferFile>& rows) {
  DueFiles due;
  std::set<std::string> taken;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TransferFile& row = rows[i];
    if (row.localPath.empty()) continue;
    if (!app.UploadAllFiles) {
      // A file listed under two types is due once: its first send clears
      // its mark for the second row.
      if (taken.contains(row.localPath) || !marks.IsChanged(row.localPath)) continue;
      taken.insert(row.localPath);
    }
    due.files.push_back(row);
    due.rows.push_back(i);
  }
  return due;
}

// Sends the due files; true when Cancel stopped it early.
bool SendDueFiles(AppState& app, Transfer& transfer, ChangeMarks& marks, const UploadJob& job) {
  const DueFiles due = FindDueFiles(app, marks, job.rows);
  const std::string of = " of " + std::to_string(job.rows.size()) + " files)";
  bool cancelled = false;
  // A failure to record a send ends the upload as the transfer's own
  // failures do; it is held while the transfer finishes its files.
  std::exception_ptr recordFailure;
  SendEvents events;
  events.starting = [&](std::size_t index) {
    const std::size_t row = due.rows[index];
    SetLabel(app, GetNamePart(due.files[index].localPath) + "  (" + std::to_string(row + 1) + of);
    // From its first byte on, the server's copy is no longer the one on
    // record: a send that breaks off leaves it cut short, and the file must
    // stay due even when its bytes are those of the last whole send.
    marks.Forget(due.files[index].localPath);
  };
  std::size_t sent = 0;
  events.sent = [&](std::size_t index) {
    ++sent;
    if (recordFailure) return;
    try {
      marks.RecordSent(due.files[index].localPath, due.files[index].remotePath);
    } catch (...) {
      recordFailure = std::current_exception();
    }
  };
  events.cancelled = [&] {
    app.host.PumpEvents();
    if (app.host.CancelRequested()) cancelled = true;
    return cancelled || recordFailure != nullptr;
  };
  if (!due.files.empty()) transfer.Send(due.files, events);
  if (recordFailure) std::rethrow_exception(recordFailure);
  SetLabel(app,
           "Sent " + std::to_string(sent) + " of " + std::to_string(job.rows.size()) + " files");
  return cancelled;
}

// Deletes on the server the files Tavrik sent that no longer exist here.
void RemoveStaleFiles(AppState& app, Transfer& transfer, ChangeMarks& marks) {
  for (const SentFile& gone : marks.Missing()) {
    SetLabel(app, "Deleting " + gone.remotePath);
    try {
      transfer.Remove(gone.remotePath);
    } catch (const AppError& e) {
      // 550: the server has no such file (any more); nothing left to do.
      if (!e.description().starts_with("550")) throw;
    }
    marks.Forget(gone.localPath);
  }
}

void WriteUploadDate(AppState& app) {
  const DateTime now = app.Now();
  WriteProjectSetting(app, "App", "LastUploadDate",
                      DefaultShortDate(now) + " " + DefaultLongTime(now));
}

}  // namespace

bool AskForPasswordIfWanted(AppState& app, UploadSettings& settings) {
  if (ToUpper(ProjectString(app, "App", "AskForPassword")) != "YES") return true;
  std::optional<std::string> typed = app.host.InputBox("Enter Password", "Password", "", true);
  if (!typed || typed->empty()) return false;
  settings.Password = std::move(*typed);
  return true;
}

SessionEnd FTPUploadFiles(AppState& app, const TransferFactory& factory, UploadSettings& settings,
                          const UploadJob& job) {
  if (!AskForPasswordIfWanted(app, settings)) return SessionEnd::NoPassword;
  ShowConnectionDetails(app, settings, job.address);
  SetLabel(app, "Establishing internet connection ...");
  const TransferTarget target = UploadTarget(app, settings, job.trustNewHostKey);
  ChangeMarks marks(app.Context.ProjectDir);
  std::unique_ptr<Transfer> transfer = factory ? factory(target) : nullptr;
  if (!transfer) {
    throw AppError(ErrorNumber::FileNotFound,
                   "This program cannot upload to " + target.scheme + " addresses");
  }
  try {
    SetLabel(app, "Connected.  Locating " + target.host);
    transfer->Connect(target);
    if (ProjectString(app, "App", "LastUploadDate").empty()) {
      WriteProjectSetting(app, "App", "LastUploadDate", kFirstUploadDate);
    }
    app.host.ShowCancelButton(true);
    const bool cancelled = SendDueFiles(app, *transfer, marks, job);
    WriteUploadDate(app);
    app.host.ShowCancelButton(false);
    marks.Save();
    if (!cancelled && job.removeStale == RemoveStale::Yes) RemoveStaleFiles(app, *transfer, marks);
    transfer->Close();
    return cancelled ? SessionEnd::Cancelled : SessionEnd::Done;
  } catch (...) {
    transfer->Close();
    app.host.ShowCancelButton(false);
    try {
      marks.Save();
    } catch (...) {
      // The error under way is the one to report; times not kept only cost
      // a hash next time.
    }
    throw;
  }
}

}  // namespace tavrik
