// Sending files over SFTP ("sftp://host[:port]") on libcurl's SSH backend:
// one SSH session for the whole upload, a password login, and the server's
// host key checked before the password is sent.
//
// Rules:
// - Connect logs in; every Send and Remove reuses that session (the one
//   libcurl handle keeps the connection); Close ends it. `connections` is not
//   used: the files go one after another over the one session.
// - The host key is checked against target.knownHostsFiles (known_hosts.h).
//   An unknown key is put to target.trustNewHostKey with its SHA-256
//   fingerprint once the handshake has ended (so that no time limit runs while
//   the user decides): yes records it in the last of the files and connects
//   again; no, or no question to ask, stops. A changed or revoked key always
//   stops. Each stop raises AppError::Foreign(CURLE_PEER_FAILED_VERIFICATION,
//   a text naming the host and the fingerprints), and no password was sent.
// - Login is by password (or keyboard-interactive, answered with it). The
//   password goes to libcurl only: never into an address, a trace or an error.
// - A file is streamed in 4096-byte pieces; missing folders on the server are
//   created. A remote path is absolute; "/~/" at its start means the login's
//   home folder.
// - target.timeout bounds the connection and login, each answer the server
//   owes, and any stretch of a transfer in which no byte moves.
// - Other failures raise AppError::Foreign(libcurl's code, its text), or the
//   local file's own error when it cannot be read.
#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <curl/curl.h>

#include "core/app_error.h"
#include "publish/known_hosts.h"
#include "publish/transfer.h"

namespace tavrik {

class FilePieces;

class SftpTransfer : public Transfer {
 public:
  SftpTransfer() = default;
  ~SftpTransfer() override;
  SftpTransfer(const SftpTransfer&) = delete;
  SftpTransfer& operator=(const SftpTransfer&) = delete;

  void Connect(const TransferTarget& target) override;
  void Send(std::span<const TransferFile> files, const SendEvents& events) override;
  void Remove(const std::string& remotePath) override;
  void Close() override;

 private:
  struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
  };

  void SetSessionOptions(const TransferTarget& target);
  void LogIn();
  void TrustNewHostKey();
  template <typename Value>
  void SetOption(CURLoption option, Value value);
  std::string UrlFor(std::string_view remotePath) const;
  void SendFile(const TransferFile& file);
  void Perform();
  AppError CurlError(CURLcode code) const;

  bool AcceptHostKey(std::string_view keyBlob);
  AppError RefusedHostKey(const HostKeyCheck& check, const std::string& fingerprint) const;
  // Keeps the error a callback met, to be raised once libcurl has returned
  // (no exception may pass through libcurl).
  template <typename MakeError>
  void KeepError(MakeError makeError) noexcept;
  static int HostKeyCallback(void* self, int keyType, const char* key, std::size_t length);
  static int ProgressCallback(void* self, curl_off_t downloadTotal, curl_off_t downloaded,
                              curl_off_t uploadTotal, curl_off_t uploaded);
  static std::size_t ReadCallback(char* buffer, std::size_t size, std::size_t count, void* self);

  std::unique_ptr<CURL, CurlCleanup> curl_;
  std::string host_;
  int port_ = 0;
  std::string knownName_;  // the host as known-hosts files name it
  std::vector<std::string> knownHostsFiles_;
  KnownHosts knownHosts_;
  HostKeyQuestion trustNewHostKey_;
  std::string acceptedKey_;   // a new key the user accepted in this session
  bool deferNewKey_ = false;  // an unknown key waits for the question
  std::string newKey_;        // the unknown key that waits

  std::chrono::seconds idleLimit_{30};
  std::chrono::steady_clock::time_point lastActivity_;
  curl_off_t lastMoved_ = 0;

  FilePieces* reading_ = nullptr;     // the local file being sent
  std::exception_ptr callbackError_;  // raised inside a callback, rethrown after it
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace tavrik
