// The Transfer for ftp:// addresses, on libcurl: FTP with explicit TLS
// (FTPS) as FtpSecurity asks, and the factory that picks the transfer for an
// address's scheme.
//
// Rules:
// - Connect logs in on one control connection; that connection serves every
//   file of the upload. With `connections` above 1, Send opens at most that
//   many connections (each logs in once) and keeps that many files under
//   way; `sent` events come in the order the files finish.
// - Passive mode, binary. The local file is streamed in pieces of 4096
//   bytes (FilePieces), so memory does not grow with the file.
// - A remote path beginning with "/" is taken from the server's root, any
//   other from the folder the login starts in. Missing folders are created.
// - The port of the target is the port used (0: the FTP default, 21).
// - TLS: Required demands AUTH TLS and protected data connections,
//   WhenOffered uses them when the server accepts AUTH, Never never asks.
//   The server's certificate is verified against the system store, or
//   against `caFile` when one is named; a failed verification is an error
//   that says why, never a quiet fall back to plain FTP.
// - Every connect and every reply must come within `timeout`, and a data
//   connection that moves no byte for that long is given up.
// - Errors are AppError::Foreign: when the server refused something, its
//   reply code and its own reply text ("530 Login incorrect."); otherwise
//   libcurl's code and its text. The commands sent (among them the password)
//   are never recorded, traced or shown; only the server's replies are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "publish/transfer.h"

namespace tavrik {

// A local file read from start to end in pieces of at most kPieceSize bytes:
// what the upload hands libcurl each time it asks for more.
class FilePieces {
 public:
  static constexpr std::size_t kPieceSize = 4096;

  // Opens the file for reading. Raises AppError (the file and the system's
  // reason) when it cannot.
  explicit FilePieces(const std::string& path);
  ~FilePieces();
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;

  const std::string& path() const { return path_; }
  std::int64_t size() const { return size_; }
  // Copies the next piece into `room`: min(kPieceSize, room.size()) bytes or
  // fewer at the end of the file, 0 once it is all read or after a failure.
  std::size_t Read(std::span<char> room);
  // The errno of a failed read; 0 while none failed.
  int failure() const { return failure_; }

 private:
  std::string path_;
  int fd_ = -1;
  std::int64_t size_ = 0;
  int failure_ = 0;
};

class CurlTransfer : public Transfer {
 public:
  CurlTransfer();
  ~CurlTransfer() override;
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  void Connect(const TransferTarget& target) override;
  void Send(std::span<const TransferFile> files, const SendEvents& events) override;
  void Remove(const std::string& remotePath) override;
  void Close() override;

 private:
  class Channel;
  class Session;

  std::unique_ptr<Session> session_;
};

// The transfer for the target's scheme ("ftp"; "sftp": sftp_transfer.h).
// Raises AppError for a scheme no transfer serves.
std::unique_ptr<Transfer> MakeTransfer(const TransferTarget& target);

}  // namespace tavrik
