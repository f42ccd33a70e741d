#include "core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "core/app_error.h"
#include "core/case_paths.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/write_faults.h"

namespace tavrik {

WriteFaults& InjectedWriteFaults() {
  static WriteFaults faults;
  return faults;
}

namespace {

// An open descriptor, closed on every way out. Close() closes it early and
// tells whether that worked: some file systems report a failed write only
// when the file is closed.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Release();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  // Keeps errno, so that a failure being raised still tells its own cause.
  ~UniqueFd() { Release(); }

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // Gives the descriptor to the caller, who closes it.
  int Take() { return std::exchange(fd_, -1); }
  // False with errno set when closing reports a failure.
  bool Close() {
    const int fd = std::exchange(fd_, -1);
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  void Release() {
    if (fd_ < 0) return;
    const int err = errno;
    ::close(std::exchange(fd_, -1));
    errno = err;
  }
  int fd_ = -1;
};

// stat() of the path as written or of its letter-case variant; on failure
// errno tells why.
bool StatResolved(std::string_view path, struct stat& st, std::string& resolved) {
  return WithCaseVariant(path, resolved,
                         [&st](const std::string& p) { return ::stat(p.c_str(), &st) == 0; });
}

// Folder paths are accepted with or without their trailing separator.
std::string WithoutTrailingSeparator(std::string_view path) {
  std::string p(path);
  while (p.size() > 1 && p.back() == kPathSeparator) p.pop_back();
  return p;
}

bool IsHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

std::int64_t ModifiedNs(const struct stat& st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

FileInfo InfoOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_size), ModifiedNs(st),
          static_cast<std::uint64_t>(st.st_ino)};
}

