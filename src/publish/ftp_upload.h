// One upload session over a Transfer: the password prompt, the connection
// details box, the progress labels, Cancel between files, the change marks,
// LastUploadDate and the removal of files that are gone locally.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "publish/transfer.h"
#include "publish/upload_settings.h"

namespace tavrik {

struct AppState;

// Makes the Transfer for a target: MakeTransfer in the programs, a scripted
// transfer in tests.
using TransferFactory = std::function<std::unique_ptr<Transfer>(const TransferTarget&)>;

// The value LastUploadDate gets before the first upload has ended.
inline constexpr const char* kFirstUploadDate = "8/25/2000 11:14:05 PM";

enum class RemoveStale { No, Yes };

struct UploadJob {
  std::vector<TransferFile> rows;  // the UploadList; rows without a local path are skipped
  std::string address;             // shown by the connection details box
  RemoveStale removeStale = RemoveStale::No;
  HostKeyQuestion trustNewHostKey;
};

enum class SessionEnd { Done, Cancelled, NoPassword };

// With App/AskForPassword "YES" (any case): asks for the password, masked,
// and puts the answer in `settings`. False when the answer is empty.
bool AskForPasswordIfWanted(AppState& app, UploadSettings& settings);

// Sends the rows that are due (changed since their last send, or all of them
// while UploadAllFiles is on) in one session. Each file sent is recorded at
// once; an error raises AppError after closing the session, keeping those
// records and leaving LastUploadDate as it was. A file's record is dropped
// as its send begins, so a file whose send broke off (its copy on the
// server cut short) is due again, whatever its bytes.
SessionEnd FTPUploadFiles(AppState& app, const TransferFactory& factory, UploadSettings& settings,
                          const UploadJob& job);

}  // namespace tavrik
