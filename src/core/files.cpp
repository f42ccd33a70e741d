#include "core/files.h"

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

#include "core/app_error.h"
#include "core/case_paths.h"
#include "core/diagnostics.h"
#include "core/paths.h"
#include "core/text.h"

namespace tavrik {

namespace {

bool IsMissingError(int err) { return err == ENOENT || err == ENOTDIR; }

// stat() of the path as written and, only when that finds nothing, of its
// letter-case variant: a path that exists as written costs one call. On
// failure errno tells why.
bool StatResolved(std::string_view path, struct stat& st, std::string& resolved) {
  resolved.assign(path);
  if (resolved.empty()) {
    errno = ENOENT;
    return false;
  }
  if (::stat(resolved.c_str(), &st) == 0) return true;
  int err = errno;
  if (!IsMissingError(err)) return false;
  std::string variant = ResolvePath(resolved);
  if (variant == resolved) {
    errno = err;
    return false;
  }
  resolved = std::move(variant);
  return ::stat(resolved.c_str(), &st) == 0;
}

// Folder paths are accepted with or without their trailing separator.
std::string WithoutTrailingSeparator(std::string_view path) {
  std::string p(path);
  while (p.size() > 1 && p.back() == kPathSeparator) p.pop_back();
  return p;
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string::npos; }

bool IsHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

std::int64_t ModifiedNs(const struct stat& st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// Opens for reading, trying the letter-case variant when the path as
// written does not exist. Returns -1 with errno set on failure.
int OpenForReading(std::string_view path, std::string& resolved) {
  resolved.assign(path);
  if (resolved.empty()) {
    errno = ENOENT;
    return -1;
  }
  int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0 || !IsMissingError(errno)) return fd;
  int err = errno;
  std::string variant = ResolvePath(resolved);
  if (variant == resolved) {
    errno = err;
    return -1;
  }
  resolved = std::move(variant);
  return ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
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

void CloseKeepingErrno(int fd) {
  int err = errno;
  ::close(fd);
  errno = err;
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
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The new content is in place once the rename is done; a file system that
  // cannot sync folders does not turn that into a failed write.
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

bool FileExists(std::string_view path) {
  if (path.empty() || path.back() == kPathSeparator) return false;
  std::string name = GetNamePart(path);
  if (HasWildcard(name)) {
    for (const std::string& match : ListFolder(GetPathPart(path), name, true)) {
      if (!IsHiddenName(match)) return true;
    }
    return false;
  }
  struct stat st {};
  std::string resolved;
  if (!StatResolved(path, st, resolved)) return false;
  return S_ISREG(st.st_mode) && !IsHiddenName(GetNamePart(resolved));
}

bool DirExists(Host& host, std::string_view path) {
  std::string folder = WithoutTrailingSeparator(path);
  if (folder.empty()) return false;
  struct stat st {};
  std::string resolved;
  if (StatResolved(folder, st, resolved)) return S_ISDIR(st.st_mode);
  if (!IsMissingError(errno)) ReportRoutineError(host, "DirExists", ErrnoError(errno, resolved));
  return false;
}

bool FolderExists(std::string_view path) {
  std::string folder = WithoutTrailingSeparator(path);
  struct stat st {};
  std::string resolved;
  return !folder.empty() && StatResolved(folder, st, resolved) && S_ISDIR(st.st_mode);
}

bool IsAttrSet(Host& host, std::string_view path, int attributes) {
  std::string item = WithoutTrailingSeparator(path);
  struct stat st {};
  std::string resolved;
  if (!StatResolved(item, st, resolved)) {
    ReportRoutineError(host, "IsAttrSet", ErrnoError(errno, resolved));
    return false;
  }
  int present = 0;
  if ((st.st_mode & S_IWUSR) == 0) present |= kAttrReadOnly;
  if (IsHiddenName(GetNamePart(resolved))) present |= kAttrHidden;
  if (S_ISDIR(st.st_mode)) present |= kAttrFolder;
  return (present & attributes) == attributes;
}

void SetFileAttr(Host& host, std::string_view path, bool readOnly, bool hidden, bool system) {
  (void)hidden;
  (void)system;
  struct stat st {};
  std::string resolved;
  if (!StatResolved(path, st, resolved)) {
    ReportRoutineError(host, "SetFileAttr", ErrnoError(errno, resolved));
    return;
  }
  mode_t mode = st.st_mode & 07777;
  mode_t wanted =
      readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  if (wanted != mode && ::chmod(resolved.c_str(), wanted) != 0) {
    ReportRoutineError(host, "SetFileAttr", ErrnoError(errno, resolved));
  }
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
  int fd = OpenForReading(path, resolved);
  if (fd < 0) throw ErrnoError(errno, resolved);
  std::string bytes;
  bool ok = ReadAll(fd, bytes);
  int err = errno;
  ::close(fd);
  if (!ok) throw ErrnoError(err, resolved);
  return bytes;
}

std::optional<std::string> TryReadFileBytes(std::string_view path) {
  std::string resolved;
  int fd = OpenForReading(path, resolved);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  bool ok = ReadAll(fd, bytes);
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

std::vector<std::string> ReadLines(std::string_view path) {
  return SplitLines(ReadFileBytes(path));
}

namespace {

// Writes a file that does not exist yet. Files the user cannot recreate are
// written as an unnamed file of their folder that gets its name only when it
// is complete (and synced), so they appear whole or not at all. Generated
// pages (Durability::Fast), which the next Create rebuilds, are created under
// their name directly: naming an unnamed file costs a large site a tenth of
// its time, and buys nothing a rebuild does not, since such pages are not
// synced either. A failed write still leaves no file behind. False with
// errno EOPNOTSUPP when the file system cannot make unnamed files (the
// caller then takes the temporary-name way); raises on any other failure.
bool WriteNewFile(const std::string& target, const std::string& folder, std::string_view bytes,
                  Durability durability, bool note = true) {
  if (durability == Durability::Fast) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) return false;  // someone made it meanwhile: replace it
      throw ErrnoError(errno, target);
    }
    const bool written = WriteAll(fd, bytes);
    const int err = written ? 0 : errno;
    const int closed = ::close(fd);
    if (!written || closed != 0) {
      const int failure = written ? errno : err;
      ::unlink(target.c_str());
      throw ErrnoError(failure, target);
    }
    if (note) NoteEntryAdded(target);
    return true;
  }
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
      errno = EOPNOTSUPP;
      return false;
    }
    throw ErrnoError(errno, target);
  }
  auto fail = [&](int err) {
    ::close(fd);
    return ErrnoError(err, target);
  };
  if (!WriteAll(fd, bytes)) throw fail(errno);
  if (durability == Durability::Synced && ::fsync(fd) != 0) throw fail(errno);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    if (errno != EEXIST) {
      // Without /proc (or with a file system that refuses the link) the
      // temporary-name way still works; a real failure shows up there.
      ::close(fd);
      errno = EOPNOTSUPP;
      return false;
    }
    // Someone made the file in the meantime: replace it as any other.
    std::string temp;
    int linked = -1;
    for (unsigned attempt = 0; attempt < 100 && linked != 0; ++attempt) {
      temp = TemporaryName(folder, GetNamePart(target), attempt);
      linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW);
      if (linked != 0 && errno != EEXIST) throw fail(errno);
    }
    if (linked != 0) throw fail(EEXIST);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
      int err = errno;
      ::unlink(temp.c_str());
      throw fail(err);
    }
  }
  // Some file systems report a failed write only when the file is closed;
  // the name is already given then, so a failure takes it back.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(target.c_str());
    throw ErrnoError(err, target);
  }
  if (note) NoteEntryAdded(target);
  if (durability == Durability::Synced) SyncFolder(folder);
  return true;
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

  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TemporaryName(folder, name, attempt);
    // A new file gets the usual permissions (the umask applies); a
    // replaced one gets its old permission bits below.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw ErrnoError(errno, target);

  auto fail = [&](int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return ErrnoError(err, target);
  };
  if (replacing && ::fchmod(fd, old.st_mode & 0777) != 0) throw fail(errno);
  if (!WriteAll(fd, bytes)) throw fail(errno);
  if (durability == Durability::Synced && ::fsync(fd) != 0) throw fail(errno);
  // Some file systems report a failed write only when the file is closed.
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) throw fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) throw fail(errno);
  if (!replacing) NoteEntryAdded(target);
  if (durability == Durability::Synced) SyncFolder(folder);
}

