/*
 * Sends files to an FTP server and deletes them there, over several connections at once, through
 * libcurl's multi interface. Connect builds a Session, logs in once and keeps the session only if
 * that worked; Send and Remove need it. A Session owns one multi handle and a fixed set of
 * Channels, each carrying one request at a time: a Prepare method sets it up, Add hands it to
 * libcurl, WaitForEnded drives it, and End turns its result into an error or none. All of it runs
 * on the caller's thread, and libcurl calls back into the Channel for file data and server
 * replies.
 */
#include "publish/curl_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>

#include <curl/curl.h>

#include "core/app_error.h"
#include "publish/ftp_replies.h"
#include "publish/sftp_transfer.h"

namespace tavrik {

namespace {

struct EasyCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiCleanup {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using MultiHandle = std::unique_ptr<CURLM, MultiCleanup>;
using CommandList = std::unique_ptr<curl_slist, ListCleanup>;

constexpr int kMaxConnections = 8;
// libcurl (7.88) may leave a passive data connection unstarted until it is
// next called, with no timer set to call it: a short wait keeps that from
// costing a second per file.
constexpr int kPollMilliseconds = 10;

void InitCurl() {
  static std::once_flag once;
  // Global setup has to happen once before other libcurl calls, however many CurlTransfer objects
  // are made and on whichever threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Failures that are the server's refusal: their description is the server's
// own reply, their number its reply code.
struct Refusal {
  CURLcode code;
  std::string_view lead;  // put before the reply
};

// A code listed here is reported with the server's own words, provided the last reply was an
// error; ErrorFor checks that. Codes not listed, such as a failed name lookup, keep libcurl's
// text.
constexpr std::array<Refusal, 12> kRefusals{{
    {CURLE_LOGIN_DENIED, ""},
    {CURLE_REMOTE_ACCESS_DENIED, ""},
    {CURLE_UPLOAD_FAILED, ""},
    {CURLE_QUOTE_ERROR, ""},
    {CURLE_PARTIAL_FILE, ""},
    {CURLE_WEIRD_SERVER_REPLY, ""},
    {CURLE_FTP_WEIRD_PASV_REPLY, ""},
    {CURLE_FTP_COULDNT_SET_TYPE, ""},
    {CURLE_REMOTE_FILE_NOT_FOUND, ""},
    {CURLE_REMOTE_DISK_FULL, ""},
    {CURLE_FTP_PRET_FAILED, ""},
    {CURLE_USE_SSL_FAILED, "The server refused TLS, which this upload requires. It answered: "},
}};

const Refusal* FindRefusal(CURLcode code) {
  for (const Refusal& r : kRefusals) {
    if (r.code == code) return &r;
  }
  return nullptr;
}

curl_usessl TlsLevel(FtpSecurity security) {
  switch (security) {
    case FtpSecurity::Required:
      return CURLUSESSL_ALL;
    case FtpSecurity::Never:
      return CURLUSESSL_NONE;
    case FtpSecurity::WhenOffered:
      break;
  }
  // With this level libcurl asks for TLS and goes on unencrypted if the server declines it.
  return CURLUSESSL_TRY;
}

// Percent-encodes one segment of a path: everything but the unreserved
// characters, so that blanks, "%", "#" and "?" reach the server as written.
std::string EscapeSegment(std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : segment) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits give the first digit and the low four the second: a blank, 0x20,
      // becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The URL path of a folder (segments ending in "/") on the server. A path
// from the root starts with an encoded "/", which libcurl sends as "CWD /".
std::string UrlFolderPath(std::string_view folder) {
  std::string out = "/";
  // For example "/www/a b/" becomes "/%2Fwww/a%20b/", while "www/" becomes "/www/" and is taken
  // from the login folder.
  if (folder.starts_with('/')) out += "%2F";
  std::size_t start = 0;
  while (start < folder.size()) {
    std::size_t end = folder.find('/', start);
    if (end == std::string_view::npos) end = folder.size();
    // Empty segments are dropped, so "a//b/" gives the same path as "a/b/".
    if (end > start) out += EscapeSegment(folder.substr(start, end - start)) + "/";
    start = end + 1;
  }
  return out;
}

std::string FolderOf(const std::string& remotePath) {
  const std::size_t slash = remotePath.rfind('/');
  // The slash stays with the folder: "a/b.htm" splits into "a/" and "b.htm". A path without a
  // slash has an empty folder, which means the login folder.
  return slash == std::string::npos ? std::string() : remotePath.substr(0, slash + 1);
}

std::string NameOf(const std::string& remotePath) {
  const std::size_t slash = remotePath.rfind('/');
  return slash == std::string::npos ? remotePath : remotePath.substr(slash + 1);
}

// "ftp://host:port" for the target; a host that would change the meaning of
// the address is refused rather than sent somewhere else.
std::string ServerUrl(const TransferTarget& target) {
  std::string host = target.host;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  const bool bad =
      host.empty() || std::any_of(host.begin(), host.end(), [](unsigned char c) {
        // These characters would end the host part of the URL or start a user name, a port or a
        // query. The byte is taken as unsigned so that those above 0x7F do not compare as negative
        // and count as control characters.
        return c <= ' ' || c == 0x7f ||
               std::string_view("/\\@?#[]").find(static_cast<char>(c)) != std::string_view::npos;
      });
  if (bad) {
    throw AppError::Foreign(CURLE_URL_MALFORMAT,
                            "The server's name is not valid: \"" + target.host + "\"");
  }
  std::string url = "ftp://";
  url += host.find(':') == std::string::npos ? host : "[" + host + "]";
  // A port of 0 or less is left out, and libcurl then uses the scheme's default.
  if (target.port > 0) url += ":" + std::to_string(target.port);
  return url;
}

void CheckMulti(CURLMcode code) {
  if (code != CURLM_OK) throw AppError::Foreign(code, curl_multi_strerror(code));
}

}  // namespace

// ---------------------------------------------------------------- FilePieces

FilePieces::FilePieces(const std::string& path) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw ErrnoError(errno, path);
  struct stat info {};
  int err = ::fstat(fd_, &info) != 0 ? errno : 0;
  // Opening a folder for reading succeeds on POSIX systems and only reading it fails, so it is
  // refused here, before any request is made for it.
  if (err == 0 && S_ISDIR(info.st_mode)) err = EISDIR;
  // The destructor does not run when a constructor throws, so the descriptor is closed by hand.
  // The error was saved in err first, because close may change errno.
  if (err != 0) {
    ::close(fd_);
    throw ErrnoError(err, path);
  }
  size_ = info.st_size;
}

FilePieces::~FilePieces() { ::close(fd_); }

std::size_t FilePieces::Read(std::span<char> room) {
  // A failure sticks: later calls return 0 without touching the file. As 0 also means the end of
  // the file, the caller has to ask failure() to tell them apart.
  if (failure_ != 0) return 0;
  const std::size_t want = std::min(room.size(), kPieceSize);
  std::size_t got = 0;
  // One read may return less than was asked for, so the loop goes on until the piece is full or
  // the file ends. A read interrupted by a signal is simply repeated.
  while (got < want) {
    const ssize_t n = ::read(fd_, room.data() + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure_ = errno;
      return 0;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// ---------------------------------------------------------------- Channel

// One easy handle and what one request on it needs: the local file being
// sent, the server's replies, libcurl's error text.
class CurlTransfer::Channel {
 public:
  explicit Channel(const TransferTarget& target);

  CURL* handle() const { return handle_.get(); }
  std::size_t index() const { return index_; }
  bool added = false;  // in the multi handle

  void PrepareLogin(const std::string& url);
  void PrepareUpload(const std::string& url, const TransferFile& file, std::size_t index);
  void PrepareRemove(const std::string& folderUrl, const std::string& name);
  // Ends the request: the error it ended with, if any.
  std::optional<AppError> End(CURLcode result);

 private:
  // curl_easy_setopt takes variable arguments and converts nothing, so each value must already
  // have the type its option expects. That is why callers write 1L and cast to long or curl_off_t.
  template <typename T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(handle_.get(), option, value);
  }
  void SetCommon(const TransferTarget& target);
  void SetTls(const TransferTarget& target);
  void Begin(const std::string& url);
  AppError ErrorFor(CURLcode result) const;

  static std::size_t ReadPiece(char* buffer, std::size_t size, std::size_t count, void* self);
  static int Trace(CURL*, curl_infotype type, char* data, std::size_t size, void* self);

  EasyHandle handle_;
  char errorText_[CURL_ERROR_SIZE] = {};
  FtpReplies replies_;
  std::optional<FilePieces> file_;
  CommandList commands_;
  std::size_t index_ = 0;
};

CurlTransfer::Channel::Channel(const TransferTarget& target) : handle_(curl_easy_init()) {
  if (!handle_) throw AppError(ErrorNumber::OutOfMemory);
  SetCommon(target);
  SetTls(target);
}

void CurlTransfer::Channel::SetCommon(const TransferTarget& target) {
  // At least one second, because libcurl reads 0 as its own default for connecting and as no limit
  // for slow transfers.
  const long seconds = std::max<long>(1, static_cast<long>(target.timeout.count()));
  // libcurl keeps this pointer and those to the error buffer and callback data, so a Channel must
  // stay at its address. The Session therefore holds channels by unique_ptr.
  Set(CURLOPT_PRIVATE, this);
  Set(CURLOPT_ERRORBUFFER, errorText_);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  Set(CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
  Set(CURLOPT_PROTOCOLS_STR, "ftp");
#else
  Set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_FTP));
#endif
  // libcurl copies string options, so the target need not outlive this call.
  Set(CURLOPT_USERNAME, target.userName.c_str());
  Set(CURLOPT_PASSWORD, target.password.c_str());
  Set(CURLOPT_FTP_USE_EPSV, 1L);
  // The data connection goes to the host of the control connection, whatever address the server
  // puts in its PASV reply; behind address translation that one often cannot be reached.
  Set(CURLOPT_FTP_SKIP_PASV_IP, 1L);
  // Binary mode: the bytes arrive as they are on disk, with no line ends converted.
  Set(CURLOPT_TRANSFERTEXT, 0L);
  // One CWD for each folder of the path, the form that UrlFolderPath builds its URLs for.
  Set(CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
  Set(CURLOPT_CONNECTTIMEOUT, seconds);
  Set(CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
  // Less than one byte a second for the whole timeout ends the transfer. There is no limit on
  // total time, so a large file on a slow line may take as long as it needs.
  Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  Set(CURLOPT_LOW_SPEED_TIME, seconds);
  Set(CURLOPT_READFUNCTION, &Channel::ReadPiece);
  Set(CURLOPT_READDATA, this);
#if LIBCURL_VERSION_NUM >= 0x073E00
  // A request: libcurl keeps a larger buffer of its own, but each read
  // still hands it one piece.
  Set(CURLOPT_UPLOAD_BUFFERSIZE, static_cast<long>(FilePieces::kPieceSize));
#endif
  // The trace is how the server's replies reach us; nothing of it is shown.
  Set(CURLOPT_VERBOSE, 1L);
  Set(CURLOPT_DEBUGFUNCTION, &Channel::Trace);
  Set(CURLOPT_DEBUGDATA, this);
}

void CurlTransfer::Channel::SetTls(const TransferTarget& target) {
  Set(CURLOPT_USE_SSL, static_cast<long>(TlsLevel(target.security)));
  Set(CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
  // Both the certificate's issuer and its host name are checked. WhenOffered does not relax this
  // once TLS has been agreed on.
  Set(CURLOPT_SSL_VERIFYPEER, 1L);
  Set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Without a file of its own, the target is checked against libcurl's default authorities.
  if (!target.caFile.empty()) Set(CURLOPT_CAINFO, target.caFile.c_str());
}

void CurlTransfer::Channel::Begin(const std::string& url) {
  // The handle is reused, so the last request's error text and replies must go, or ErrorFor could
  // report them for this one.
  errorText_[0] = '\0';
  replies_.Clear();
  Set(CURLOPT_URL, url.c_str());
}

void CurlTransfer::Channel::PrepareLogin(const std::string& url) {
  Begin(url);
  Set(CURLOPT_UPLOAD, 0L);
  // No file is transferred: the request logs in and enters the URL's folder. The options of an
  // upload are set back as well, since the first channel also serves Send and Remove.
  Set(CURLOPT_NOBODY, 1L);
  Set(CURLOPT_POSTQUOTE, static_cast<curl_slist*>(nullptr));
  // A login or a removal must not create the folder it names.
  Set(CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
}

void CurlTransfer::Channel::PrepareUpload(const std::string& url, const TransferFile& file,
                                          std::size_t index) {
  // Opened before anything else, so that a file that cannot be read throws before the request is
  // set up. It stays open until End.
  file_.emplace(file.localPath);
  index_ = index;
  Begin(url);
  Set(CURLOPT_NOBODY, 0L);
  Set(CURLOPT_UPLOAD, 1L);
  // libcurl is told the size the file had when opened.
  Set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(file_->size()));
  Set(CURLOPT_POSTQUOTE, static_cast<curl_slist*>(nullptr));
  // Retry: another connection may create the same folder at the same time.
  Set(CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
}

void CurlTransfer::Channel::PrepareRemove(const std::string& folderUrl, const std::string& name) {
  // A line break would end the DELE command early and send the rest of the name as a command of
  // its own.
  if (name.empty() || name.find_first_of("\r\n") != std::string::npos) {
    throw AppError(ErrorNumber::BadFileName, "Not a file name on the server: \"" + name + "\"");
  }
  // The name goes out as written, not percent-encoded, since this is an FTP command and not part
  // of a URL. It holds no folder because the request has entered that folder by then.
  commands_.reset(curl_slist_append(nullptr, ("DELE " + name).c_str()));
  if (!commands_) throw AppError(ErrorNumber::OutOfMemory);
  PrepareLogin(folderUrl);
  // Must follow PrepareLogin, which clears this option.
  Set(CURLOPT_POSTQUOTE, commands_.get());
}

std::optional<AppError> CurlTransfer::Channel::End(CURLcode result) {
  std::optional<AppError> error;
  // Before file_ is reset, because ErrorFor looks there for a read failure.
  if (result != CURLE_OK) error = ErrorFor(result);
  file_.reset();
  // libcurl keeps only a pointer to the list, so the option is cleared before the list is freed.
  Set(CURLOPT_POSTQUOTE, static_cast<curl_slist*>(nullptr));
  commands_.reset();
  return error;
}

AppError CurlTransfer::Channel::ErrorFor(CURLcode result) const {
  // The local cause comes first: libcurl itself knows only that the read callback gave up, while
  // the saved errno says why.
  if (file_ && file_->failure() != 0) return ErrnoError(file_->failure(), file_->path());
  const Refusal* refusal = FindRefusal(result);
  // FTP replies from 400 up are failures, so a 550 is reported with its text and number. If the
  // last reply was a success such as 226, it would mislead, and libcurl's own description is used.
  if (refusal && replies_.lastCode() >= 400) {
    return AppError::Foreign(replies_.lastCode(), std::string(refusal->lead) + replies_.last());
  }
  return AppError::Foreign(result, errorText_[0] ? errorText_ : curl_easy_strerror(result));
}

std::size_t CurlTransfer::Channel::ReadPiece(char* buffer, std::size_t size, std::size_t count,
                                             void* self) {
  auto* channel = static_cast<Channel*>(self);
  if (!channel->file_) return 0;
  const std::size_t n = channel->file_->Read({buffer, size * count});
  // Returning 0 would look like the end of the file, so a failed read has to abort the transfer
  // explicitly.
  return channel->file_->failure() != 0 ? CURL_READFUNC_ABORT : n;
}

int CurlTransfer::Channel::Trace(CURL*, curl_infotype type, char* data, std::size_t size,
                                 void* self) {
  // Only what the server said is kept: the commands sent carry the password.
  if (type != CURLINFO_HEADER_IN) return 0;
  // libcurl is C code, and an exception must not pass through it.
  try {
    static_cast<Channel*>(self)->replies_.Add({data, size});
  } catch (...) {
    // A reply that cannot be kept only makes a later error text poorer.
  }
  return 0;
}

// ---------------------------------------------------------------- Session

// The multi handle with its channels: libcurl keeps the logged-in
// connections in the multi handle, so every channel reuses them.
class CurlTransfer::Session {
 public:
  explicit Session(const TransferTarget& target);
  ~Session();

  void Login();
  void Send(std::span<const TransferFile> files, const SendEvents& events);
  void Remove(const std::string& remotePath);

 private:
  struct Ended {
    // Not owned: the channel belongs to channels_ for the life of the session.
    Channel* channel;
    CURLcode result;
  };

  void Add(Channel& channel);
  std::vector<Ended> WaitForEnded();
  std::vector<Ended> TakeEnded();
  void RunAlone(Channel& channel);
  void Start(Channel& channel, const TransferFile& file, std::size_t index);
  void Finish(const Ended& ended, const SendEvents& events);

  std::string server_;
  MultiHandle multi_;
  std::vector<std::unique_ptr<Channel>> channels_;
};

CurlTransfer::Session::Session(const TransferTarget& target)
    : server_(ServerUrl(target)), multi_(curl_multi_init()) {
  if (!multi_) throw AppError(ErrorNumber::OutOfMemory);
  // Held between 1 and 8: a setting of 0 gives one connection, 20 gives eight. There is one
  // channel for each, and the cache below has room for as many, so logged-in connections can be
  // kept between files.
  const long count = std::clamp(target.connections, 1, kMaxConnections);
  curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, count);
  curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, count);
  for (long i = 0; i < count; ++i) channels_.push_back(std::make_unique<Channel>(target));
}

CurlTransfer::Session::~Session() {
  for (auto& channel : channels_) {
    // Requests still under way, after an error for instance, are taken out first; easy handles
    // must leave the multi handle before it is cleaned up.
    if (channel->added) curl_multi_remove_handle(multi_.get(), channel->handle());
  }
  // The multi handle first: it ends the connections it keeps (QUIT).
  multi_.reset();
  channels_.clear();
}

void CurlTransfer::Session::Add(Channel& channel) {
  CheckMulti(curl_multi_add_handle(multi_.get(), channel.handle()));
  channel.added = true;
}

std::vector<CurlTransfer::Session::Ended> CurlTransfer::Session::TakeEnded() {
  std::vector<Ended> ended;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* handle = message->easy_handle;
    // Copied out before the handle is removed, because the message is no longer valid after that.
    const CURLcode result = message->data.result;
    Channel* channel = nullptr;
    // Gives back the pointer that SetCommon stored, which leads from libcurl's handle to its
    // Channel.
    curl_easy_getinfo(handle, CURLINFO_PRIVATE, &channel);
    curl_multi_remove_handle(multi_.get(), handle);
    channel->added = false;
    ended.push_back({channel, result});
  }
  return ended;
}

// Drives the transfers under way until at least one has ended.
std::vector<CurlTransfer::Session::Ended> CurlTransfer::Session::WaitForEnded() {
  for (;;) {
    int running = 0;
    CheckMulti(curl_multi_perform(multi_.get(), &running));
    // Collected before running is looked at: when the last transfer ends, running is already 0
    // though its result is still waiting.
    std::vector<Ended> ended = TakeEnded();
    if (!ended.empty()) return ended;
    if (running == 0) throw AppError(ErrorNumber::InvalidCall, "The transfer stopped unfinished.");
    CheckMulti(curl_multi_poll(multi_.get(), nullptr, 0, kPollMilliseconds, nullptr));
  }
}

void CurlTransfer::Session::RunAlone(Channel& channel) {
  Add(channel);
  const std::vector<Ended> ended = WaitForEnded();
  // Nothing else may be in the multi handle at this point, so the first one ended is this channel.
  if (std::optional<AppError> error = channel.End(ended.front().result)) throw *error;
}

void CurlTransfer::Session::Login() {
  channels_.front()->PrepareLogin(server_ + "/");
  RunAlone(*channels_.front());
}

void CurlTransfer::Session::Remove(const std::string& remotePath) {
  Channel& channel = *channels_.front();
  channel.PrepareRemove(server_ + UrlFolderPath(FolderOf(remotePath)), NameOf(remotePath));
  RunAlone(channel);
}

void CurlTransfer::Session::Start(Channel& channel, const TransferFile& file, std::size_t index) {
  const std::string folder = FolderOf(file.remotePath);
  const std::string url = server_ + UrlFolderPath(folder) + EscapeSegment(NameOf(file.remotePath));
  channel.PrepareUpload(url, file, index);
  Add(channel);
}

void CurlTransfer::Session::Finish(const Ended& ended, const SendEvents& events) {
  // A failed file throws here, so events.sent hears only of files that went through.
  if (std::optional<AppError> error = ended.channel->End(ended.result)) throw *error;
  if (events.sent) events.sent(ended.channel->index());
}

void CurlTransfer::Session::Send(std::span<const TransferFile> files, const SendEvents& events) {
  std::vector<Channel*> idle;
  // Filled in reverse because channels are taken from the back, so the first channel gets the
  // first file.
  for (auto it = channels_.rbegin(); it != channels_.rend(); ++it) idle.push_back(it->get());
  std::exception_ptr failure;
  bool cancelled = false;
  std::size_t next = 0;
  std::size_t underWay = 0;
  for (;;) {
    // Starts files while channels are free. After a failure or a cancel nothing new starts, but
    // transfers under way still run to their end and are reported: with two connections, if file 1
    // fails while file 0 is being sent, file 0 is finished and file 2 is not begun.
    while (!failure && !cancelled && next < files.size() && !idle.empty()) {
      // Asked before each start only, so a cancel takes effect between files and not within one.
      cancelled = events.cancelled && events.cancelled();
      if (cancelled) break;
      try {
        if (events.starting) events.starting(next);
        Start(*idle.back(), files[next], next);
      } catch (...) {
        failure = std::current_exception();
        break;
      }
      // Only after Start has succeeded, so a channel whose start threw is still counted as idle.
      idle.pop_back();
      ++underWay;
      ++next;
    }
    // Reached when all files are done and also when a failure or cancel has let the last transfer
    // drain.
    if (underWay == 0) break;
    for (const Ended& ended : WaitForEnded()) {
      --underWay;
      idle.push_back(ended.channel);
      try {
        Finish(ended, events);
      } catch (...) {
        // The first failure is the one reported; later ones are dropped.
        if (!failure) failure = std::current_exception();
      }
    }
  }
  // A cancel alone does not throw: Send returns normally, and the caller knows from events.sent
  // which files went out.
  if (failure) std::rethrow_exception(failure);
}

// ---------------------------------------------------------------- CurlTransfer

CurlTransfer::CurlTransfer() { InitCurl(); }

CurlTransfer::~CurlTransfer() { Close(); }

void CurlTransfer::Connect(const TransferTarget& target) {
  // The old session ends before the new one is tried, so a failed login leaves the object
  // unconnected.
  Close();
  auto session = std::make_unique<Session>(target);
  session->Login();
  session_ = std::move(session);
}

void CurlTransfer::Send(std::span<const TransferFile> files, const SendEvents& events) {
  if (!session_) throw AppError(ErrorNumber::InvalidCall, "Not connected to the server.");
  session_->Send(files, events);
}

void CurlTransfer::Remove(const std::string& remotePath) {
  if (!session_) throw AppError(ErrorNumber::InvalidCall, "Not connected to the server.");
  session_->Remove(remotePath);
}

void CurlTransfer::Close() { session_.reset(); }

// Chooses the class by the scheme, which must be in lower case; no connection is made until
// Connect.
std::unique_ptr<Transfer> MakeTransfer(const TransferTarget& target) {
  if (target.scheme == "ftp") return std::make_unique<CurlTransfer>();
  if (target.scheme == "sftp") return std::make_unique<SftpTransfer>();
  throw AppError(ErrorNumber::InvalidCall,
                 "Uploads to \"" + target.scheme + "://\" addresses are not available.");
}

}  // namespace tavrik