// Opens for reading the path as written or its letter-case variant. Not
// valid, with errno set, on failure.
UniqueFd OpenForReading(std::string_view path, std::string& resolved) {
  UniqueFd fd;
  WithCaseVariant(path, resolved, [&fd](const std::string& p) {
    fd = UniqueFd(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
    return fd.valid();
  });
  return fd;
}

// Reads to the end; false with errno set on failure.
bool ReadAll(int fd, std::string& out) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    // The size is known: one read straight into the text, and one more only
    // to make sure the file did not grow meanwhile.
    const auto size = static_cast<std::size_t>(st.st_size);
    out.resize(size);
    std::size_t got = 0;
    while (got < size) {
      ssize_t n = ::read(fd, out.data() + got, size - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    if (got < size) return true;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes the bytes of a whole file meant for `target`; false with errno set
// on failure. This is where a test's full disk strikes (write_faults.h).
bool WriteContent(int fd, std::string_view bytes, const std::string& target) {
  WriteFaults& faults = InjectedWriteFaults();
  if (++faults.writesBegun != faults.failWrite) {
    if (WriteAll(fd, bytes)) return true;
    faults.failedTarget = target;
    return false;
  }
  faults.failedTarget = target;
  (void)WriteAll(fd, bytes.substr(0, bytes.size() / 2));
  errno = ENOSPC;
  return false;
}

// A name for the temporary file that no other writer uses: hidden, so that
// listings and FileExists pass over it, and unique through O_EXCL retries.
std::string TemporaryName(const std::string& folder, std::string_view name, unsigned attempt) {
  static unsigned counter = 0;
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  unsigned long long mix = static_cast<unsigned long long>(now) * 6364136223846793005ULL +
                           static_cast<unsigned long long>(::getpid()) * 1442695040888963407ULL +
                           (++counter) * 2862933555777941757ULL + attempt;
  static const char kDigits[] = "0123456789abcdef";
  std::string suffix;
  for (int i = 0; i < 12; ++i) {
    suffix.push_back(kDigits[mix & 15U]);
    mix >>= 4;
  }
  // Long names are shortened so that the temporary name stays within the
  // file system's limit on one name.
  return folder + "." + std::string(name.substr(0, 100)) + ".tmp" + suffix;
}

// The file an atomic write replaces: the existing letter-case variant, and
// for a symbolic link the file it points at, so that the link survives.
std::string WriteTarget(std::string_view path, bool& exists) {
  std::string target = ResolvePath(path, exists);
  struct stat st {};
  if (exists && ::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(target.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  return target;
}

void SyncFolder(const std::string& folder) {
  UniqueFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The new content is in place once the rename is done; a file system that
  // cannot sync folders does not turn that into a failed write.
  if (fd.valid()) (void)::fsync(fd.get());
}

}  // namespace

bool FileExists(std::string_view path) {
  if (path.empty() || path.back() == kPathSeparator) return false;
  struct stat st {};
  std::string resolved;
  if (!StatResolved(path, st, resolved)) return false;
  return S_ISREG(st.st_mode) && !IsHiddenName(GetNamePart(resolved));
}

FileTest DirExists(std::string_view path) {
  const std::string folder = WithoutTrailingSeparator(path);
  if (folder.empty()) return {};
  struct stat st {};
  std::string resolved;
  if (StatResolved(folder, st, resolved)) return {S_ISDIR(st.st_mode), std::nullopt};
  if (IsMissingError(errno)) return {};
  return {false, ErrnoError(errno, resolved)};
}

bool FolderExists(std::string_view path) { return DirExists(path).value; }

FileTest IsAttrSet(std::string_view path, int attributes) {
  struct stat st {};
  std::string resolved;
  if (!StatResolved(WithoutTrailingSeparator(path), st, resolved)) {
    return {false, ErrnoError(errno, resolved)};
  }
  int present = 0;
  if ((st.st_mode & S_IWUSR) == 0) present |= kAttrReadOnly;
  if (IsHiddenName(GetNamePart(resolved))) present |= kAttrHidden;
  if (S_ISDIR(st.st_mode)) present |= kAttrFolder;
  return {(present & attributes) == attributes, std::nullopt};
}

std::optional<AppError> SetFileAttr(std::string_view path, WriteAccess access) {
  struct stat st {};
  std::string resolved;
  if (!StatResolved(path, st, resolved)) return ErrnoError(errno, resolved);
  const mode_t mode = st.st_mode & 07777;
  const mode_t wanted = access == WriteAccess::ReadOnly
                            ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                            : (mode | S_IWUSR);
  if (wanted != mode && ::chmod(resolved.c_str(), wanted) != 0) {
    return ErrnoError(errno, resolved);
  }
  return std::nullopt;
}

void TouchFile(std::string_view path) {
  struct stat st {};
  std::string resolved;
  if (!StatResolved(path, st, resolved) || !S_ISREG(st.st_mode)) return;
  (void)::utimensat(AT_FDCWD, resolved.c_str(), nullptr, 0);
}

bool ReadWholeFile(std::string_view path, std::string& text) {
  text.clear();
  if (!FileExists(path)) return false;
  text = ReadFileBytes(path);
  if (EndsWith(text, kCrLf)) text.resize(text.size() - 2);
  return true;
}

void WriteTextFile(std::string_view path, std::string_view text, Durability durability) {
  WriteFileAtomic(path, TrimSpaces(text) + kCrLf, durability);
}

std::string ReadFileBytes(std::string_view path) {
  std::string resolved;
  const UniqueFd fd = OpenForReading(path, resolved);
  if (!fd.valid()) throw ErrnoError(errno, resolved);
  std::string bytes;
  if (!ReadAll(fd.get(), bytes)) throw ErrnoError(errno, resolved);
  return bytes;
}

std::optional<std::string> TryReadFileBytes(std::string_view path) {
  std::string resolved;
  const UniqueFd fd = OpenForReading(path, resolved);
  std::string bytes;
  if (!fd.valid() || !ReadAll(fd.get(), bytes)) return std::nullopt;
  return bytes;
}

std::vector<std::string> ReadLines(std::string_view path) {
  return SplitLines(ReadFileBytes(path));
}

namespace {

// Tries `make` (true on success, errno set on failure) on fresh temporary
// names in the folder until one is free; `temp` receives the name used.
template <typename Make>
bool OnFreeTemporaryName(const std::string& folder, std::string_view name, std::string& temp,
                         Make&& make) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temp = TemporaryName(folder, name, attempt);
    if (make(temp)) return true;
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

void BeforeNaming(const std::string& target) {
  const WriteFaults& faults = InjectedWriteFaults();
  if (faults.beforeNaming) faults.beforeNaming(target);
}

void AfterWriting(const std::string& target) {
  const WriteFaults& faults = InjectedWriteFaults();
  if (faults.afterWriting) faults.afterWriting(target);
}

// Gives the unnamed file open as `fd` the name `path`; false with errno set
// when that fails.
bool NameUnnamedFile(const UniqueFd& fd, const std::string& path) {
  if (InjectedWriteFaults().namingRefused) {
    errno = ENOENT;
    return false;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Names a complete unnamed file over a file of its name that appeared
// meanwhile: under a temporary name first, then renamed over it.
void NameOverExistingFile(const UniqueFd& fd, const std::string& target,
                          const std::string& folder) {
  std::string temp;
  if (!OnFreeTemporaryName(folder, GetNamePart(target), temp,
                           [&fd](const std::string& t) { return NameUnnamedFile(fd, t); })) {
    throw ErrnoError(errno, target);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    throw ErrnoError(err, target);
  }
}

// Writes the file unnamed in its folder and names it once it is complete
// (and synced), so that it appears whole or not at all. False when the file
// system cannot make or name such files (the caller then takes the
// temporary-name way); raises on any other failure.
bool CreateUnnamedThenName(const std::string& target, const std::string& folder,
                           std::string_view bytes, Durability durability) {
  UniqueFd fd;
  if (!InjectedWriteFaults().noUnnamedFiles) {
    fd = UniqueFd(
        ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!fd.valid() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      throw ErrnoError(errno, target);
    }
  }
  if (!fd.valid()) return false;
  if (!WriteContent(fd.get(), bytes, target)) throw ErrnoError(errno, target);
  if (durability == Durability::Synced && ::fsync(fd.get()) != 0) throw ErrnoError(errno, target);
  BeforeNaming(target);
  if (!NameUnnamedFile(fd, target)) {
    // Without /proc (or with a file system that refuses the link) the
    // temporary-name way still works; a real failure shows up there.
    if (errno != EEXIST) return false;
    NameOverExistingFile(fd, target, folder);
  }
  // The name is already given when a late failure shows at the close, so
  // such a failure takes it back.
  if (!fd.Close()) {
    const int err = errno;
    ::unlink(target.c_str());
    throw ErrnoError(err, target);
  }
  return true;
}

// Writes a file that does not exist yet, unnamed, and names it once it is
// complete: a crash at any moment leaves the file whole or not at all,
// generated pages included. False when the caller has to take the
// temporary-name way; raises on any other failure.
bool WriteNewFile(const std::string& target, const std::string& folder, std::string_view bytes,
                  Durability durability, bool note = true) {
  if (!CreateUnnamedThenName(target, folder, bytes, durability)) return false;
  if (note) NoteEntryAdded(target);
  if (durability == Durability::Synced) SyncFolder(folder);
  AfterWriting(target);
  return true;
}

// Writes the bytes under a temporary name in the target's folder and renames
// that over the target. `old` is the target's state when it is replaced
// (its permission bits carry over), null for a new file.
void WriteThroughTemporary(const std::string& target, const std::string& folder,
                           std::string_view bytes, Durability durability, const struct stat* old) {
  std::string temp;
  UniqueFd fd;
  const bool made =
      OnFreeTemporaryName(folder, GetNamePart(target), temp, [&](const std::string& t) {
        // A new file gets the usual permissions (the umask applies); a
        // replaced one gets its old permission bits below.
        fd =
            UniqueFd(::open(t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : 0666));
        return fd.valid();
      });
  if (!made) throw ErrnoError(errno, target);
  const auto fail = [&temp, &target](int err) {
    ::unlink(temp.c_str());
    return ErrnoError(err, target);
  };
  if (old && ::fchmod(fd.get(), old->st_mode & 0777) != 0) throw fail(errno);
  if (!WriteContent(fd.get(), bytes, target)) throw fail(errno);
  if (durability == Durability::Synced && ::fsync(fd.get()) != 0) throw fail(errno);
  if (!fd.Close()) throw fail(errno);
  BeforeNaming(target);
  if (::rename(temp.c_str(), target.c_str()) != 0) throw fail(errno);
  if (!old) NoteEntryAdded(target);
  if (durability == Durability::Synced) SyncFolder(folder);
  AfterWriting(target);
}

}  // namespace

void WriteFileAtomic(std::string_view path, std::string_view bytes, Durability durability) {
  bool exists = false;
  const std::string target = WriteTarget(path, exists);
  const std::string name = GetNamePart(target);
  if (name.empty()) throw ErrnoError(target.empty() ? ENOENT : EISDIR, target);
  const std::string folder = GetPathPart(target);

  struct stat old {};
  const bool replacing = exists && ::stat(target.c_str(), &old) == 0;
  if (replacing) {
    if (S_ISDIR(old.st_mode)) throw ErrnoError(EISDIR, target);
    // The rename below would replace a read-only file as easily as any
    // other; the user's "read-only" has to keep meaning what it says.
    if (::access(target.c_str(), W_OK) != 0 && errno == EACCES) {
      throw ErrnoError(EACCES, target);
    }
  } else if (WriteNewFile(target, folder, bytes, durability)) {
    return;
  }
  WriteThroughTemporary(target, folder, bytes, durability, replacing ? &old : nullptr);
}

bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view kMark = ".tmp";
  constexpr std::size_t kDigits = 12;
  if (name.size() < 1 + 1 + kMark.size() + kDigits || name[0] != '.') return false;
  const std::string_view digits = name.substr(name.size() - kDigits);
  const bool hex = std::all_of(digits.begin(), digits.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
  return hex && name.substr(name.size() - kDigits - kMark.size(), kMark.size()) == kMark;
}

int RemoveStaleTemporaries(const std::string& folder, long long ageSeconds) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return 0;
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || now - st.st_mtime < ageSeconds) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

void AppendToFile(std::string_view path, std::string_view bytes) {
  const std::string target = ResolvePath(path);
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  UniqueFd fd(::open(target.c_str(), kFlags, 0666));
  // A link planted at the name is replaced by a file of its own, as every
  // other write replaces one, instead of being appended through.
  if (!fd.valid() && errno == ELOOP && ::unlink(target.c_str()) == 0) {
    NoteEntryRemoved(target);
    fd = UniqueFd(::open(target.c_str(), kFlags | O_EXCL, 0666));
  }
  if (!fd.valid()) throw ErrnoError(errno, target);
  NoteEntryAdded(target);
  if (!WriteAll(fd.get(), bytes) || !fd.Close()) throw ErrnoError(errno, target);
}

bool RemoveFile(std::string_view path) {
  if (path.empty()) return true;
  std::string target(path);
  if (::unlink(target.c_str()) == 0) {
    NoteEntryRemoved(target);
    return true;
  }
  if (IsMissingError(errno)) {
    // Not there as written; perhaps under another spelling.
    std::string variant = ResolvePath(path);
    if (variant == target) return true;
    target = std::move(variant);
    if (::unlink(target.c_str()) == 0) {
      NoteEntryRemoved(target);
      return true;
    }
    if (IsMissingError(errno)) return true;
  }
  struct stat st {};
  return ::lstat(target.c_str(), &st) != 0 && IsMissingError(errno);
}

bool CreateFolder(std::string_view path) {
  std::string folder = WithoutTrailingSeparator(path);
  if (folder.empty()) return false;
  folder = ResolvePath(folder);
  if (::mkdir(folder.c_str(), 0777) == 0) {
    NoteEntryAdded(folder);
    return true;
  }
  return errno == EEXIST && FolderExists(folder);
}

bool CreateFolders(std::string_view path) {
  std::string folder = WithoutTrailingSeparator(path);
  if (folder.empty()) return false;
  // Existing levels keep their spelling; only the missing ones are made.
  folder = ResolvePath(folder);
  for (std::size_t pos = folder.find(kPathSeparator, 1); pos != std::string::npos;
       pos = folder.find(kPathSeparator, pos + 1)) {
    if (folder[pos - 1] == kPathSeparator) continue;
    std::string level = folder.substr(0, pos);
    if (::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  if (::mkdir(folder.c_str(), 0777) == 0) return true;
  return errno == EEXIST && FolderExists(folder);
}

void CopyFileTo(std::string_view from, std::string_view to) {
  WriteFileAtomic(to, ReadFileBytes(from), Durability::Synced);
}

std::optional<FileInfo> GetFileInfo(std::string_view path) {
  std::string resolved;
  return GetFileInfo(path, resolved);
}

std::optional<FileInfo> GetFileInfo(std::string_view path, std::string& resolved,
                                    Spelling spelling) {
  struct stat st {};
  const auto look = [&st](const std::string& p) { return ::stat(p.c_str(), &st) == 0; };
  if (spelling == Spelling::AnyCase) {
    if (!WithCaseVariant(path, resolved, look)) return std::nullopt;
    return InfoOf(st);
  }
  resolved.assign(path);
  if (resolved.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  if (!look(resolved)) return std::nullopt;
  return InfoOf(st);
}

bool IsWritableFile(std::string_view path) {
  struct stat st {};
  std::string resolved;
  return StatResolved(path, st, resolved) && ::access(resolved.c_str(), W_OK) == 0;
}

std::optional<DateTime> FileModified(std::string_view path) {
  struct stat st {};
  std::string resolved;
  if (!StatResolved(path, st, resolved)) return std::nullopt;
  return DateTimeFromTimeT(st.st_mtim.tv_sec);
}

std::optional<int> CompareModified(std::string_view a, std::string_view b) {
  struct stat sa {};
  struct stat sb {};
  std::string resolved;
  if (!StatResolved(a, sa, resolved) || !StatResolved(b, sb, resolved)) return std::nullopt;
  std::int64_t ta = ModifiedNs(sa);
  std::int64_t tb = ModifiedNs(sb);
  return ta < tb ? -1 : (ta > tb ? 1 : 0);
}

OutputFolder::OutputFolder(std::string_view folder)
    : folder_(WithTrailingSeparator(ResolvePath(WithoutTrailingSeparator(folder)))) {
  for (std::string& name : ListFolder(folder_, "*", false)) {
    names_.emplace(FoldCase(name), std::move(name));
  }
}

OutputFolder::~OutputFolder() { DropSpare(); }

std::string OutputFolder::PathOf(std::string_view name) const {
  auto it = names_.find(FoldCase(name));
  return folder_ + (it == names_.end() ? std::string(name) : it->second);
}

bool OutputFolder::Exists(std::string_view name) const { return names_.count(FoldCase(name)) != 0; }

void OutputFolder::Protect(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  struct stat st {};
  for (bool follow : {false, true}) {
    const int got = follow ? ::stat(resolved.c_str(), &st) : ::lstat(resolved.c_str(), &st);
    if (got != 0) continue;
    const Identity id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    const auto at = std::lower_bound(protected_.begin(), protected_.end(), id);
    if (at == protected_.end() || id < *at) protected_.insert(at, id);
  }
}

bool OutputFolder::IsProtected(std::uint64_t device, std::uint64_t inode) const {
  return std::binary_search(protected_.begin(), protected_.end(), Identity{device, inode});
}

namespace {

AppError ProtectedFileError(const std::string& path) {
  return AppError::OnFile(ErrorNumber::PathFileAccess, path,
                          "one of the project's own files is there; it is never replaced");
}

}  // namespace

bool OutputFolder::Remove(std::string_view name) {
  auto it = names_.find(FoldCase(name));
  if (it == names_.end()) return true;
  const std::string path = folder_ + it->second;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && IsProtected(st.st_dev, st.st_ino)) {
    throw ProtectedFileError(path);
  }
  if (::unlink(path.c_str()) != 0 && !IsMissingError(errno)) return false;
  names_.erase(it);
  return true;
}

void OutputFolder::Write(std::string_view name, std::string_view bytes, Durability durability) {
  const std::string key = FoldCase(name);
  auto it = names_.find(key);
  std::string path = folder_ + (it == names_.end() ? std::string(name) : it->second);
  if (it == names_.end()) {
    if (WriteNewFile(path, folder_, bytes, durability, false)) {
      names_.emplace(key, std::string(name));
      return;
    }
    // Made by someone else meanwhile: replaced like any other.
    it = names_.emplace(key, std::string(name)).first;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (!IsMissingError(errno)) throw ErrnoError(errno, path);
    // Gone meanwhile: a new file again.
    if (WriteNewFile(path, folder_, bytes, durability, false)) return;
  } else if (S_ISDIR(st.st_mode)) {
    throw AppError::OnFile(ErrorNumber::PathFileAccess, path, std::strerror(EISDIR));
  } else if (S_ISREG(st.st_mode)) {
    if (IsProtected(st.st_dev, st.st_ino)) throw ProtectedFileError(path);
    if (static_cast<std::size_t>(st.st_size) == bytes.size() && SameBytesTouched(path, bytes)) {
      return;
    }
  }
  Replace(path, bytes, durability);
}

bool OutputFolder::SameBytesTouched(const std::string& path, std::string_view bytes) const {
  // A file we may not write is replaced instead, so that it is ours again.
  if (::access(path.c_str(), W_OK) != 0) return false;
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  std::string old;
  if (!fd.valid() || !ReadAll(fd.get(), old) || old != bytes) return false;
  (void)::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
  return true;
}

void OutputFolder::Replace(const std::string& path, std::string_view bytes, Durability durability) {
  UniqueFd fd(OpenSpare());
  // What the hidden file holds after a failure is of no use to anyone.
  const auto fail = [this, &path](int err) {
    DropSpare();
    return ErrnoError(err, path);
  };
  if (::lseek(fd.get(), 0, SEEK_SET) != 0 || !WriteContent(fd.get(), bytes, path)) {
    throw fail(errno);
  }
  if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) throw fail(errno);
  if (durability == Durability::Synced && ::fsync(fd.get()) != 0) throw fail(errno);
  // Some file systems report a failed write only when the file is closed.
  if (!fd.Close()) throw fail(errno);
  BeforeNaming(path);
  // Exchanging the two names keeps the name filled throughout and leaves
  // the replaced file under the hidden name, to be written over next time.
  // Renaming over the old file instead would be as safe, but some file
  // systems then push each new file to the disk at once (ext4's
  // auto_da_alloc), which makes a large site several times slower to
  // rewrite. A name that nothing stands at (a new file, where the file
  // system makes no unnamed files) has nothing to exchange with: the plain
  // rename gives it the file.
  if (::renameat2(AT_FDCWD, spare_.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOENT) {
      throw fail(errno);
    }
    if (::rename(spare_.c_str(), path.c_str()) != 0) throw fail(errno);
    spare_.clear();
  }
  if (durability == Durability::Synced) SyncFolder(folder_);
  AfterWriting(path);
}

int OutputFolder::OpenSpare() {
  if (!spare_.empty()) {
    // The replaced file is used again only when nothing else can see it:
    // a plain file of ours with no other name (a link to it elsewhere
    // would otherwise be written through).
    struct stat st {};
    UniqueFd fd(::lstat(spare_.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                    ? ::open(spare_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                    : -1);
    struct stat open {};
    if (fd.valid() && ::fstat(fd.get(), &open) == 0 && open.st_ino == st.st_ino &&
        open.st_nlink == 1 && open.st_uid == ::geteuid() &&
        !IsProtected(open.st_dev, open.st_ino) &&
        ((open.st_mode & 07777) == newMode_ || ::fchmod(fd.get(), newMode_) == 0)) {
      return fd.Take();
    }
    DropSpare();
  }
  UniqueFd fd;
  const bool made = OnFreeTemporaryName(folder_, "page", spare_, [&fd](const std::string& t) {
    fd = UniqueFd(::open(t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    return fd.valid();
  });
  if (!made) {
    const int err = errno;
    spare_.clear();
    throw ErrnoError(err, folder_);
  }
  struct stat st {};
  if (newMode_ == 0 && ::fstat(fd.get(), &st) == 0) newMode_ = st.st_mode & 07777;
  return fd.Take();
}

void OutputFolder::DropSpare() {
  if (spare_.empty()) return;
  ::unlink(spare_.c_str());
  spare_.clear();
}

}  // namespace tavrik
