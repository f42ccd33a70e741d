// The network seam of publishing: one narrow interface through which the
// upload planning talks to a server. It is implemented on libcurl (FTP, FTPS,
// SFTP: curl_transfer.h) and driven by a scripted transfer in the tests. The
// planning decides what to send; a Transfer only moves bytes and says what the
// server answered.
//
// Rules every implementation keeps:
// - One Connect, then any number of Send and Remove calls, then Close: one
//   login serves the whole upload (per connection, when several are open).
// - A failure raises AppError whose number is the transfer's own error code
//   (AppError::Foreign) and whose description is the server's own reply when
//   there is one ("530 Authentication failed."), else a readable text.
// - The password is never logged, traced or shown.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tavrik {

// How an FTP address uses TLS (WebSite/FTPSecurity).
enum class FtpSecurity {
  WhenOffered,  // "" (the default): TLS when the server offers it, else plain
  Required,     // "TLS": explicit FTPS, control and data protected, or an error
  Never,        // "PLAIN": never TLS
};

// What an unknown SFTP host key gets (the windows ask, the command line
// refuses unless told to trust it).
using HostKeyQuestion =
    std::function<bool(const std::string& host, const std::string& sha256Fingerprint)>;

struct TransferTarget {
  std::string scheme = "ftp";  // "ftp" or "sftp"
  std::string host;
  int port = 0;  // 0: the scheme's default
  std::string userName;
  std::string password;
  FtpSecurity security = FtpSecurity::WhenOffered;
  std::string caFile;  // PEM bundle to verify against; empty: the system store
  // SFTP: known-hosts files to check the host key against, read in order;
  // a new key is recorded in the last one.
  std::vector<std::string> knownHostsFiles;
  HostKeyQuestion trustNewHostKey;
  int connections = 1;               // 1 to 8
  std::chrono::seconds timeout{30};  // connect and each reply
};

// One file to send: the local file and its full path on the server.
struct TransferFile {
  std::string localPath;
  std::string remotePath;
};

struct SendEvents {
  // A file is about to be sent (index into the files given to Send).
  std::function<void(std::size_t index)> starting;
  // A file arrived whole on the server.
  std::function<void(std::size_t index)> sent;
  // Asked between files: true stops starting new ones; files under way finish.
  std::function<bool()> cancelled;
};

class Transfer {
 public:
  virtual ~Transfer() = default;

  // Opens the connection(s) and logs in. Raises AppError.
  virtual void Connect(const TransferTarget& target) = 0;
  // Sends the files, creating missing folders on the server. The local file is
  // streamed in 4096-byte pieces. Raises AppError on the first failure, after
  // the files under way have ended; a file that failed is not reported sent.
  virtual void Send(std::span<const TransferFile> files, const SendEvents& events) = 0;
  // Deletes one file on the server. Raises AppError.
  virtual void Remove(const std::string& remotePath) = 0;
  // Ends the session; never raises.
  virtual void Close() = 0;
};

}  // namespace tavrik
