/*
 * Drives an SFTP upload through one libcurl handle, which keeps its options and its connection
 * from request to request. Connect sets the handle up and logs in with a request that transfers
 * nothing; after that each file and each deletion is one more request, and all of them run through
 * Perform. Callbacks called by libcurl check the host key, supply file data and watch for silence.
 * They leave an exception in callbackError_, and Perform raises it again once libcurl has
 * returned. Connect has to come before Send or Remove.
 */
#include "publish/sftp_transfer.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/app_error.h"
#include "publish/curl_transfer.h"

namespace tavrik {

namespace {

// Lets a unique_ptr free the address handle on each way out of UrlFor, exceptions included.
struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// The host as an address writes it: an IPv6 literal in brackets.
std::string UrlHost(const std::string& host) {
  // "::1" becomes "[::1]", while "example.org" and "[::1]" stay as they are. An empty host has no
  // colon, so front() is not reached for it.
  if (host.find(':') == std::string::npos || host.front() == '[') return host;
  return "[" + host + "]";
}

// A path as libcurl's SFTP commands read it: in double quotes, with quotes
// and backslashes escaped.
std::string QuotedPath(std::string_view path) {
  std::string quoted = "\"";
  for (char c : path) {
    // The path /a"b is written as "/a\"b"; a bare quote would end the path early.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// Gives each host key refusal the same error number, so callers can tell it from other failures.
AppError HostKeyError(std::string text) {
  return AppError::Foreign(CURLE_PEER_FAILED_VERIFICATION, std::move(text));
}

// Begins with a space because it is appended to a finished sentence.
const char* const kNothingSent = " The upload was stopped before the password was sent.";

}  // namespace

// curl_ is declared before the fields that the callbacks use, so it would be destroyed after them.
// Closing here ends the session while those fields still exist.
SftpTransfer::~SftpTransfer() { Close(); }

void SftpTransfer::Connect(const TransferTarget& target) {
  Close();
  host_ = target.host;
  port_ = target.port;
  knownName_ = KnownHostName(target.host, target.port);
  knownHostsFiles_ = target.knownHostsFiles;
  // Read once per Connect. A key recorded later during the login is not in this copy, which is why
  // acceptedKey_ exists.
  knownHosts_ = KnownHosts::Load(knownHostsFiles_);
  trustNewHostKey_ = target.trustNewHostKey;
  acceptedKey_.clear();
  // At least one second: a limit of 0 would make ProgressCallback give up at its first call
  // without movement, and libcurl takes a connect timeout of 0 as its own default.
  idleLimit_ = std::max(target.timeout, std::chrono::seconds(1));
  curl_.reset(curl_easy_init());
  if (!curl_) throw AppError(ErrorNumber::OutOfMemory);
  SetSessionOptions(target);
  LogIn();
}

void SftpTransfer::LogIn() {
  // Logging in needs a request: a look at the root folder without its
  // listing ends as soon as the session stands.
  SetOption(CURLOPT_URL, UrlFor("/").c_str());
  SetOption(CURLOPT_NOBODY, 1L);
  // Without a question to ask, an unknown key is an error at once in AcceptHostKey.
  deferNewKey_ = static_cast<bool>(trustNewHostKey_);
  newKey_.clear();
  try {
    Perform();
    deferNewKey_ = false;
    return;
  } catch (const AppError&) {
    deferNewKey_ = false;
    // An empty newKey_ means the request failed for another reason, such as the network, a wrong
    // password or a changed key. Otherwise the failure is the deliberate refusal that makes room
    // for the question.
    if (newKey_.empty()) throw;
  }
  TrustNewHostKey();
  // The second handshake passes through acceptedKey_. Deferring is off by now, so if the server
  // presents yet another unknown key, it is refused without a second question.
  Perform();
}

// Asked between two handshakes, so that the user may take their time.
void SftpTransfer::TrustNewHostKey() {
  const std::string fingerprint = HostKeyFingerprint(newKey_);
  if (!trustNewHostKey_(knownName_, fingerprint)) {
    throw HostKeyError("The host key " + fingerprint + " of " + knownName_ + " was not accepted." +
                       kNothingSent);
  }
  // With no files configured the key is accepted for this session only. If recording fails, the
  // error leaves before the second handshake and no password is sent.
  if (!knownHostsFiles_.empty()) RecordHostKey(knownHostsFiles_.back(), knownName_, newKey_);
  acceptedKey_ = std::exchange(newKey_, std::string());
}

void SftpTransfer::SetSessionOptions(const TransferTarget& target) {
  SetOption(CURLOPT_ERRORBUFFER, errorBuffer_);
  SetOption(CURLOPT_NOSIGNAL, 1L);
  SetOption(CURLOPT_PROTOCOLS_STR, "sftp");
  // libcurl copies these strings, so target need not outlive Connect.
  SetOption(CURLOPT_USERNAME, target.userName.c_str());
  SetOption(CURLOPT_PASSWORD, target.password.c_str());
  // Leaves out the other SSH login methods, such as public keys and the agent.
  SetOption(CURLOPT_SSH_AUTH_TYPES,
            static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
  // libcurl calls this after the key exchange and before authentication, so a refusal there keeps
  // the password back.
  SetOption(CURLOPT_SSH_HOSTKEYFUNCTION, &SftpTransfer::HostKeyCallback);
  SetOption(CURLOPT_SSH_HOSTKEYDATA, this);
  SetOption(CURLOPT_READFUNCTION, &SftpTransfer::ReadCallback);
  SetOption(CURLOPT_READDATA, this);
  SetOption(CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
  SetOption(CURLOPT_CONNECTTIMEOUT, static_cast<long>(idleLimit_.count()));
  // libcurl has no answer timeout for SSH with this libssh2: the progress
  // callback, called about once a second, watches for a server gone quiet.
  SetOption(CURLOPT_NOPROGRESS, 0L);
  // Called only because NOPROGRESS is 0; libcurl's default switches progress calls off.
  SetOption(CURLOPT_XFERINFOFUNCTION, &SftpTransfer::ProgressCallback);
  SetOption(CURLOPT_XFERINFODATA, this);
}

// curl_easy_setopt takes variable arguments and reads the value as the type the option expects.
// Callers must therefore pass exactly that type: 1L rather than 1, and curl_off_t for a _LARGE
// option.
template <typename Value>
void SftpTransfer::SetOption(CURLoption option, Value value) {
  const CURLcode code = curl_easy_setopt(curl_.get(), option, value);
  if (code != CURLE_OK) throw AppError::Foreign(code, curl_easy_strerror(code));
}

std::string SftpTransfer::UrlFor(std::string_view remotePath) const {
  std::unique_ptr<CURLU, UrlCleanup> url(curl_url());
  if (!url) throw AppError(ErrorNumber::OutOfMemory);
  std::string path(remotePath);
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  char* text = nullptr;
  // The chain stops at the first part libcurl rejects, leaving text null. Port 0 sets no port, so
  // the scheme's default applies.
  const bool built =
      curl_url_set(url.get(), CURLUPART_SCHEME, "sftp", 0) == CURLUE_OK &&
      curl_url_set(url.get(), CURLUPART_HOST, UrlHost(host_).c_str(), 0) == CURLUE_OK &&
      (port_ == 0 ||
       curl_url_set(url.get(), CURLUPART_PORT, std::to_string(port_).c_str(), 0) == CURLUE_OK) &&
      curl_url_set(url.get(), CURLUPART_PATH, path.c_str(), CURLU_URLENCODE) == CURLUE_OK &&
      curl_url_get(url.get(), CURLUPART_URL, &text, 0) == CURLUE_OK;
  if (!built) {
    throw AppError::Foreign(CURLE_URL_MALFORMAT, "Not a valid SFTP address: host \"" + host_ +
                                                     "\", path \"" + path + "\"");
  }
  std::string result(text);
  curl_free(text);
  return result;
}

void SftpTransfer::Send(std::span<const TransferFile> files, const SendEvents& events) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Asked before each file, so a cancel lets the current file finish. An exception from SendFile
    // ends the loop before sent is called for that file.
    if (events.cancelled && events.cancelled()) return;
    if (events.starting) events.starting(i);
    SendFile(files[i]);
    if (events.sent) events.sent(i);
  }
}

void SftpTransfer::SendFile(const TransferFile& file) {
  FilePieces pieces(file.localPath);
  SetOption(CURLOPT_URL, UrlFor(file.remotePath).c_str());
  // The login and Remove leave the handle set to transfer no body, so the upload switches are set
  // again for each file.
  SetOption(CURLOPT_NOBODY, 0L);
  SetOption(CURLOPT_UPLOAD, 1L);
  SetOption(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(pieces.size()));
  // Points to a local object, so it is cleared on both ways out; a later read must not reach a
  // file that is gone.
  reading_ = &pieces;
  try {
    Perform();
  } catch (...) {
    reading_ = nullptr;
    throw;
  }
  reading_ = nullptr;
}

void SftpTransfer::Remove(const std::string& remotePath) {
  struct SlistCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };
  const std::string command = "rm " + QuotedPath(remotePath);
  std::unique_ptr<curl_slist, SlistCleanup> commands(curl_slist_append(nullptr, command.c_str()));
  if (!commands) throw AppError(ErrorNumber::OutOfMemory);
  // The address only opens the session's root folder; the deletion itself is the quoted command.
  SetOption(CURLOPT_URL, UrlFor("/").c_str());
  SetOption(CURLOPT_UPLOAD, 0L);
  SetOption(CURLOPT_NOBODY, 1L);
  // libcurl keeps the pointer and does not copy the list, so commands must live until Perform has
  // returned.
  SetOption(CURLOPT_QUOTE, commands.get());
  std::exception_ptr failure;
  try {
    Perform();
  } catch (...) {
    failure = std::current_exception();
  }
  // Done after a failure too: otherwise the next request would use the freed list. The plain call
  // does not throw, so it cannot hide the failure that is waiting.
  curl_easy_setopt(curl_.get(), CURLOPT_QUOTE, nullptr);
  if (failure) std::rethrow_exception(failure);
}

// Does nothing when there is no handle, so it may be called repeatedly.
void SftpTransfer::Close() { curl_.reset(); }

void SftpTransfer::Perform() {
  if (!curl_) throw AppError::Foreign(CURLE_FAILED_INIT, "Not connected to the SFTP server.");
  errorBuffer_[0] = '\0';
  callbackError_ = nullptr;
  // The silence limit starts afresh with each request; time spent between requests, as in the host
  // key question, does not count.
  lastActivity_ = std::chrono::steady_clock::now();
  lastMoved_ = 0;
  const CURLcode code = curl_easy_perform(curl_.get());
  // Comes before the check of code, because libcurl knows only that a callback stopped it. After a
  // silent server the caller gets the timeout text instead of a general "aborted" error.
  if (callbackError_) std::rethrow_exception(std::exchange(callbackError_, nullptr));
  if (code != CURLE_OK) throw CurlError(code);
}

AppError SftpTransfer::CurlError(CURLcode code) const {
  std::string text = errorBuffer_;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // libcurl does not fill the buffer for every failure; its general text for the code then stands
  // in.
  if (text.empty()) text = curl_easy_strerror(code);
  if (code == CURLE_LOGIN_DENIED) {
    text = "The SFTP server " + knownName_ + " refused the user name or password (" + text + ").";
  }
  return AppError::Foreign(code, std::move(text));
}

// Raises the refusal; an unknown key that may be asked about is kept for the
// question and refused without an error.
bool SftpTransfer::AcceptHostKey(std::string_view keyBlob) {
  if (!acceptedKey_.empty() && keyBlob == acceptedKey_) return true;
  const HostKeyCheck check = knownHosts_.Check(knownName_, keyBlob);
  if (check.status == HostKeyStatus::Known) return true;
  const std::string fingerprint = HostKeyFingerprint(keyBlob);
  // Changed and Revoked end here even when a question could be asked.
  if (check.status != HostKeyStatus::Unknown) throw RefusedHostKey(check, fingerprint);
  if (deferNewKey_) {
    // Copied, because the view points into libcurl's memory and the key is needed after the
    // request.
    newKey_ = std::string(keyBlob);
    return false;
  }
  throw HostKeyError("The SFTP server " + knownName_ + " is not a known host: its key " +
                     fingerprint + " is in no known-hosts file." + kNothingSent);
}

AppError SftpTransfer::RefusedHostKey(const HostKeyCheck& check,
                                      const std::string& fingerprint) const {
  // A revoked key has no other fingerprint to compare with, so its text names only the file.
  if (check.status == HostKeyStatus::Revoked) {
    return HostKeyError("The host key " + fingerprint + " of " + knownName_ +
                        " is marked as revoked in " + check.file + "." + kNothingSent);
  }
  return HostKeyError("The host key of " + knownName_ + " has changed: the server now sends " +
                      fingerprint + ", but " + check.file + " has " + check.knownFingerprint +
                      " for it. Someone may be listening in on the connection." + kNothingSent +
                      " If the server's key was really replaced, remove its old line from that "
                      "file.");
}

template <typename MakeError>
void SftpTransfer::KeepError(MakeError makeError) noexcept {
  // Building the error may itself throw, for instance when memory runs out; that exception is then
  // kept instead.
  try {
    callbackError_ = std::make_exception_ptr(makeError());
  } catch (...) {
    callbackError_ = std::current_exception();
  }
}

int SftpTransfer::HostKeyCallback(void* self, int /*keyType*/, const char* key,
                                  std::size_t length) {
  auto* transfer = static_cast<SftpTransfer*>(self);
  try {
    return transfer->AcceptHostKey(std::string_view(key, length)) ? CURLKHMATCH_OK
                                                                  : CURLKHMATCH_MISMATCH;
  } catch (...) {
    transfer->callbackError_ = std::current_exception();
    return CURLKHMATCH_MISMATCH;
  }
}

int SftpTransfer::ProgressCallback(void* self, curl_off_t /*downloadTotal*/, curl_off_t downloaded,
                                   curl_off_t /*uploadTotal*/, curl_off_t uploaded) {
  auto* transfer = static_cast<SftpTransfer*>(self);
  const auto now = std::chrono::steady_clock::now();
  // Tested for any difference, so a counter that starts over also counts as movement. With a limit
  // of 30 seconds, an unchanged sum is tolerated until the 30th second.
  if (downloaded + uploaded != transfer->lastMoved_) {
    transfer->lastMoved_ = downloaded + uploaded;
    transfer->lastActivity_ = now;
    return 0;
  }
  if (now - transfer->lastActivity_ < transfer->idleLimit_) return 0;
  transfer->KeepError([transfer] {
    const long long seconds = transfer->idleLimit_.count();
    return AppError::Foreign(CURLE_OPERATION_TIMEDOUT,
                             "The SFTP server " + transfer->knownName_ +
                                 " stopped answering: nothing came for " + std::to_string(seconds) +
                                 (seconds == 1 ? " second." : " seconds."));
  });
  // Any value but 0 makes libcurl abort the request.
  return 1;
}

std::size_t SftpTransfer::ReadCallback(char* buffer, std::size_t size, std::size_t count,
                                       void* self) {
  auto* transfer = static_cast<SftpTransfer*>(self);
  FilePieces* pieces = transfer->reading_;
  if (pieces == nullptr) return 0;
  const std::size_t n = pieces->Read(std::span<char>(buffer, size * count));
  if (pieces->failure() != 0) {
    transfer->KeepError([pieces] { return ErrnoError(pieces->failure(), pieces->path()); });
    // Returning 0 would look like the normal end of the file.
    return CURL_READFUNC_ABORT;
  }
  return n;
}

}  // namespace tavrik