void AppendToFile(std::string_view path, std::string_view bytes) {
  std::string target = ResolvePath(path);
  int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw ErrnoError(errno, target);
  NoteEntryAdded(target);
  if (!WriteAll(fd, bytes)) {
    CloseKeepingErrno(fd);
    throw ErrnoError(errno, target);
  }
  if (::close(fd) != 0) throw ErrnoError(errno, target);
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
  struct stat st {};
  std::string resolved;
  if (!StatResolved(path, st, resolved)) return std::nullopt;
  FileInfo info;
  info.size = static_cast<std::uint64_t>(st.st_size);
  info.modifiedNs = ModifiedNs(st);
  info.inode = static_cast<std::uint64_t>(st.st_ino);
  info.writable = ::access(resolved.c_str(), W_OK) == 0;
  return info;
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
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  std::string old;
  const bool read = ReadAll(fd, old);
  ::close(fd);
  if (!read || old != bytes) return false;
  (void)::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
  return true;
}

void OutputFolder::Replace(const std::string& path, std::string_view bytes, Durability durability) {
  const int fd = OpenSpare();
  auto fail = [&](int err) {
    ::close(fd);
    // What the hidden file holds now is of no use to anyone.
    DropSpare();
    return ErrnoError(err, path);
  };
  if (::lseek(fd, 0, SEEK_SET) != 0 || !WriteAll(fd, bytes)) throw fail(errno);
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) throw fail(errno);
  if (durability == Durability::Synced && ::fsync(fd) != 0) throw fail(errno);
  // Some file systems report a failed write only when the file is closed.
  if (::close(fd) != 0) {
    const int err = errno;
    DropSpare();
    throw ErrnoError(err, path);
  }
  // Exchanging the two names keeps the name filled throughout and leaves
  // the replaced file under the hidden name, to be written over next time.
  // Renaming over the old file instead would be as safe, but some file
  // systems then push each new file to the disk at once (ext4's
  // auto_da_alloc), which makes a large site several times slower to
  // rewrite.
  if (::renameat2(AT_FDCWD, spare_.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
      const int err = errno;
      DropSpare();
      throw ErrnoError(err, path);
    }
    if (::rename(spare_.c_str(), path.c_str()) != 0) {
      const int err = errno;
      DropSpare();
      throw ErrnoError(err, path);
    }
    spare_.clear();
  }
  if (durability == Durability::Synced) SyncFolder(folder_);
}

int OutputFolder::OpenSpare() {
  if (!spare_.empty()) {
    // The replaced file is used again only when nothing else can see it:
    // a plain file of ours with no other name (a link to it elsewhere
    // would otherwise be written through).
    struct stat st {};
    const int fd = ::lstat(spare_.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                       ? ::open(spare_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                       : -1;
    struct stat open {};
    if (fd >= 0 && ::fstat(fd, &open) == 0 && open.st_ino == st.st_ino && open.st_nlink == 1 &&
        open.st_uid == ::geteuid() && !IsProtected(open.st_dev, open.st_ino) &&
        ((open.st_mode & 07777) == newMode_ || ::fchmod(fd, newMode_) == 0)) {
      return fd;
    }
    if (fd >= 0) ::close(fd);
    DropSpare();
  }
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    spare_ = TemporaryName(folder_, "page", attempt);
    const int fd = ::open(spare_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      struct stat st {};
      if (newMode_ == 0 && ::fstat(fd, &st) == 0) newMode_ = st.st_mode & 07777;
      return fd;
    }
    if (errno != EEXIST) break;
  }
  const int err = errno;
  spare_.clear();
  throw ErrnoError(err, folder_);
}

void OutputFolder::DropSpare() {
  if (spare_.empty()) return;
  ::unlink(spare_.c_str());
  spare_.clear();
}

}  // namespace tavrik
